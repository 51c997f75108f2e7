// "FruitBasket": the fruit basket scene, in UI units of the 1080-tall canvas. The manager's
// rectangle spans the screen's height and a little more (fruits start just above the top edge and
// leave just below the bottom), inset at the sides so a whole fruit shows where it falls. The
// basket sits on the grass, the badge at the top on a canvas of its own (the kit's HUD hides at the
// win, and the badge must be seen flying up).
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/serving/fruitbasket/Basket.h"
#include "games/serving/fruitbasket/Fruit.h"
#include "games/serving/fruitbasket/FruitsManager.h"
#include "play/kit/PlayKit.h"
#include "play/pool/PoolManager.h"

namespace games::fruitbasket {
using namespace engine;

namespace {
// ---- layout: UI units (1080 tall) unless named world ------------------------------------------
constexpr float kCameraSize = 12;  // 24 world units tall: a fruit takes about 4 s down to the basket
constexpr float kWorldPerUi = 2 * kCameraSize / 1080;
constexpr const char* kFolder = "Art/Dozi/FruitBasket/";
const std::vector<std::string> kFruits = {"apple", "banana", "orange", "pear", "strawberry", "grapes"};
constexpr Vec2 kBackgroundSize{1920, 1080};
constexpr float kSideInset = 100;  // the manager's rectangle, from the screen's sides
constexpr float kOverTop = 110;    // ...and beyond its top and bottom edges
constexpr Vec2 kFruitSize{150, 150};
constexpr int kPoolSize = 10;
constexpr Vec2 kBasketSize{380, 280};
constexpr Vec2 kBasketPivot{0.5f, 0.74f};  // the rim's middle: the point a catch is measured from
constexpr float kBasketRimUp = 250;        // rim above the screen's bottom
constexpr float kBasketSpeed = 6;          // gap to the finger closed per second
constexpr float kBasketRadius = 3.4f;      // world: 150 UI units, a little short of the rim's half-width
constexpr Vec2 kBadgeSize{270, 170};
constexpr float kBadgeTop = 115;  // its centre below the top edge
constexpr int kBadgeFont = 104;
constexpr int kBadgeOrder = 60;  // above the kit's HUD, below the celebration
constexpr int kParticlesOrder = 5;

void BuildSparkle(SceneObject* o) {
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->main.loop = false;
    ps->main.playOnEnable = false;
    ps->main.duration = 0.2f;
    ps->main.rate = 0;
    ps->main.bursts = {{0, 18}};
    ps->main.lifetime = {0.5f, 0.9f};
    ps->main.speed = {4, 8};
    ps->main.size = {0.5f, 1.0f};
    ps->main.angularVelocity = {-200, 200};
    ps->main.direction = {0, 1, 0};
    ps->main.spread = 50;
    ps->main.radius = 1.6f;
    ps->main.gravity = {0, -9, 0};
    ps->main.colorOverLife = {{0, Color::White()}, {0.7f, Color::White()}, {1, Color{1, 1, 1, 0}}};
    ps->main.sprite = "Art/Particles/star";
    ps->sprite = Resources::Load<Sprite>("Art/Particles/star");
    ps->sortingOrder = kParticlesOrder;
}

ui::Image* AddImage(SceneObject* o, const std::string& sprite) {
    auto* img = o->AddComponent<ui::Image>();
    img->SetSprite(sprite);
    img->raycastTarget = false;
    return img;
}
}  // namespace

TINYZOO_SCENE("FruitBasket", SceneKind::Game) {
    auto* camera = Camera::CreateMain(rt, kCameraSize);
    const std::string folder = kFolder;

    SceneObject* canvas = rt.CreateObject("Canvas");
    canvas->AddComponent<ui::RectTransform>();
    canvas->AddComponent<ui::Canvas>()->sortingOrder = 0;
    // The orchard covers the screen, widened (and cut at the top and bottom) on screens wider than
    // 16:9. A picture reaching far past the screen's sides drew torn with the software renderer.
    const float bgWidth = std::max(1080 * camera->aspect(), kBackgroundSize.x);
    AddImage(ui::CreateUiObject(rt, "Background", canvas,
                                {bgWidth, bgWidth * kBackgroundSize.y / kBackgroundSize.x}),
             folder + "background");

    play::PlayKit kit = play::AddPlayKit(rt, {});
    if (!kit.ok) return;

    // The manager, its pool on the same object: fruits are its children, drawn behind the basket.
    SceneObject* managerObj = ui::CreateUiObject(rt, "FruitsManager", canvas);
    auto* mr = managerObj->GetComponent<ui::RectTransform>();
    mr->SetAnchors({0, 0}, {1, 1});
    mr->SetSizeDelta({-2 * kSideInset, 2 * kOverTop});
    auto* manager = managerObj->AddComponent<FruitsManager>();
    manager->party = kit.winManager;

    SceneObject* tpl = rt.CreateTemplate("Fruit");
    tpl->AddComponent<ui::RectTransform>()->SetSizeDelta(kFruitSize);
    auto* fruit = tpl->AddComponent<Fruit>();
    fruit->myImage = AddImage(tpl, folder + kFruits[0]);
    for (const std::string& f : kFruits) fruit->fruitsGalery.push_back(Resources::Load<Sprite>(folder + f));
    auto* pool = managerObj->AddComponent<play::PoolManager>();
    pool->objectToInstance = tpl;
    pool->amountToInstance = kPoolSize;
    manager->pool = pool;

    SceneObject* basketObj = ui::CreateUiObject(rt, "Basket", canvas, kBasketSize);
    auto* br = basketObj->GetComponent<ui::RectTransform>();
    br->SetAnchorsToPoint({0.5f, 0});
    br->SetPivot(kBasketPivot);
    br->SetAnchoredPosition({0, kBasketRimUp});
    AddImage(basketObj, folder + "basket");
    auto* basket = basketObj->AddComponent<Basket>();
    basket->speed = kBasketSpeed;
    basket->radius = kBasketRadius;
    manager->basket = basket;

    SceneObject* sparkle = rt.CreateObject("Sparkle");
    sparkle->transform().SetPosition({0, -kCameraSize + (kBasketRimUp + 30) * kWorldPerUi, 0});
    BuildSparkle(sparkle);
    basket->myParticles = sparkle->GetComponent<ParticleSystem>();

    // The badge: a basket and the count, on its own canvas.
    SceneObject* badgeCanvas = rt.CreateObject("BadgeCanvas");
    badgeCanvas->AddComponent<ui::RectTransform>();
    badgeCanvas->AddComponent<ui::Canvas>()->sortingOrder = kBadgeOrder;
    SceneObject* badge = ui::CreateUiObject(rt, "Badge", badgeCanvas, kBadgeSize);
    auto* badgeRect = badge->GetComponent<ui::RectTransform>();
    badgeRect->SetAnchorsToPoint({0.5f, 1});
    badgeRect->SetAnchoredPosition({0, -kBadgeTop});
    AddImage(badge, folder + "badge");
    SceneObject* numberObj = ui::CreateUiObject(rt, "Number", badge, {130, 140});
    numberObj->GetComponent<ui::RectTransform>()->SetAnchoredPosition({55, 0});
    auto* number = numberObj->AddComponent<ui::Text>();
    number->fontSize = kBadgeFont;
    number->alignment = ui::TextAnchor::MiddleCenter;
    number->color = Color{0.24f, 0.35f, 0.2f, 1};
    number->raycastTarget = false;
    number->SetNumber(0);
    manager->hud = badge;
    manager->number = number;
}

}  // namespace games::fruitbasket
