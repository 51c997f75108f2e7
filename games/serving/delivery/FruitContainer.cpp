/*
 * Hands a crate touch to the fruit it refers to, switched on first; without a fruit or a finger
 * position nothing happens.
 */
#include "games/serving/delivery/FruitContainer.h"

#include "engine/core/SceneObject.h"
#include "games/serving/delivery/FruitGrabbed.h"
#include "play/customers/Customers.h"

namespace games::delivery {
using namespace engine;

void FruitContainer::OnTouchDown() {
    FruitGrabbed* f = fruit.Get();
    if (!f) return;
    Vec3 at;
    if (!play::customers::FingerWorldPoint(at)) return;
    f->object().SetActive(true);
    f->Active(type, at);
}

}  // namespace games::delivery
