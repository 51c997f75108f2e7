/*
 * Supplies the parts a serving game combines: names drawn from a deck, picture paths built from
 * them, a bob that restarts itself and objects placed under the pointer. Only the deck keeps state
 * between calls; FollowFinger relies on FingerWorldPoint and leaves the object where it was when
 * that fails.
 */
#include "play/customers/Customers.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"

namespace play::customers {
using namespace engine;

std::vector<std::string> AllNames() {
    return {kNames.begin(), kNames.end()};
}

std::string ChoosingSprite(std::string_view folder, std::string_view name) {
    std::string s(folder);
    s += name;
    s += kChoosing;
    return s;
}

std::string HappySprite(std::string_view folder, std::string_view name) {
    std::string s(folder);
    s += name;
    s += kHappy;
    return s;
}

std::string CustomerDeck::Draw(std::span<const std::string> all) {
    if (names_.empty()) names_.assign(all.begin(), all.end());
    // Still empty after the refill means the cast itself is empty, so there is nothing to index
    // below.
    if (names_.empty()) return {};
    const int i = Random::Range(0, static_cast<int>(names_.size()));
    std::string name = std::move(names_[static_cast<size_t>(i)]);
    names_.erase(names_.begin() + i);
    return name;
}

void Bob(SceneObject& chara) {
    Transform& t = chara.transform();
    // The callback may outlive the figure, so it holds a Ref and tests it before starting another
    // round.
    Ref<SceneObject> self(&chara);
    // The even number of yoyo passes ends at the starting height, so each new round reads the same
    // y; an odd number would sink the figure 20 units a round.
    tween::MoveLocalY(t, t.localPosition().y - kBobDepth, kBobTime)
        .SetDelay(Random::Range(0.0f, kBobMaxDelay))
        .SetEase(Ease::InOutSine)
        .SetLoops(kBobLoops, LoopType::Yoyo)
        .OnComplete([self] {
            if (self) Bob(*self);
        });
}

bool FingerWorldPoint(Vec3& out) {
    const Camera* cam = Camera::main();
    if (!cam) return false;
    const Vec2 p = Input::pointerPosition();
    const Vec3 w = cam->ScreenToWorldPoint(p);
    out = {w.x, w.y, 0};
    return true;
}

bool FollowFinger(Transform& carried) {
    Vec3 p;
    if (!FingerWorldPoint(p)) return false;
    carried.SetPosition(p);
    return true;
}

float FlatDistance(const Vec3& a, const Vec3& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace play::customers
