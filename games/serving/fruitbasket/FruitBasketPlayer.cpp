/*
 * Steers by a held finger, choosing a fresh aim on each step from the pool's active fruits. The
 * stages follow the game: wait for the basket to wake, watch for a while, steer, then let go. A
 * win is reported only once the finger has been lifted.
 */
#include "games/serving/fruitbasket/FruitBasketPlayer.h"

#include <cmath>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "games/serving/fruitbasket/Basket.h"
#include "games/serving/fruitbasket/Fruit.h"
#include "games/serving/fruitbasket/FruitsManager.h"
#include "play/catching/CatchAim.h"

namespace games::fruitbasket {
using namespace engine;

play::GamePlayer::Status FruitBasketPlayer::Step() {
    FruitsManager* m = FruitsManager::manager;
    Basket* basket = Basket::current();
    if (!m || !basket || !m->pool) return Status::Playing;
    if (m->won()) {
        where_ = "letting go of the basket";
        return Lift() ? Status::Won : Status::Playing;
    }
    if (!basket->active) {
        where_ = "waiting for the basket to wake";
        return Status::Playing;
    }
    const double now = rt_.time().time;
    // Negative means not yet awake; the waking time is stored once.
    if (awake_ < 0) awake_ = now;
    if (now - awake_ < kWatchFirst) {
        where_ = "watching the first fruit";
        return Status::Playing;
    }

    std::vector<Vec2>& fruits = fruits_;
    fruits.clear();
    for (auto& o : m->pool->myObjects)
        if (o && o->activeInHierarchy()) {
            const Vec3 p = o->transform().position();
            fruits.push_back({p.x, p.y});
        }
    const Vec3 b = basket->transform().position();
    const float line = b.y - Basket::kBelowRim - 0.2f;
    // Half the catch width 1.5 units below the rim, cut to 60% as a margin. Radius 3.4 gives about
    // 3.05, then 1.83; a radius under 1.5 gives 0.
    const float reach = std::sqrt(std::max(0.0f, basket->radius * basket->radius - 1.5f * 1.5f)) * 0.6f;
    float minX, maxX;
    ScreenX(1, minX, maxX);
    const play::catching::CatchAim aim =
        play::catching::AimAt(fruits, Fruit::kFallSpeed, line, b.x, basket->speed, reach, minX, maxX);
    where_ = aim.index < 0 ? "waiting for a fruit" : "steering under a fruit";
    // With no fruit to aim at, the finger holds the basket's own x, so it stays put.
    HoldAt(aim.index < 0 ? b.x : aim.fingerX, b.y);
    return Status::Playing;
}

}  // namespace games::fruitbasket
