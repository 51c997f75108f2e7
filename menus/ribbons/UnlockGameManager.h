#pragma once
// The first-open ceremony: a full-screen overlay where a padlock shakes and bursts, the game's
// icon springs up and the game's scene loads; the overlay outlives the load and fades out over
// the starting game.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/Shape2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TouchReactions.h"

namespace menus {

class UnlockGameManager final : public engine::Cloneable<UnlockGameManager> {
  public:
    std::vector<engine::Ref<engine::SceneObject>> bg;
    engine::Ref<engine::SceneObject> gameIcon;
    engine::Ref<engine::ParticleSystem> particles, particles2;
    engine::Ref<engine::BoxShape2D> mainMenuToucheableZone;
    engine::Ref<engine::SceneObject> lockIcon;
    engine::Ref<engine::SceneObject> lockPieceLeft, lockPieceRight;
    engine::Ref<engine::ui::Image> lightBg;
    engine::Ref<engine::ui::Image> back;
    engine::Ref<engine::ui::Image> lockShine;
    float originalIconPos = 0;
    std::string sceneToLoad;
    // The owning character's colours: the beams take them in turn, the backdrop a deep shade of the
    // first and the burst of light a pale one (none: the authored look).
    std::vector<engine::Color> colors;

    void SetScene(const std::string& scene);
    void Open(const std::string& icon);
    void UnlockAnimation();
    void EndAnimation();
    void RestartValues();

    // Whether a ceremony has begun on this overlay (one per overlay).
    bool opened() const { return opened_; }
    // Whether a ceremony is playing now, in whatever scene (the overlay outlives the menu).
    static bool Running() { return running_ && running_->opened(); }

  protected:
    void OnFrame() override;

  private:
    static inline engine::Ref<UnlockGameManager> running_;
    engine::Ref<engine::Component> openedFrom_;  // the menu the ceremony began over, if any
    bool overMenu_ = false;
    bool opened_ = false;
    bool loaded_ = false;
};

}  // namespace menus
