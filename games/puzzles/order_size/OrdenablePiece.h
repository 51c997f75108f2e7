#pragma once
// One card of order by size: the animal over its backdrop frame, at its own size. It is in play
// (`active`) from the scatter until placed: not held, it glides to its scatter place; held within
// kSnapDistance of its own place it clicks in with a sparkle, but only once it has been farther than
// that from its place since the scatter, so a finger resting on a card that is still home cannot
// place it without moving it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "play/glide/Glide.h"
#include "play/grab/IGrababble.h"

namespace games::order_size {

class OrdenablePiece final : public engine::Cloneable<OrdenablePiece>, public play::IGrababble {
  public:
    static constexpr float kSnapDistance = 1.5f;  // world units
    static constexpr float kGlideRate = 5;
    static constexpr float kWinDelay = 0.5f, kWinFall = 1.0f;

    engine::Ref<engine::SpriteRenderer> characterImage;
    engine::Ref<engine::SpriteRenderer> backgroundImage;
    engine::Ref<engine::SceneObject> spot;
    engine::Ref<engine::ParticleSystem> myParticles;
    engine::Ref<engine::SceneObject> place;  // the soft shadow marking its place; goes with the frame
    engine::Vec3 originalPos{0, 0, 0};
    bool active = false;
    bool grabbed = false;

    bool isActive() override { return active; }
    void OnGrabb() override;
    void OnRelease() override;
    void OnStart();
    void OnWin();

    // Read-only views for tests and the autoplayer.
    engine::Vec3 currentPosition() const;
    bool placed() const { return glide_.settled(); }

  protected:
    void OnFirstFrame() override;
    void OnFrame() override;

  private:
    play::Glide glide_;
};

}  // namespace games::order_size
