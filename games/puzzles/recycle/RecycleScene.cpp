// "Recycle": two bins side by side at the bottom, eight places on the floor in two rows of four
// above them, every floor place farther than the snap distance from both bins' mouths, all inside
// the 1440 UI units a 4:3 screen shows. One camera canvas holds it all: the bins under a container
// that carries the burst, then the floor, so a carried piece is drawn over the bins and a piece in
// a bin under the bin's front.
#include <algorithm>
#include <string>

#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "games/puzzles/recycle/Bucket.h"
#include "games/puzzles/recycle/RecycleItem.h"
#include "games/puzzles/recycle/RecycleManager.h"
#include "play/kit/PlayKit.h"
#include "play/particles/ActiveParticles.h"

namespace games::recycle {
using namespace engine;

namespace {
// ---- layout: UI units of the 1080-high canvas, from its centre -------------------------------
constexpr float kCameraSize = 5;
constexpr Vec2 kBinSize{400, 360};
constexpr Vec2 kBinAt[2] = {{-300, -300}, {300, -300}};
constexpr float kMouthAbove = 160;  // the bin's mouth above its centre
constexpr float kRestAbove = 190;   // where a piece rests in it: its top half over the rim
constexpr float kBinsFrom = -1000;  // the bins rise from below the screen
constexpr float kAppear[2] = {0.1f, 0.3f};
constexpr float kPiecesFrom = 720;  // the pieces fall from above it
constexpr Vec2 kPieceSize{150, 150};
constexpr Vec2 kFloor[8] = {{-525, 250}, {-175, 250}, {175, 250}, {525, 250},
                            {-600, 40},  {-200, 40},  {200, 40},  {600, 40}};
constexpr float kSnapDistance = 1.4f;  // world units: about 150 UI units around the mouth

SceneObject* Ui(Runtime& rt, const std::string& name, SceneObject* parent, Vec2 size, Vec2 at) {
    SceneObject* o = ui::CreateUiObject(rt, name, parent, size);
    o->GetComponent<ui::RectTransform>()->SetAnchoredPosition(at);
    return o;
}

SceneObject* Stretch(Runtime& rt, const std::string& name, SceneObject* parent) {
    SceneObject* o = ui::CreateUiObject(rt, name, parent);
    auto* r = o->GetComponent<ui::RectTransform>();
    r->SetAnchors({0, 0}, {1, 1});
    r->SetSizeDelta({0, 0});
    return o;
}

ParticleSystem* BuildBurst(Runtime& rt) {
    auto* ps = rt.CreateObject("Burst")->AddComponent<ParticleSystem>();
    ps->main.loop = false;
    ps->main.playOnEnable = false;
    ps->main.worldSpace = true;
    ps->main.duration = 0.2f;
    ps->main.rate = 0;
    ps->main.bursts = {{0, 22}};
    ps->main.lifetime = {0.6f, 1.0f};
    ps->main.speed = {2.5f, 5};
    ps->main.size = {0.18f, 0.4f};
    ps->main.angularVelocity = {-240, 240};
    ps->main.direction = {0, 1, 0};
    ps->main.spread = 60;
    ps->main.radius = 0.3f;
    ps->main.gravity = {0, -6, 0};
    ps->main.colorOverLife = {{0, Color::White()}, {0.7f, Color::White()}, {1, Color{1, 1, 1, 0}}};
    ps->main.sprite = "Art/Particles/star";
    ps->sprite = Resources::Load<Sprite>("Art/Particles/star");
    ps->sortingOrder = 20;
    ps->Stop(true);  // it started on being added, before it was set up
    return ps;
}
}  // namespace

TINYZOO_SCENE("Recycle", SceneKind::Game) {
    Camera::CreateMain(rt, kCameraSize);
    play::PlayKit kit = play::AddPlayKit(rt, {});
    if (!kit.ok) return;

    SceneObject* canvas = rt.CreateObject("Canvas");
    canvas->AddComponent<ui::RectTransform>();
    canvas->AddComponent<ui::Canvas>()->sortingOrder = 0;
    SceneObject* room = Stretch(rt, "Room", canvas);
    // The playroom in quarters: the software renderer tears one picture this large along its diagonal.
    for (int q = 0; q < 4; ++q) {
        SceneObject* part = Ui(rt, "Backdrop" + std::to_string(q), room, {1080, 607.5f},
                               {(q % 2 ? 540.0f : -540.0f), (q < 2 ? 303.75f : -303.75f)});
        auto* img = part->AddComponent<ui::Image>();
        img->SetSprite(std::string(RecycleManager::kFolder) + "background_" + std::to_string(q));
        img->raycastTarget = false;
    }
    auto* manager = room->AddComponent<RecycleManager>();
    manager->winManager = kit.winManager;

    SceneObject* bins = Stretch(rt, "Bins", room);  // the container
    auto* fx = bins->AddComponent<play::ActiveParticles>();
    fx->particles = BuildBurst(rt);
    SceneObject* binsFrom = Ui(rt, "BinsFrom", room, {10, 10}, {0, kBinsFrom});
    for (int b = 0; b < 2; ++b) {
        SceneObject* group = Ui(rt, "Bin" + std::to_string(b), bins, kBinSize, kBinAt[b]);
        auto* bucket = group->AddComponent<Bucket>();
        bucket->_timeForAppear = kAppear[b];
        bucket->_initialPos = binsFrom;
        SceneObject* mouth = Ui(rt, "Mouth", group, {10, 10}, {0, kMouthAbove});
        SceneObject* pic = Ui(rt, "Picture", mouth, kBinSize, {0, -kMouthAbove});
        auto* img = pic->AddComponent<ui::Image>();
        img->raycastTarget = false;
        manager->bucketImage[b] = img;
    }
    SceneObject* piecesFrom = Ui(rt, "PiecesFrom", room, {10, 10}, {0, kPiecesFrom});
    // Rests in a bin: both bins stand at one height.
    SceneObject* rest = Ui(rt, "RestInBin", room, {10, 10}, {0, kBinAt[0].y + kRestAbove});

    SceneObject* floor = Stretch(rt, "Floor", room);
    for (int k = 0; k < 8; ++k) {
        SceneObject* o = Ui(rt, "Piece" + std::to_string(k), floor, kPieceSize, kFloor[k]);
        auto* img = o->AddComponent<ui::Image>();
        img->preserveAspect = true;
        auto* item = o->AddComponent<RecycleItem>();
        item->myImage = img;
        item->comeFromPos = piecesFrom;
        item->maxY = rest;
        item->_snapDistance = kSnapDistance;
        manager->items.push_back(o);
    }
}

}  // namespace games::recycle
