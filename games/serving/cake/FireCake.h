#pragma once
// One candle flame. Its object carries the touch shape; a child with the flicker animator holds
// the flame picture (`fireScalable`), which is scaled by the flame's size. A flame shrinks when
// touched (a tap puts it out, a sweep takes one size off) and grows back one size every
// `_timeMax` seconds, each time more slowly after it was put out.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/effects/Animator.h"
#include "engine/ui/TouchReactions.h"

namespace games::cake {

class CakeManager;

class FireCake final : public engine::Cloneable<FireCake>, public engine::ui::TouchReactionHandler {
  public:
    static constexpr int kMaxLife = 3;
    static constexpr float kResizeTime = 0.2f;
    static constexpr float kRestartDelay = 0.5f;

    engine::Ref<engine::SpriteAnimator> myAnimator;
    engine::Ref<engine::SceneObject> fireScalable;
    std::array<float, 4> scales{0, 0.2f, 0.3f, 0.4f};

    int life() const { return _life; }
    void SetLife(int v);
    void Touched(int intensity);
    void RestartAnimation();

    void OnTouchUp() override;
    void OnTouchExit() override;

    // Read-only views for tests and the autoplayer.
    float timeToReborn() const { return _timeToReborn; }
    int timeMax() const { return _timeMax; }
    bool touchingScreen() const { return _touchingScreen; }

  protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

  private:
    float _timeToReborn = 0;
    bool _touchingScreen = false;
    int _timeMax = 2;
    int _life = 0;
};

}  // namespace games::cake
