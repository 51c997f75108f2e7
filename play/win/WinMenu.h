#pragma once
// The win popup. When it is activated: the current character pops up from below over spinning rays
// in its colours and says a compliment; 1.5 s later the back button fades in and the replay button
// grows in (pressable once grown). Replay reloads the game while the popup, kept across the load,
// winds down over the new game and destroys itself about 1.15 s later.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace play {

class WinMenu final : public engine::Cloneable<WinMenu> {
  public:
    static constexpr const char* kPosePrefix = "/pop_win_character_";
    static constexpr int kPoses = 4;
    static constexpr int kMinRays = 4;

    engine::Ref<engine::SceneObject> character;               // with a UI image
    engine::Ref<engine::SceneObject> continueButton;          // replay: inactive, scale 0, its button off
    engine::Ref<engine::SceneObject> backButton;              // inactive, transparent image
    std::vector<engine::Ref<engine::SceneObject>> bg;         // the rays, at least 4
    engine::Ref<engine::SceneObject> characterFinalPosition;  // only its world y counts
    engine::Vec3 characterInitialPosition{0, 0, 0};
    // Ours beyond the rays: the sky behind them and the light behind the character; both come and
    // go with the rays (either may be empty).
    engine::Ref<engine::SceneObject> backdrop;
    engine::Ref<engine::SceneObject> glow;

    void ReTry();
    void Buttons();
    void CharacterBackToOrigin();
    void DeleteThis();
    void SetBackgroundColor();

    bool retried() const { return retried_; }
    int pose() const { return pose_; }
    int compliment() const { return compliment_; }

  protected:
    void OnFirstFrame() override;

  private:
    void SetReplayPressable(bool on);
    bool retried_ = false;
    bool deleted_ = false;
    int pose_ = -1, compliment_ = 0;
};

}  // namespace play
