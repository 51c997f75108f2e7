// "IceCream": the ice-cream stand, one camera canvas. Back to front: the parlour wall, the two
// places of the line that rises at the end (hidden behind the counter until then), the customer in
// front, the counter with its three tubs, the served cone in its stand, the speech balloon and the
// carried scoop over everything.
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Shape2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "games/serving/icecream/CreamManager.h"
#include "games/serving/icecream/Flavor.h"
#include "games/serving/icecream/FlavorSpot.h"
#include "games/serving/icecream/IceSpot.h"
#include "play/customers/Customers.h"
#include "play/kit/PlayKit.h"

namespace games::icecream {
using namespace engine;

namespace {
// ---- layout: UI units of the 1080-high canvas, from its centre; the camera shows 10 world units of
// height, so 1 world unit (the snap distance) is 108 UI units. Everything fits 4:3 (x within +-720).
constexpr float kCameraSize = 5;
constexpr float kTimeToWait = 0.5f;
constexpr const char* kArt = "Art/Zuza/IceCream/";
constexpr Vec2 kBackdropSize{2400, 1080};  // covers every shape up to 2.2 : 1
constexpr float kCounterTop = -210;
constexpr Vec2 kCounterSize{2400, 340};
constexpr Vec2 kCustomerRect{250, 325};
constexpr float kCustomerScale = 1.6f;  // the resting scale the jump to 1.9 is measured from
constexpr Vec2 kCustomerAt{300, -10};
constexpr float kBackScale = 1.15f;
constexpr float kBackX[] = {20, 580};
constexpr float kBackStartY = -430;  // wholly behind the counter until the line rises
constexpr Vec2 kTubSize{170, 150};
constexpr float kTubX[] = {-600, -430, -260};
constexpr float kTubY = -370;
constexpr Vec2 kConeAt{-60, -400};
constexpr Vec2 kConeSize{140, 190};
constexpr Vec2 kScoopSize{160, 140};
constexpr float kPlaceY0 = 110;  // above the cone holder's centre
constexpr float kPlaceStep = 88;
constexpr float kPlaceScale = 0.6f;  // places pop from here to 1 as they fill
constexpr int kPlaces = 4;
constexpr Vec2 kBalloonAt{-40, 300};
constexpr Vec2 kBalloonSize{320, 420};
constexpr float kBalloonScale = 0.6f;
constexpr Vec2 kSmallCone{90, 120};
constexpr float kSmallConeY = -125;
constexpr Vec2 kOrderSize{100, 88};
constexpr float kOrderY0 = -60;
constexpr float kOrderStep = 58;

// Flavours: clearly different colours, each with its own topping so they differ by more than hue.
struct FlavourDef {
    const char* hex;
    const char* topping;
};
constexpr FlavourDef kFlavours[] = {
    {"#f783ac", "topping_sprinkles"},  // strawberry, rainbow sprinkles
    {"#a0673e", "topping_drizzle"},    // chocolate, a white drizzle
    {"#69db7c", "topping_chips"},      // mint, chocolate chips
    {"#ffd43b", "topping_stars"},      // lemon, sugar stars
    {"#74b9ff", "topping_hearts"},     // blueberry, little hearts
};

std::string Art(const char* name) {
    return std::string(kArt) + name;
}

SceneObject* UiAt(Runtime& rt, const std::string& name, SceneObject* parent, Vec2 size, Vec2 at) {
    SceneObject* o = ui::CreateUiObject(rt, name, parent, size);
    o->GetComponent<ui::RectTransform>()->SetAnchoredPosition(at);
    return o;
}

ui::Image* Picture(SceneObject* o, const std::string& sprite) {
    auto* img = o->AddComponent<ui::Image>();
    if (!sprite.empty()) img->SetSprite(sprite);
    img->raycastTarget = false;
    return img;
}

// A scoop picture (white, tinted by its flavour) with its topping as the first child.
ui::Image* Scoop(Runtime& rt, const std::string& name, SceneObject* parent, Vec2 size, Vec2 at) {
    SceneObject* o = UiAt(rt, name, parent, size, at);
    ui::Image* img = Picture(o, Art("scoop"));
    Picture(UiAt(rt, "Topping", o, size, {0, 0}), "");
    return img;
}
}  // namespace

TINYZOO_SCENE("IceCream", SceneKind::Game) {
    Camera::CreateMain(rt, kCameraSize);

    SceneObject* canvas = rt.CreateObject("Stand");
    canvas->AddComponent<ui::RectTransform>();
    canvas->AddComponent<ui::Canvas>();

    SceneObject* managerObj = ui::CreateUiObject(rt, "CreamManager", canvas);
    auto* area = managerObj->GetComponent<ui::RectTransform>();
    area->SetAnchors({0, 0}, {1, 1});
    area->SetSizeDelta({0, 0});
    auto* manager = managerObj->AddComponent<CreamManager>();
    manager->folderPath = std::string(play::customers::kFolder);
    manager->characterArray = play::customers::AllNames();
    for (const FlavourDef& f : kFlavours) {
        manager->flavors.push_back(Color::FromHex(f.hex));
        manager->toppings.push_back(Art(f.topping));
    }

    Picture(UiAt(rt, "Backdrop", managerObj, kBackdropSize, {0, 0}), Art("background"));

    for (int k = 0; k < 2; ++k) {
        SceneObject* back =
            UiAt(rt, "Back" + std::to_string(k), managerObj, kCustomerRect, {kBackX[k], kBackStartY});
        back->transform().SetLocalScale({kBackScale, kBackScale, 1});
        Picture(back, "");  // no picture until a customer takes the place
        manager->charactersBack.push_back(back);
    }
    SceneObject* customer = UiAt(rt, "Customer", managerObj, kCustomerRect, kCustomerAt);
    customer->transform().SetLocalScale({kCustomerScale, kCustomerScale, 1});
    Picture(customer, "");
    manager->character = customer;

    SceneObject* counter =
        UiAt(rt, "Counter", managerObj, kCounterSize, {0, kCounterTop - kCounterSize.y / 2});
    Picture(counter, Art("counter"));

    SceneObject* scoopObj = nullptr;  // made last (drawn on top); the tubs refer to it
    std::vector<FlavorSpot*> tubs;
    for (int k = 0; k < CreamManager::kTubs; ++k) {
        SceneObject* tub = UiAt(rt, "Tub" + std::to_string(k), managerObj, kTubSize, {kTubX[k], kTubY});
        Picture(tub, Art("tub_cream"));
        Picture(UiAt(rt, "Topping", tub, kTubSize, {0, 0}), "");
        Picture(UiAt(rt, "Front", tub, kTubSize, {0, 0}), Art("tub_front"));
        auto* hit = tub->AddComponent<BoxShape2D>();
        hit->size = kTubSize;
        hit->trigger = true;
        auto* spot = tub->AddComponent<FlavorSpot>();
        spot->myManager = manager;
        manager->flavorSpot.push_back(spot);
        tubs.push_back(spot);
    }

    SceneObject* holder = UiAt(rt, "IceCreamContainer", managerObj, kConeSize, kConeAt);
    Picture(UiAt(rt, "Cone", holder, kConeSize, {0, 0}), Art("cone"));
    for (int k = 0; k < kPlaces; ++k) {
        ui::Image* img =
            Scoop(rt, "Place" + std::to_string(k), holder, kScoopSize, {0, kPlaceY0 + k * kPlaceStep});
        img->SetEnabled(false);
        img->object().GetChild(0)->SetActive(false);
        img->transform().SetLocalScale({kPlaceScale, kPlaceScale, 1});
        manager->myIceCream.push_back(img->object().AddComponent<IceSpot>());
    }
    manager->iceCreamContainer = holder;

    SceneObject* balloon = UiAt(rt, "OrderBalloon", managerObj, kBalloonSize, kBalloonAt);
    Picture(balloon, Art("balloon"))->SetEnabled(false);
    balloon->transform().SetLocalScale({kBalloonScale, kBalloonScale, 1});
    SceneObject* cone = UiAt(rt, "Cornet", balloon, kSmallCone, {0, kSmallConeY});
    Picture(cone, Art("cone"));
    cone->SetActive(false);
    for (int k = 0; k < kPlaces; ++k) {
        ui::Image* img =
            Scoop(rt, "Order" + std::to_string(k), balloon, kOrderSize, {0, kOrderY0 + k * kOrderStep});
        img->SetEnabled(false);
        img->object().GetChild(0)->SetActive(false);
        manager->order.push_back(img);
    }
    manager->orderBalloon = balloon;
    manager->cornet = cone;

    scoopObj = UiAt(rt, "Flavor", managerObj, kScoopSize, {0, 0});
    Picture(scoopObj, Art("scoop"))->SetEnabled(false);
    Picture(UiAt(rt, "Topping", scoopObj, kScoopSize, {0, 0}), "")->object().SetActive(false);
    SceneObject* shine = UiAt(rt, "Shine", scoopObj, kScoopSize, {0, 0});
    Picture(shine, Art("shine"));
    shine->SetActive(false);
    auto* flavor = scoopObj->AddComponent<Flavor>();
    flavor->shine = shine;
    scoopObj->SetActive(false);
    manager->flavorObject = flavor;
    for (FlavorSpot* t : tubs) t->flavorObject = flavor;

    play::PlayKit kit = play::AddPlayKit(rt, {.timeToWait = kTimeToWait});
    if (!kit.ok) return;
    manager->party = kit.winManager;
}

}  // namespace games::icecream
