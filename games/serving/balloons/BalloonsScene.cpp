// "Balloons": the balloons scene, in UI units of the 1080-tall canvas, on four layers back to front:
// the sky with the clouds and the ground (canvas 0), the falling balloons (canvas 1), the strings
// (line renderers, order 2), the held balloons and the elephant (canvas 3). The manager's rectangle
// and the two pools' objects span the screen, so spawn and removal lines agree.
#include <algorithm>
#include <array>
#include <string>

#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "games/serving/balloons/BalloonManager.h"
#include "games/serving/balloons/BalloonObject.h"
#include "games/serving/balloons/Blas.h"
#include "games/serving/balloons/Falling.h"
#include "play/kit/PlayKit.h"
#include "play/pool/PoolManager.h"

namespace games::balloons {
using namespace engine;

namespace {
// ---- layout: UI units (1080 tall) unless named world ------------------------------------------
constexpr float kCameraSize = 8;  // 16 world units tall: 3 units a second crosses it in about 5 s
constexpr const char* kFolder = "Art/Zedezize/Balloon/";
constexpr Vec2 kGroundSize{1920, 1080};  // widened to cover wider screens
constexpr Vec2 kCloudSize{230, 130};
constexpr float kCloudAlpha = 0.75f;
constexpr int kCloudPool = 14;
constexpr Vec2 kBalloonSize{130, 165};  // falling and held alike
constexpr int kBalloonPool = 3;
constexpr Vec2 kElephantSize{300, 390};  // the picture, pivot at its middle
constexpr Vec2 kHand{80, -21};           // the raised hand, from the elephant's middle
constexpr float kStartBelow = 420;       // the elephant starts this far below the bottom edge
constexpr float kElephantSpeed = 4;      // gap to the finger closed per second
// The held balloons' knots where they end up (after their 100-unit bounce), the elephant at x 0.
constexpr std::array<Vec2, 8> kBouquet = {
    {{80, -130}, {-60, -190}, {220, -190}, {-10, -60}, {170, -60}, {-140, -110}, {300, -110}, {80, 0}}};
// The colours of the falling balloons: eight hues a child names apart.
constexpr std::array<Color, 8> kColours = {{{0.98f, 0.33f, 0.33f, 1},
                                            {1.0f, 0.62f, 0.2f, 1},
                                            {1.0f, 0.86f, 0.2f, 1},
                                            {0.42f, 0.83f, 0.36f, 1},
                                            {0.2f, 0.8f, 0.78f, 1},
                                            {0.3f, 0.6f, 1.0f, 1},
                                            {0.62f, 0.45f, 1.0f, 1},
                                            {1.0f, 0.5f, 0.75f, 1}}};

SceneObject* MakeCanvas(Runtime& rt, const std::string& name, int order) {
    SceneObject* o = rt.CreateObject(name);
    o->AddComponent<ui::RectTransform>();
    o->AddComponent<ui::Canvas>()->sortingOrder = order;
    return o;
}

SceneObject* Stretch(Runtime& rt, const std::string& name, SceneObject* parent) {
    SceneObject* o = ui::CreateUiObject(rt, name, parent);
    auto* r = o->GetComponent<ui::RectTransform>();
    r->SetAnchors({0, 0}, {1, 1});
    r->SetSizeDelta({0, 0});
    return o;
}

ui::Image* AddImage(SceneObject* o, const std::string& sprite) {
    auto* img = o->AddComponent<ui::Image>();
    img->SetSprite(sprite);
    img->raycastTarget = false;
    return img;
}

// A balloon picture: the body (tinted by its colour) with its shine as the first child (and, on a
// falling one, a bit of loose string). A template when there is no parent.
SceneObject* BalloonPicture(Runtime& rt, const std::string& name, SceneObject* parent, Vec2 pivot,
                            bool tail) {
    const std::string folder = kFolder;
    SceneObject* b = parent ? ui::CreateUiObject(rt, name, parent, kBalloonSize) : rt.CreateTemplate(name);
    if (!parent) b->AddComponent<ui::RectTransform>()->SetSizeDelta(kBalloonSize);
    b->GetComponent<ui::RectTransform>()->SetPivot(pivot);
    AddImage(b, folder + "balloon");
    SceneObject* shine = ui::CreateUiObject(rt, "Shine", b, kBalloonSize);
    AddImage(shine, folder + (tail ? "balloon_shine_tail" : "balloon_shine"));
    auto* r = shine->GetComponent<ui::RectTransform>();
    r->SetAnchors({0, 0}, {1, 1});
    r->SetSizeDelta({0, 0});
    return b;
}
}  // namespace

TINYZOO_SCENE("Balloons", SceneKind::Game) {
    auto* camera = Camera::CreateMain(rt, kCameraSize);
    const std::string folder = kFolder;

    // ---- the sky, the clouds and the ground -------------------------------------------------
    SceneObject* sky = MakeCanvas(rt, "Sky", 0);
    AddImage(Stretch(rt, "SkyColour", sky), folder + "sky");
    SceneObject* managerObj = Stretch(rt, "BalloonManager", sky);
    auto* manager = managerObj->AddComponent<BalloonManager>();

    SceneObject* cloudTpl = rt.CreateTemplate("Cloud");
    cloudTpl->AddComponent<ui::RectTransform>()->SetSizeDelta(kCloudSize);
    auto* cloud = cloudTpl->AddComponent<Cloud>();
    cloud->myImage = AddImage(cloudTpl, folder + "nube0");
    cloud->myImage->color = Color{1, 1, 1, kCloudAlpha};
    for (int k = 0; k < Cloud::kKinds; ++k)
        cloud->sprites.push_back(Resources::Load<Sprite>(Cloud::kPath + std::to_string(k)));
    auto* cloudPool = Stretch(rt, "Clouds", managerObj)->AddComponent<play::PoolManager>();
    cloudPool->objectToInstance = cloudTpl;
    cloudPool->amountToInstance = kCloudPool;
    manager->poolCloud = cloudPool;

    const float groundWidth = std::max(1080 * camera->aspect(), kGroundSize.x);
    SceneObject* ground =
        ui::CreateUiObject(rt, "Background", sky, {groundWidth, groundWidth * kGroundSize.y / kGroundSize.x});
    AddImage(ground, folder + "ground");
    manager->background = ground;

    // ---- the falling balloons ---------------------------------------------------------------
    SceneObject* falling = MakeCanvas(rt, "FallingBalloons", 1);
    SceneObject* balloonTpl = BalloonPicture(rt, "BalloonToCollect", nullptr, {0.5f, 0.5f}, true);
    auto* toCollect = balloonTpl->AddComponent<BalloonToCollect>();
    toCollect->myImage = balloonTpl->GetComponent<ui::Image>();
    std::copy(kColours.begin(), kColours.end(), toCollect->myColors.begin());
    auto* balloonPool = Stretch(rt, "Balloons", falling)->AddComponent<play::PoolManager>();
    balloonPool->objectToInstance = balloonTpl;
    balloonPool->amountToInstance = kBalloonPool;
    manager->poolBalloon = balloonPool;

    play::PlayKit kit = play::AddPlayKit(rt, {});
    if (!kit.ok) return;

    // ---- the held balloons and the elephant -------------------------------------------------
    SceneObject* front = MakeCanvas(rt, "Elephant Canvas", 3);
    const float flyY = -540 + Blas::kFlyHeight;
    std::array<BalloonObject*, 8> held{};
    for (int k = 1; k < 8; ++k) {
        const Vec2 at = kBouquet[static_cast<size_t>(k)];
        SceneObject* b = BalloonPicture(rt, "Balloon" + std::to_string(k), front, {0.5f, 0}, false);
        b->GetComponent<ui::RectTransform>()->SetAnchoredPosition({at.x, at.y - BalloonObject::kRise});
        b->GetComponent<ui::Image>()->SetEnabled(false);
        b->GetChild(0)->GetComponent<ui::Image>()->SetEnabled(false);
        held[static_cast<size_t>(k)] = b->AddComponent<BalloonObject>();
    }

    SceneObject* elephantObj = ui::CreateUiObject(rt, "Blas", front, kElephantSize);
    elephantObj->GetComponent<ui::RectTransform>()->SetAnchoredPosition({0, -540 - kStartBelow});
    // Balloon 0 starts in the elephant's hands (drawn behind its picture) and rises with it.
    const Vec2 first = kBouquet[0];
    SceneObject* b0 = BalloonPicture(rt, "Balloon0", elephantObj, {0.5f, 0}, false);
    b0->GetComponent<ui::RectTransform>()->SetAnchoredPosition(
        {first.x, first.y - BalloonObject::kRise - flyY});
    held[0] = b0->AddComponent<BalloonObject>();
    AddImage(ui::CreateUiObject(rt, "Figure", elephantObj, kElephantSize), folder + "elephant");
    SceneObject* hand = ui::CreateUiObject(rt, "Hand", elephantObj, {10, 10});
    hand->GetComponent<ui::RectTransform>()->SetAnchoredPosition(kHand);

    auto* blas = elephantObj->AddComponent<Blas>();
    for (BalloonObject* b : held) blas->balloons.emplace_back(b);
    blas->speed = kElephantSpeed;
    blas->hand = hand;
    blas->party = kit.winManager;
    blas->Canvas = front;
}

}  // namespace games::balloons
