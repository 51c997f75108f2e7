// "GeometricShapes": the shape sorter, laid out as an editor would. One camera canvas holds the
// playroom, the wooden board with its three holes in a row across the top, and nine shapes resting
// in two rows below (five and four), all inside the 1440 UI units a 4:3 screen shows.
#include <algorithm>
#include <string>

#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "games/puzzles/geometric/Geometric.h"
#include "games/puzzles/geometric/GeometricManager.h"
#include "play/kit/PlayKit.h"

namespace games::geometric {
using namespace engine;

namespace {
// ---- layout: UI units of the 1080-high canvas, from its centre -------------------------------
constexpr float kCameraSize = 5;
constexpr float kWorldPerUi = 2 * kCameraSize / 1080;
constexpr Vec2 kBoardSize{1400, 880};
constexpr Vec2 kBoardAt{0, -30};
constexpr Vec2 kHoleSize{250, 250};
constexpr float kHoleY = 200;
constexpr float kHoleX[] = {-450, 0, 450};
constexpr Vec2 kShapeSize{180, 180};
constexpr Vec2 kRests[] = {{-560, -120}, {-280, -120}, {0, -120},   {280, -120}, {560, -120},
                           {-420, -330}, {-140, -330}, {140, -330}, {420, -330}};
constexpr Color kShadowColour{0.25f, 0.14f, 0.06f, 0.35f};

ui::Image* AddImage(Runtime& rt, const std::string& name, SceneObject* parent, Vec2 size, Vec2 at,
                    const std::string& sprite = "") {
    SceneObject* o = ui::CreateUiObject(rt, name, parent, size);
    o->GetComponent<ui::RectTransform>()->SetAnchoredPosition(at);
    auto* img = o->AddComponent<ui::Image>();
    if (!sprite.empty()) img->SetSprite(sprite);
    return img;
}

ParticleSystem* BuildStars(Runtime& rt) {
    auto* ps = rt.CreateObject("Stars")->AddComponent<ParticleSystem>();
    ps->main.loop = false;
    ps->main.playOnEnable = false;
    ps->main.worldSpace = true;
    ps->main.duration = 0.2f;
    ps->main.rate = 0;
    ps->main.bursts = {{0, 24}};
    ps->main.lifetime = {0.6f, 1.0f};
    ps->main.speed = {2, 4.5f};
    ps->main.size = {0.2f, 0.42f};
    ps->main.angularVelocity = {-240, 240};
    ps->main.spread = 180;
    ps->main.radius = 0.3f;
    ps->main.gravity = {0, -3, 0};
    ps->main.colorOverLife = {{0, Color::White()}, {0.7f, Color::White()}, {1, Color{1, 1, 1, 0}}};
    ps->main.sprite = "Art/Particles/star";
    ps->sprite = Resources::Load<Sprite>("Art/Particles/star");
    ps->sortingOrder = 20;
    ps->Stop(true);  // it started on being added, before it was set up
    return ps;
}
}  // namespace

TINYZOO_SCENE("GeometricShapes", SceneKind::Game) {
    auto* camera = Camera::CreateMain(rt, kCameraSize);
    play::PlayKit kit = play::AddPlayKit(rt, {});
    if (!kit.ok) return;

    SceneObject* canvas = rt.CreateObject("Canvas");
    canvas->AddComponent<ui::RectTransform>();
    canvas->AddComponent<ui::Canvas>()->sortingOrder = 0;

    // The manager's rectangle is the whole canvas: shapes start just above its top edge.
    SceneObject* room = ui::CreateUiObject(rt, "Board", canvas);
    auto* roomRect = room->GetComponent<ui::RectTransform>();
    roomRect->SetAnchors({0, 0}, {1, 1});
    roomRect->SetSizeDelta({0, 0});
    auto* bg = rt.CreateObject("Background")->AddComponent<SpriteRenderer>();
    bg->SetSprite(std::string(GeometricManager::kFolder) + "background");
    const float bgWidth = 2 * kCameraSize * std::max(camera->aspect(), 16.0f / 9.0f) * 1.02f;
    bg->size = {bgWidth, bgWidth * 9 / 16};
    bg->sortingOrder = -30;
    auto* manager = room->AddComponent<GeometricManager>();
    manager->party = kit.winManager;

    // The wood in quarters: the software renderer tears one picture this large along its diagonal.
    for (int q = 0; q < 4; ++q) {
        const Vec2 at =
            kBoardAt + Vec2((q % 2 ? 0.25f : -0.25f) * kBoardSize.x, (q < 2 ? 0.25f : -0.25f) * kBoardSize.y);
        AddImage(rt, "Wood" + std::to_string(q), room, kBoardSize * 0.5f, at,
                 std::string(GeometricManager::kFolder) + "board_" + std::to_string(q))
            ->raycastTarget = false;
    }
    for (int h = 0; h < 3; ++h) {
        ui::Image* hole = AddImage(rt, "Hole" + std::to_string(h), room, kHoleSize, {kHoleX[h], kHoleY});
        hole->raycastTarget = false;
        manager->spots.push_back(hole);
    }
    for (int k = 0; k < 9; ++k) {
        ui::Image* hit = AddImage(rt, "Shape" + std::to_string(k), room, kShapeSize, kRests[k]);
        hit->color = Color{1, 1, 1, 0};  // the touch target; the picture draws the shape
        auto* shape = hit->object().AddComponent<Geometric>();
        ui::Image* pic = AddImage(rt, "Picture", &hit->object(), kShapeSize, {0, 0});
        pic->raycastTarget = false;
        auto* shadow = pic->object().AddComponent<ui::Shadow>();
        shadow->effectColor = kShadowColour;
        shape->picture = &pic->object();
        shape->myImage = pic;
        shape->shadow = shadow;
        manager->geometricShapes.push_back(shape);
    }
    manager->stars = BuildStars(rt);
}

}  // namespace games::geometric
