// "Silhouette": the sticker album, laid out as an editor would. One camera canvas holds the desk,
// the album page in the middle with its silhouettes, and the stickers' start places in a column on
// each side of the page (three a side), all inside the 1440 UI units a 4:3 screen shows and clear
// of the back button. The silhouettes are children of a parent drawn before the stickers' parent,
// so a placed sticker, moved first among the stickers, still lies over its silhouette.
#include <string>

#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "games/puzzles/silhouette/Animal.h"
#include "games/puzzles/silhouette/ShapesManager.h"
#include "play/kit/PlayKit.h"

namespace games::silhouette {
using namespace engine;

namespace {
// ---- layout: UI units of the 1080-high canvas, from its centre -------------------------------
constexpr float kCameraSize = 5;
constexpr Vec2 kAlbumSize{860, 760};
constexpr Vec2 kAlbumAt{0, -20};
constexpr Vec2 kStickerSize{200, 256};  // sticker and silhouette: the art's 1080 x 1380 box
constexpr int kPairs = 6;
constexpr Vec2 kStart[] = {{-560, 200}, {-560, -60}, {-560, -320}, {560, 290}, {560, 20}, {560, -250}};
constexpr Vec2 kLayout4[] = {{-200, 150}, {200, 150}, {-200, -190}, {200, -190}};
constexpr Vec2 kLayout5[] = {{-260, 150}, {0, 150}, {260, 150}, {-130, -190}, {130, -190}};
constexpr Vec2 kLayout6[] = {{-260, 150}, {0, 150}, {260, 150}, {-260, -190}, {0, -190}, {260, -190}};
// End poses: a row that bows up in the middle, the silhouettes grown 1.5 times.
constexpr Vec2 kWin4[] = {{-390, 20}, {-130, 80}, {130, 80}, {390, 20}};
constexpr Vec2 kWin5[] = {{-480, -10}, {-240, 60}, {0, 90}, {240, 60}, {480, -10}};
constexpr Vec2 kWin6[] = {{-500, -20}, {-300, 50}, {-100, 90}, {100, 90}, {300, 50}, {500, -20}};
constexpr Color kDesk{0.99f, 0.87f, 0.71f, 1};
constexpr Color kUnderDesk{0.16f, 0.12f, 0.2f, 1};  // shows through when the desk dims
constexpr Color kSilhouette{0.13f, 0.1f, 0.19f, 1};
constexpr Color kShadowColour{0.2f, 0.12f, 0.2f, 0.3f};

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

template <size_t N>
std::vector<Ref<SceneObject>> Places(Runtime& rt, const std::string& name, SceneObject* parent,
                                     const Vec2 (&at)[N]) {
    std::vector<Ref<SceneObject>> out;
    for (size_t k = 0; k < N; ++k) out.push_back(Ui(rt, name + std::to_string(k), parent, {10, 10}, at[k]));
    return out;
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
    ps->main.radius = 0.4f;
    ps->main.gravity = {0, -3, 0};
    ps->main.colorOverLife = {{0, Color::White()}, {0.7f, Color::White()}, {1, Color{1, 1, 1, 0}}};
    ps->main.sprite = "Art/Particles/star";
    ps->sprite = Resources::Load<Sprite>("Art/Particles/star");
    ps->sortingOrder = 20;
    ps->Stop(true);  // it started on being added, before it was set up
    return ps;
}
}  // namespace

TINYZOO_SCENE("Silhouette", SceneKind::Game) {
    Camera::CreateMain(rt, kCameraSize);
    play::PlayKit kit = play::AddPlayKit(rt, {});
    if (!kit.ok) return;

    SceneObject* canvas = rt.CreateObject("Canvas");
    canvas->AddComponent<ui::RectTransform>();
    canvas->AddComponent<ui::Canvas>()->sortingOrder = 0;
    SceneObject* room = Stretch(rt, "Room", canvas);
    auto* under = Stretch(rt, "UnderDesk", room)->AddComponent<ui::Image>();
    under->color = kUnderDesk;
    under->raycastTarget = false;
    auto* desk = Stretch(rt, "Desk", room)->AddComponent<ui::Image>();
    desk->color = kDesk;
    desk->raycastTarget = false;

    auto* manager = room->AddComponent<ShapesManager>();
    manager->party = kit.winManager;
    manager->background = desk;
    auto* album = Ui(rt, "Album", room, kAlbumSize, kAlbumAt)->AddComponent<ui::Image>();
    album->raycastTarget = false;
    manager->album = album;
    for (int q = 0; q < 4; ++q) {
        const float left = q % 2 ? 0.5f : 0, bottom = q < 2 ? 0.5f : 0;
        SceneObject* part = Ui(rt, "AlbumQuarter" + std::to_string(q), &album->object(), kAlbumSize * 0.5f,
                               {(left - 0.25f) * kAlbumSize.x, (bottom - 0.25f) * kAlbumSize.y});
        auto* raw = part->AddComponent<ui::RawImage>();
        raw->uvRect = {left, bottom, 0.5f, 0.5f};
        raw->raycastTarget = false;
        manager->albumQuarters.push_back(raw);
    }

    SceneObject* places = Stretch(rt, "Places", room);
    manager->spotsContainers.at(0).spotsA = Places(rt, "Start", places, kStart);
    manager->shapesSpots4 = Places(rt, "Four", places, kLayout4);
    manager->shapesSpots5 = Places(rt, "Five", places, kLayout5);
    manager->shapesSpots6 = Places(rt, "Six", places, kLayout6);
    manager->winSpots4 = Places(rt, "WinFour", places, kWin4);
    manager->winSpots5 = Places(rt, "WinFive", places, kWin5);
    manager->winSpots6 = Places(rt, "WinSix", places, kWin6);

    SceneObject* silhouettes = Stretch(rt, "Silhouettes", room);
    SceneObject* stickers = Stretch(rt, "Stickers", room);
    for (int k = 0; k < kPairs; ++k) {
        SceneObject* s = Ui(rt, "Silhouette" + std::to_string(k), silhouettes, kStickerSize, {0, 0});
        // Drawn where the placed sticker's picture lies: its rest height above the sticker's centre.
        s->GetComponent<ui::RectTransform>()->SetPivot({0.5f, 0.5f - Animal::kRestY / kStickerSize.y});
        auto* siluet = s->AddComponent<ui::Image>();
        siluet->color = kSilhouette;
        siluet->raycastTarget = false;
        s->SetActive(false);

        SceneObject* o = Ui(rt, "Sticker" + std::to_string(k), stickers, kStickerSize, {0, 0});
        auto* hit = o->AddComponent<ui::Image>();
        hit->color = Color{1, 1, 1, 0};  // the touch target; the picture draws the sticker
        auto* animal = o->AddComponent<Animal>();
        SceneObject* pic = Ui(rt, "Picture", o, kStickerSize, {0, Animal::kRestY});
        auto* img = pic->AddComponent<ui::Image>();
        img->raycastTarget = false;
        auto* shadow = pic->AddComponent<ui::Shadow>();
        shadow->effectColor = kShadowColour;
        shadow->effectDistance = {0, 0};
        animal->picture = pic;
        animal->myImage = img;
        animal->shadow = shadow;
        o->SetActive(false);
        manager->animals.push_back({animal, siluet});
    }
    manager->stars = BuildStars(rt);
}

}  // namespace games::silhouette
