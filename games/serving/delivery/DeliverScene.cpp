// "DeliverFruits": the fruit stand, one camera canvas. Back to front: the market backdrop, the two
// customer figures (waiting out of sight on the left), the thought bubble with its three kinds and
// numbers, the basket with the delivery spot, the three crates, the particles of a delivery and
// the carried fruit over everything.
#include <string>

#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/Shape2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/serving/delivery/DeliverManager.h"
#include "games/serving/delivery/FruitContainer.h"
#include "games/serving/delivery/FruitGrabbed.h"
#include "play/customers/Customers.h"
#include "play/kit/PlayKit.h"

namespace games::delivery {
using namespace engine;

namespace {
// ---- layout: UI units of the 1080-high canvas, from its centre; 1 world unit (the delivery reach)
// is 108 UI units. Everything fits 4:3 (x within +-720).
constexpr float kCameraSize = 5;
constexpr float kTimeToWait = 0.5f;
constexpr const char* kArt = "Art/Razuza/Delivery/";
constexpr const char* kFruits[] = {"apple", "banana", "grapes", "pear", "orange"};
constexpr Vec2 kBackdropSize{2400, 1080};
constexpr Vec2 kFigureRect{300, 390};
constexpr Vec2 kFigureAt{-470, -70};  // where a customer stands to order
constexpr Vec2 kBubbleAt{0, 250};
constexpr Vec2 kBubbleSize{640, 420};
// Equal to the scale DeliverManager shrinks the bubble to, so both orders open it from the same
// size.
constexpr float kBubbleScale = 0.3f;
constexpr float kColumnX[] = {-200, 0, 200};
constexpr Vec2 kPictureSize{74, 74};
// Distance between picture centres, across and down; with pictures 74 wide it leaves 12 units
// between them at full size.
constexpr float kPictureGap = 86;
constexpr float kPictureTop = 110;
constexpr float kPictureScale = 0.6f;  // pops to 1.2 when shown
constexpr int kPicturesPerKind = 4;
constexpr Vec2 kNumberSize{140, 100};
constexpr float kNumberY = -80;
constexpr int kNumberFont = 84;
// Only the starting size: the numbers grow to scale 1 when the order is revealed, so the font size
// is chosen for that.
constexpr float kNumberScale = 0.3f;
constexpr Vec2 kBasketAt{-120, -370};
constexpr Vec2 kBasketSize{280, 190};
constexpr Vec2 kBucketSize{200, 60};  // where delivered fruits land, over the basket's mouth
constexpr float kBucketY = 40;
constexpr Vec2 kDeliveredSize{80, 80};
constexpr Vec2 kCrateSize{190, 150};
// Spaced 200 apart for crates 190 wide, which leaves gaps of 10. The last one ends at 590 + 95 =
// 685, inside the 720 limit.
constexpr float kCrateX[] = {190, 390, 590};
constexpr float kCrateY = -390;
constexpr Vec2 kCarriedSize{130, 130};

SceneObject* UiAt(Runtime& rt, const std::string& name, SceneObject* parent, Vec2 size, Vec2 at) {
    SceneObject* o = ui::CreateUiObject(rt, name, parent, size);
    o->GetComponent<ui::RectTransform>()->SetAnchoredPosition(at);
    return o;
}

// An empty sprite name leaves the image blank for the manager to fill in later. Raycasts are off
// so that the artwork does not catch pointer events.
ui::Image* Picture(SceneObject* o, const std::string& sprite) {
    auto* img = o->AddComponent<ui::Image>();
    if (!sprite.empty()) img->SetSprite(sprite);
    img->raycastTarget = false;
    img->preserveAspect = true;
    return img;
}

std::string Art(const char* name) {
    return std::string(kArt) + name;
}

void Sparkles(SceneObject* o) {
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->main.loop = false;
    ps->main.playOnEnable = false;
    ps->main.duration = 0.2f;
    // With no steady rate and no looping, each Play gives a single burst of 14 stars, and nothing
    // appears until the manager calls it on a delivery.
    ps->main.rate = 0;
    ps->main.bursts = {{0, 14}};
    ps->main.lifetime = {0.5f, 0.8f};
    ps->main.speed = {2, 4};
    ps->main.size = {0.2f, 0.4f};
    ps->main.angularVelocity = {-200, 200};
    ps->main.spread = 70;
    ps->main.radius = 0.4f;
    ps->main.gravity = {0, -5, 0};
    // Stars stay opaque for 70% of their life and then fade, so one living 0.5 seconds starts to
    // fade at 0.35.
    ps->main.colorOverLife = {{0, Color::White()}, {0.7f, Color::White()}, {1, Color{1, 1, 1, 0}}};
    ps->main.sprite = "Art/Particles/star";
    ps->sprite = Resources::Load<Sprite>("Art/Particles/star");
    ps->sortingOrder = 20;
}
}  // namespace

TINYZOO_SCENE("DeliverFruits", SceneKind::Game) {
    Camera::CreateMain(rt, kCameraSize);

    SceneObject* canvas = rt.CreateObject("Stand");
    canvas->AddComponent<ui::RectTransform>();
    canvas->AddComponent<ui::Canvas>();

    SceneObject* managerObj = ui::CreateUiObject(rt, "DeliverManager", canvas);
    auto* area = managerObj->GetComponent<ui::RectTransform>();
    // Stretched over the whole canvas, because the manager takes the left edge of this rectangle
    // as the place beyond which customers hide.
    area->SetAnchors({0, 0}, {1, 1});
    area->SetSizeDelta({0, 0});
    auto* manager = managerObj->AddComponent<DeliverManager>();
    // Both lists have to be filled before the manager's first frame, when the kinds and the first
    // customer are drawn.
    manager->posibleFruits.assign(std::begin(kFruits), std::end(kFruits));
    manager->characterArray = play::customers::AllNames();

    Picture(UiAt(rt, "Backdrop", managerObj, kBackdropSize, {0, 0}), Art("background"))->preserveAspect =
        false;

    for (int k = 0; k < DeliverManager::kCustomers; ++k) {
        // Both figures are placed where a customer orders. On its first frame the manager reads
        // that x from the first one and then moves both out to the left.
        SceneObject* fig = UiAt(rt, "Customer" + std::to_string(k), managerObj, kFigureRect, kFigureAt);
        Picture(fig, "");
        manager->character.push_back(fig);
    }

    SceneObject* bubble = UiAt(rt, "ThinkBubble", managerObj, kBubbleSize, kBubbleAt);
    // Only the image is disabled, not the object, so the pictures and numbers below it can be
    // shown by their own active flags.
    Picture(bubble, Art("bubble"))->SetEnabled(false);
    bubble->transform().SetLocalScale({kBubbleScale, kBubbleScale, 1});
    for (int k = 0; k < DeliverManager::kKinds; ++k) {
        for (int i = 0; i < kPicturesPerKind; ++i) {
            // Pictures fill a grid two wide, row by row. For k = 0 and i = 3, x is -200 + 43 =
            // -157 and y is 110 - 86 = 24, the lower right place.
            const Vec2 at{kColumnX[k] + (i % 2 ? kPictureGap / 2 : -kPictureGap / 2),
                          kPictureTop - (i / 2) * kPictureGap};
            SceneObject* pic =
                UiAt(rt, "Fruit" + std::to_string(k + 1) + "_" + std::to_string(i), bubble, kPictureSize, at);
            ui::Image* img = Picture(pic, "");
            img->color = Color{1, 1, 1, 0};  // not shown for any order yet
            pic->transform().SetLocalScale({kPictureScale, kPictureScale, 1});
            // Hidden both by alpha and by the inactive object; ActiveFruits undoes both when it
            // reveals the order.
            pic->SetActive(false);
            // The order of adding matters: an order shows the first pictures of this list and
            // ticks them off from the last shown backwards.
            manager->fruitsType[k].push_back(img);
        }
        SceneObject* number =
            UiAt(rt, "Count" + std::to_string(k + 1), bubble, kNumberSize, {kColumnX[k], kNumberY});
        auto* text = number->AddComponent<ui::Text>();
        text->fontSize = kNumberFont;
        text->color = Color::FromHex("#5b3f8c");
        text->raycastTarget = false;
        number->transform().SetLocalScale({kNumberScale, kNumberScale, 1});
        number->SetActive(false);
        manager->fruitText[k] = text;
    }
    manager->thinkBubble = bubble;

    SceneObject* basket = UiAt(rt, "Basket", managerObj, kBasketSize, kBasketAt);
    Picture(basket, Art("basket_back"));
    // Created between the back and the front of the basket, so what lies in it is drawn behind the
    // front rim. Its position is relative to the basket.
    SceneObject* bucket = UiAt(rt, "Bucket", basket, kBucketSize, {0, kBucketY});
    Picture(UiAt(rt, "BasketFront", basket, kBasketSize, {0, 0}), Art("basket_front"));
    SceneObject* spot = UiAt(rt, "DeliverySpot", managerObj, kBasketSize, kBasketAt);
    // A hidden pattern for delivered fruits, handed to FruitGrabbed further down.
    SceneObject* prefab = UiAt(rt, "DeliveredFruit", managerObj, kDeliveredSize, {0, 0});
    Picture(prefab, "");
    prefab->SetActive(false);

    SceneObject* grabbedObj = nullptr;
    // The crates need a pointer to the carried fruit, which is created after them to be drawn on
    // top. They are collected here and connected at the end.
    std::vector<FruitContainer*> crates;
    for (int k = 0; k < DeliverManager::kKinds; ++k) {
        SceneObject* crate =
            UiAt(rt, "Crate" + std::to_string(k + 1), managerObj, kCrateSize, {kCrateX[k], kCrateY});
        Picture(crate, "");
        auto* box = crate->AddComponent<BoxShape2D>();
        box->size = kCrateSize;
        box->trigger = true;
        // Starts disabled so that a crate cannot be hit before ActiveContainers opens it for an
        // order.
        box->SetEnabled(false);
        auto* c = crate->AddComponent<FruitContainer>();
        // The name must be one that KindIndex understands, since the manager maps it back to a
        // count; k = 0 gives "FruitType1".
        c->type = DeliverManager::KindName(k);
        crates.push_back(c);
        // Added in kind order, because SetFruits gives crate k the picture of the k-th chosen
        // fruit.
        manager->containers.push_back(crate);
    }

    SceneObject* sparkles = UiAt(rt, "Particles", managerObj, {10, 10}, kBasketAt + Vec2{0, 60});
    Sparkles(sparkles);
    manager->particles = sparkles->GetComponent<ParticleSystem>();

    grabbedObj = UiAt(rt, "FruitGrabbed", managerObj, kCarriedSize, {0, 0});
    Picture(grabbedObj, "");
    auto* grabbed = grabbedObj->AddComponent<FruitGrabbed>();
    grabbed->target = spot;
    grabbed->myManager = manager;
    grabbed->bucketSpot = bucket;
    grabbed->fruitPrefab = prefab;
    grabbedObj->SetActive(false);
    for (FruitContainer* c : crates) c->fruit = grabbed;

    play::PlayKit kit = play::AddPlayKit(rt, {.timeToWait = kTimeToWait});
    // Without a kit the manager's party stays unset. The manager tests for that, so orders still
    // run but no win celebration starts.
    if (!kit.ok) return;
    manager->party = kit.winManager;
}

}  // namespace games::delivery
