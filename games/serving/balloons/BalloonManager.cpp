/*
 * Runs the round's two spawn loops and the opening that starts them. The first frame caches the
 * manager's rectangle and schedules StartGame, which sinks the ground and starts the balloon loop
 * at once; the cloud loop and the elephant's active flag wait for the ground tween to end. Both
 * loops measure their spawn places from the same rectangle and stop through Won(), which is false
 * while there is no elephant.
 */
#include "games/serving/balloons/BalloonManager.h"

#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include "games/serving/balloons/Blas.h"
#include "games/serving/balloons/Falling.h"

namespace games::balloons {
using namespace engine;

namespace {
Vec2 SizeOf(SceneObject& o) {
    auto* r = o.GetComponent<ui::RectTransform>();
    return r ? r->rect().size() : Vec2(0, 0);
}
bool Won() {
    return Blas::Elephant && Blas::Elephant->win;
}
}  // namespace

void BalloonManager::OnFirstFrame() {
    play::GameBase::OnFirstFrame();
    rectTransform = object().GetComponent<ui::RectTransform>();
    Schedule("StartGame", kStartDelay, [this] { StartGame(); });
}

void BalloonManager::StartGame() {
    if (background && rectTransform) {
        const float h = SizeOf(*background).y;
        // With the rectangle's bottom at -540 and a ground 1080 high, the ground's middle goes to
        // -1080, so its top edge ends on the bottom of the screen.
        tween::MoveLocalY(background->transform(), rectTransform->rect().yMin() - 0.5f * h, kGroundTime)
            .SetEase(Ease::InQuad)
            .OnComplete([this] {
                if (Blas::Elephant) Blas::Elephant->active = true;
                StartRoutine(InstantiateCloud());
            });
    }
    StartRoutine(InstantiateBalloon());
}

Routine BalloonManager::InstantiateBalloon() {
    // The win is looked at only before each wait: a balloon already waited for still comes.
    while (!Won()) {
        co_await WaitSeconds{Random::Range(kBalloonMin, kBalloonMax)};
        // This check comes after the wait, so a missing pool cannot turn the loop into a spin
        // without a pause.
        if (!poolBalloon || !rectTransform) continue;
        SceneObject* o = poolBalloon->onPool();
        if (!o) continue;
        ++balloons_;
        const ui::UiRect r = rectTransform->rect();
        const Vec2 size = SizeOf(*o);
        const float x = Random::Range(r.xMin() + size.x, r.xMax() - size.x);
        o->transform().SetLocalPosition({x, r.yMax() + size.y + kAboveTop, 0});
        if (auto* b = o->GetComponent<BalloonToCollect>()) b->yMin = r.yMin() - size.y;
    }
}

Routine BalloonManager::InstantiateCloud() {
    while (!Won()) {
        if (poolCloud && rectTransform)
            if (SceneObject* o = poolCloud->onPool()) {
                ++clouds_;
                const ui::UiRect r = rectTransform->rect();
                const Vec2 size = SizeOf(*o);
                o->transform().SetLocalPosition({Random::Range(r.xMin(), r.xMax()), r.yMax() + size.y, 0});
                if (auto* c = o->GetComponent<Cloud>()) c->yMin = r.yMin() - size.y;
            }
        co_await WaitSeconds{Random::Range(kCloudMin, kCloudMax)};
    }
}

}  // namespace games::balloons
