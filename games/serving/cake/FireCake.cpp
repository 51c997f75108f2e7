/*
 * Keeps a candle flame's size between 0 and 3 and regrows it. OnFrame counts down to the next size
 * and notes a press anywhere on the screen; the touch callbacks act only while that press is
 * noted. Touched and OnFrame both change the size through SetLife, which restarts the countdown.
 */
#include "games/serving/cake/FireCake.h"

#include "core/audio/AudioPaths.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "games/serving/cake/CakeManager.h"

namespace games::cake {
using namespace engine;

void FireCake::OnCreate() {
    _timeMax = Random::Range(2, 5);
}

void FireCake::OnFirstFrame() {
    if (myAnimator) myAnimator->Play("FireAnimation", 0, Random::Range(1.0f, 5.0f));
    // half the flames mirrored, so the row does not flicker as one
    const float turn = Random::Range(0, 2) == 0 ? 180.0f : 0.0f;
    transform().SetLocalEulerAngles({0, turn, 0});
}

void FireCake::SetLife(int v) {
    // The clamp keeps `_life` a valid index into `scales`: a tap at size 2 gives 2 - 3 = -1,
    // stored as 0.
    _life = v < 0 ? 0 : (v > kMaxLife ? kMaxLife : v);
    _timeToReborn = static_cast<float>(_timeMax);
    if (!fireScalable) return;
    Transform& t = fireScalable->transform();
    tween::Kill(t);
    tween::Scale(t, scales[_life], kResizeTime);
}

void FireCake::OnFrame() {
    CakeManager* manager = CakeManager::Manager.Get();
    _timeToReborn -= Time::deltaTime();
    if (_timeToReborn <= 0 && _life <= 2) {
        if (manager) manager->PlaySound(audiopaths::CakeCandleLights, 1);
        SetLife(_life + 1);
    }
    if (Input::PrimaryHeld() && !_touchingScreen && manager && manager->active) {
        // Drops a RestartAnimation still pending from the last release, which would otherwise set
        // state 0 during the new press.
        CancelAllScheduled();
        _touchingScreen = true;
        manager->SetAnimationState(1);
    }
    if (Input::PrimaryReleased()) {
        _touchingScreen = false;
        Schedule("RestartAnimation", kRestartDelay, [this] { RestartAnimation(); });
    }
}

void FireCake::RestartAnimation() {
    if (CakeManager* manager = CakeManager::Manager.Get()) manager->SetAnimationState(0);
}

// The press that began on this flame ends, wherever the finger is then: a tap puts it out.
void FireCake::OnTouchUp() {
    if (_touchingScreen) Touched(kMaxLife);
}

// A finger sweeping across the flame takes one size off.
void FireCake::OnTouchExit() {
    if (_touchingScreen) Touched(1);
}

void FireCake::Touched(int intensity) {
    if (_life > 0) {
        CakeManager* manager = CakeManager::Manager.Get();
        if (manager) manager->PlaySound(audiopaths::CakeCandleOut, 1);
        SetLife(_life - intensity);
        if (_life <= 0) {
            if (manager) manager->CheckIfIWin();
            // SetLife has already used the old value: with 3, the first size returns after 3 s and
            // the next ones take 5 s each.
            _timeMax += 2;
        }
    }
    _touchingScreen = false;
}

}  // namespace games::cake
