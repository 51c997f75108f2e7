#pragma once
// The birthday cake. On its first frame the cake rises from below the screen and the character
// walks in from the right; once she has arrived, a finger held down makes her blow (her "State" 1
// and the looping blow sound), and flames touched or swept go out. All flames out at once wins.
#include <vector>

#include "engine/audio/SoundSource.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/effects/Animator.h"
#include "play/game/GameBase.h"
#include "play/win/WinManager.h"

namespace games::cake {

class FireCake;

class CakeManager : public play::GameBase {
  public:
    static constexpr float kRiseTime = 0.7f;
    static constexpr float kRiseDelay = 0.5f;
    static constexpr float kWalkTime = 0.7f;
    static constexpr float kWalkDelay = 1.2f;
    static constexpr float kBobHeight = 50;
    static constexpr float kBobTime = 0.8f;
    static constexpr int kBobLoops = 100;
    static constexpr float kCelebrateDelay = 0.15f;

    // The manager of the current scene (set on its first frame).
    static inline engine::Ref<CakeManager> Manager;

    engine::Ref<engine::SceneObject> cake;
    engine::Ref<engine::SceneObject> character;
    engine::Ref<engine::SpriteAnimator> characterAnimator;  // int "State": 0 rest, 1 blow, 2 celebrate
    std::vector<engine::Ref<FireCake>> fires;
    engine::Ref<engine::SoundSource> audioLoop;
    engine::Ref<play::WinManager> partyManager;
    bool active = false;  // the character has arrived: blowing is possible

    void CharacterTween();
    void SetAnimationState(int state);
    void SetCandles();
    void CheckIfIWin();
    void SetCharacterWin();

    // Read-only views for tests and the autoplayer.
    bool won() const { return won_; }
    int animationState() const { return state_; }

  protected:
    void OnFirstFrame() override;

  private:
    bool won_ = false;
    int state_ = 0;
};

}  // namespace games::cake
