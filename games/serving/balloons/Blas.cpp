#include "games/serving/balloons/Blas.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "core/audio/AudioManager.h"
#include "core/audio/AudioPaths.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "games/serving/balloons/BalloonObject.h"

namespace games::balloons {
using namespace engine;

void Blas::OnFirstFrame() {
    Elephant = this;
    if (!balloons.empty() && balloons[0]) balloons[0]->Initialize(Color{1, 0, 0, 1});
    tween::MoveLocalY(transform(), FlyY(), kRiseTime).SetEase(Ease::OutBack).OnComplete([this] {
        startGame();
    });
}

void Blas::OnDestroyed() {
    if (Elephant == this) Elephant = nullptr;
}

float Blas::FlyY() const {
    auto* r = Canvas ? Canvas->GetComponent<ui::RectTransform>() : nullptr;
    return (r ? r->rect().yMin() : 0) + kFlyHeight;
}

void Blas::startGame() {
    // Balloon 0 leaves the elephant's hierarchy, keeping its place on screen, and trails it from now on.
    if (!started_ && !balloons.empty() && balloons[0] && object().parent())
        balloons[0]->object().SetParent(object().parent(), true);
    started_ = true;
    Animation();
}

void Blas::Animation() {
    const Vec3 p = transform().localPosition();
    tween::MoveLocal(transform(), {p.x + kFloat, p.y + kFloat, p.z}, kFloatTime)
        .SetEase(Ease::InOutSine)
        .SetLoops(kFloatLoops, LoopType::Yoyo)
        .OnComplete([this] { Animation(); });
}

void Blas::OnFixedStep() {
    const float dt = Time::fixedDeltaTime();
    Transform& t = transform();
    if (win) {
        if (tween::IsTweening(t)) tween::Kill(t);
        t.SetPosition(t.position() + Vec3(0, kClimb * dt, 0));
        // Held at 0: a last step below it would make the falling things rise.
        speedLevel = std::max(0.0f, speedLevel - kSlowDown);
    }
    if (!active) return;

    const bool held = steer_.ReadFinger(runtime());
    if (held) {
        tween::Kill(t);  // the idle float (or a rise cut short) stops under the finger
        if (!started_ && !balloons.empty() && balloons[0] && object().parent()) {
            balloons[0]->object().SetParent(object().parent(), true);
            started_ = true;
        }
    }
    Vec3 p = t.position();
    p.x = play::catching::SideSteer::Follow(p.x, steer_.targetX(), speed, dt);
    t.SetPosition(p);
    // Settled under a lifted finger: back to the flying height, then the idle float. (Not while the
    // finger is down: the next step would kill it again, one new tween every step.)
    if (!held && std::abs(steer_.targetX() - p.x) < kSettle && !tween::IsTweening(t))
        tween::MoveLocalY(t, FlyY(), kSettleTime).OnComplete([this] { Animation(); });
}

bool Blas::Touched(const Vec3& pos) const {
    return glm::distance(pos, transform().position()) < kTouch;
}

void Blas::ActivateBalloon(const Color& color) {
    ++catches_;
    // After the win there is no held balloon left to show; the catch changes nothing.
    if (index_ >= kCatchesToWin) return;
    ++index_;
    BalloonObject* next =
        static_cast<size_t>(index_) < balloons.size() ? balloons[static_cast<size_t>(index_)].Get() : nullptr;
    if (index_ < kCatchesToWin) {
        PlaySound(audiopaths::PuzzleRight.data());
        if (next) next->Initialize(color);
        speedLevel += 1;
        return;
    }
    active = false;
    // Every held balloon under the elephant, behind its picture, so they climb away with it.
    for (auto& b : balloons)
        if (b) {
            b->object().SetParent(&object(), true);
            b->object().SetAsFirstSibling();
        }
    win = true;
    if (party) party->Win();
    if (next) next->Initialize(color);
    PlaySound(audiopaths::PuzzleFinished.data());
}

void Blas::PlaySound(const char* path) {
    sounds_.emplace_back(path);
    if (auto* audio = core::AudioManager::Instance()) audio->PlaySoundEffect(LoadSound(path), 0);
}

}  // namespace games::balloons
