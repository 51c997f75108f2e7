// "Stack": the character stands in the middle as a finished stack of six pieces cut across its
// figure; each piece waits straight above its place, off the top of the screen. The six scatter
// places sit three a side, clear of the stack, of one another and of the back button's corner.
#include <algorithm>
#include <string>

#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/Shape2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "games/puzzles/stack/ItemStack.h"
#include "games/puzzles/stack/StackManager.h"
#include "play/kit/PlayKit.h"
#include "play/win/WinManager.h"

namespace games::stack {
using namespace engine;

namespace {
// ---- layout: world units, camera of half-height 5; the art's cut in figure units (y down) -----
constexpr float kCameraSize = 5;
constexpr const char* kFolder = "Art/Vaved/Stack/";
constexpr float kCuts[] = {-100, 250, 480, 700, 860, 1030, 1200};  // band edges, top to feet
constexpr float kBandX = 140, kBandW = 720;                        // every band's left edge, width
constexpr float kTailBox[] = {560, 640, 400, 440};                 // fox tail: x, y, w, h
constexpr float kFigureHeight = 7;                                 // world units for the 1300-unit figure box
constexpr float kFeetY = -4.1f;                                    // where the figure box ends below
constexpr float kWaitY = 6.6f;                                     // above the top of the screen
constexpr float kWideSpotX = 5.2f;
constexpr float kLeftSpotY[] = {2.0f, -0.6f, -3.2f};  // lower on the left: the back button is top-left
constexpr float kRightSpotY[] = {2.6f, 0.0f, -2.6f};

constexpr float kUnit = kFigureHeight / (kCuts[6] - kCuts[0]);
constexpr float kTopY = kFeetY + kFigureHeight;

// World y of a figure-box y.
constexpr float WorldY(float fy) {
    return kTopY - (fy - kCuts[0]) * kUnit;
}

void BuildStars(SceneObject* o) {
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->main.loop = false;
    ps->main.playOnEnable = true;
    ps->main.duration = 0.2f;
    ps->main.rate = 0;
    ps->main.bursts = {{0, 45}};
    ps->main.lifetime = {1.0f, 1.7f};
    ps->main.speed = {3, 7};
    ps->main.size = {0.25f, 0.55f};
    ps->main.angularVelocity = {-200, 200};
    ps->main.spread = 180;
    ps->main.radius = 1.5f;
    ps->main.gravity = {0, -4, 0};
    ps->main.colorOverLife = {{0, Color::White()}, {0.75f, Color::White()}, {1, Color{1, 1, 1, 0}}};
    ps->main.sprite = "Art/Particles/star";
    ps->sprite = Resources::Load<Sprite>("Art/Particles/star");
    ps->sortingOrder = 20;
}
}  // namespace

TINYZOO_SCENE("Stack", SceneKind::Game) {
    auto* camera = Camera::CreateMain(rt, kCameraSize);
    const float halfWidth = kCameraSize * camera->aspect();
    const float bgWidth = 2 * kCameraSize * std::max(camera->aspect(), 16.0f / 9.0f) * 1.02f;
    auto* bg = rt.CreateObject("Background")->AddComponent<SpriteRenderer>();
    bg->SetSprite(std::string(kFolder) + "background");
    bg->size = {bgWidth, bgWidth * 9 / 16};
    bg->sortingOrder = -30;

    play::PlayKit kit = play::AddPlayKit(rt, {});
    if (!kit.ok) return;

    // Wired while inactive, as an editor scene loads: its set-up runs when it turns active below.
    SceneObject* managerObj = rt.CreateObject("StackManager");
    managerObj->SetActive(false);
    auto* manager = managerObj->AddComponent<StackManager>();
    manager->resourcePath = kFolder;
    manager->winMan = kit.winManager;

    SceneObject* stacked = rt.CreateObject("Stacked");  // drawn under the loose pieces
    SceneObject* loose = rt.CreateObject("Pieces");
    SceneObject* waits = rt.CreateObject("Waiting");

    SceneObject* tail = rt.CreateObject("FoxTail", loose);
    tail->transform().SetPosition(
        {(kTailBox[0] + kTailBox[2] / 2 - 500) * kUnit, WorldY(kTailBox[1] + kTailBox[3] / 2), 0});
    auto* tailImage = tail->AddComponent<SpriteRenderer>();
    tailImage->SetSprite(std::string(kFolder) + "vaved_tail");
    tailImage->size = {kTailBox[2] * kUnit, kTailBox[3] * kUnit};
    tailImage->SetEnabled(false);

    const float bandCentreX = (kBandX + kBandW / 2 - 500) * kUnit;
    for (int k = 0; k < 6; ++k) {
        const float top = kCuts[6 - k - 1], bottom = kCuts[6 - k];
        const Vec3 place{bandCentreX, WorldY((top + bottom) / 2), 0};
        SceneObject* item = rt.CreateObject("Piece" + std::to_string(k), loose);
        item->transform().SetPosition(place);
        auto* image = item->AddComponent<SpriteRenderer>();
        image->size = {kBandW * kUnit, (bottom - top) * kUnit};
        auto* hit = item->AddComponent<BoxShape2D>();
        hit->size = image->size;
        hit->trigger = true;
        auto* piece = item->AddComponent<ItemStack>();
        piece->myOrder = k;
        piece->myManager = manager;
        piece->stackedParent = stacked;
        SceneObject* wait = rt.CreateObject("Wait" + std::to_string(k), waits);
        wait->transform().SetPosition({place.x, kWaitY + (bottom - top) * kUnit / 2, 0});
        piece->initialPos = wait;
        manager->items.push_back(item);
    }

    SceneObject* spots = rt.CreateObject("Spots");
    const float spotX = std::min(kWideSpotX, halfWidth - kBandW * kUnit / 2 - 0.35f);
    int n = 0;
    auto spot = [&](float x, float y) {
        SceneObject* s = rt.CreateObject("Spot" + std::to_string(n++), spots);
        s->transform().SetPosition({x, y, 0});
        manager->spots.push_back(s);
    };
    for (float y : kLeftSpotY) spot(-spotX, y);
    for (float y : kRightSpotY) spot(spotX, y);

    SceneObject* starsObj = rt.CreateObject("Stars");
    starsObj->transform().SetPosition({0, (kTopY + kFeetY) / 2, 0});
    BuildStars(starsObj);
    starsObj->SetActive(false);
    manager->stars = starsObj;

    managerObj->SetActive(true);
}

}  // namespace games::stack
