/*
 * Takes one reusable fruit through carrying, delivery and return. Active begins a carry, and
 * OnFrame then follows the finger until the fruit is delivered or let go. Both endings switch the
 * object off, ready for the next crate touch. Whether a kind is still wanted is asked of the
 * manager on each carried frame.
 */
#include "games/serving/delivery/FruitGrabbed.h"

#include "core/audio/AudioPaths.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "games/serving/delivery/DeliverManager.h"
#include "play/customers/Customers.h"

namespace games::delivery {
using namespace engine;
namespace customers = play::customers;

void FruitGrabbed::Active(const std::string& kind, Vec3 pos) {
    image = object().GetComponent<ui::Image>();
    if (image && myManager) image->SetSprite(myManager->GetSpriteForGrabbedFruit(kind));
    currentType = kind;
    initialPos = pos;
    active = true;
    transform().SetPosition(pos);
}

void FruitGrabbed::OnFrame() {
    if (active) {
        customers::FollowFinger(transform());
        // Cleared before the basket test, so a fruit let go right over the spot is still
        // delivered. Otherwise the flight back starts in this same frame.
        if (Input::PrimaryReleased()) active = false;
        const int k = DeliverManager::KindIndex(currentType);
        if (target && myManager && myManager->countOf(k) > 0 &&
            customers::FlatDistance(target->transform().position(), transform().position()) < kReach) {
            Deliver();
            return;
        }
        if (active) return;
    }
    const Vec3 p = transform().position();
    // Closes a share of the gap, so the flight slows as it nears: at 1/60 s a gap of 6 units
    // becomes 5.
    transform().SetPosition(p + (initialPos - p) * kReturnRate * Time::deltaTime());
    if (customers::FlatDistance(transform().position(), initialPos) < kReach) object().SetActive(false);
}

void FruitGrabbed::Deliver() {
    if (fruitPrefab && bucketSpot) {
        SceneObject* copy = runtime().Instantiate(*fruitPrefab, bucketSpot.Get());
        copy->SetActive(true);
        if (auto* img = copy->GetComponent<ui::Image>(); img && image) img->SetSprite(image->sprite);
        const auto* r = bucketSpot->GetComponent<ui::RectTransform>();
        const ui::UiRect box = r ? r->rect() : ui::UiRect{};
        // Drawn from the lower edge up: a range given from the upper edge down gives that edge only.
        copy->transform().SetLocalPosition(
            {Random::Range(box.xMin(), box.xMax()), Random::Range(box.yMin(), box.yMax()), 1});
        copy->transform().SetLocalEulerAngles({0, 0, Random::Range(-kTilt, kTilt)});
        // Two passes: up to 1.2, then back to the starting scale.
        tween::Scale(copy->transform(), 1.2f, 0.15f).SetLoops(2, LoopType::Yoyo);
    }
    if (myManager) myManager->PlaySound(audiopaths::PuzzleRight);
    // No longer carried by the time the manager hears of the delivery.
    active = false;
    const std::string kind = currentType;
    if (myManager) myManager->FruitOnBucket(kind);
    object().SetActive(false);
}

}  // namespace games::delivery
