// "OrderSize": four cards of one animal in a row by size, bottoms level, over the upper half of the
// screen; their four scatter places lie in a row across the lower half, far from every card's
// place and spaced wider than the largest card, so no card hides another.
#include <algorithm>
#include <string>

#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/Shape2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "games/puzzles/order_size/OrdenablePiece.h"
#include "games/puzzles/order_size/OrderSizeManager.h"
#include "play/kit/PlayKit.h"
#include "play/win/WinManager.h"

namespace games::order_size {
using namespace engine;

namespace {
// ---- layout: world units, camera of half-height 5 -------------------------------------------
constexpr float kCameraSize = 5;
constexpr const char* kFolder = "Art/Vaved/Puzzle/";
constexpr float kSizes[] = {1.5f, 2.0f, 2.5f, 3.0f};  // card edges, smallest first
constexpr float kCardGap = 0.5f;
constexpr float kRowY = 0.6f;  // the cards' bottom line; at the win their centres meet on it
constexpr float kSpotY = -2.7f;
constexpr float kSpotX[] = {-4.8f, -1.6f, 1.6f, 4.8f};  // 3.2 apart: wider than the largest card
constexpr Color kShadow{0.17f, 0.2f, 0.32f, 0.22f};

SpriteRenderer* AddSprite(SceneObject* o, const std::string& path, Vec2 size, int order,
                          Color c = Color::White()) {
    auto* r = o->AddComponent<SpriteRenderer>();
    if (!path.empty()) r->SetSprite(path);
    r->size = size;
    r->sortingOrder = order;
    r->color = c;
    return r;
}

ParticleSystem* BuildSparkle(SceneObject* o, float size) {
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->main.loop = false;
    ps->main.playOnEnable = false;
    ps->main.duration = 0.2f;
    ps->main.rate = 0;
    ps->main.bursts = {{0, 24}};
    ps->main.lifetime = {0.6f, 1.1f};
    ps->main.speed = {2, 4.5f};
    ps->main.size = {0.2f, 0.45f};
    ps->main.angularVelocity = {-200, 200};
    ps->main.spread = 180;
    ps->main.radius = size * 0.45f;
    ps->main.gravity = {0, -2, 0};
    ps->main.colorOverLife = {{0, Color::White()}, {0.7f, Color::White()}, {1, Color{1, 1, 1, 0}}};
    ps->main.sprite = "Art/Particles/sparkle";
    ps->sprite = Resources::Load<Sprite>("Art/Particles/sparkle");
    ps->sortingOrder = 20;
    return ps;
}
}  // namespace

TINYZOO_SCENE("OrderSize", SceneKind::Game) {
    auto* camera = Camera::CreateMain(rt, kCameraSize);
    const float bgWidth = 2 * kCameraSize * std::max(camera->aspect(), 16.0f / 9.0f) * 1.02f;
    AddSprite(rt.CreateObject("Background"), std::string(kFolder) + "background", {bgWidth, bgWidth * 9 / 16},
              -30);

    play::PlayKit kit = play::AddPlayKit(rt, {});
    if (!kit.ok) return;

    auto* manager = rt.CreateObject("OrderSizeManager")->AddComponent<OrderSizeManager>();
    manager->resourcesPath = kFolder;
    manager->party = kit.winManager;

    // The places: soft shadows of the cards, so a child sees where each goes.
    float width = -kCardGap;
    for (float s : kSizes) width += s + kCardGap;
    SceneObject* row = rt.CreateObject("Row");
    row->transform().SetPosition({0, kRowY, 0});
    SceneObject* places = rt.CreateObject("Places");
    places->transform().SetPosition({0, kRowY, 0});
    float x = -width / 2;
    int k = 0;
    for (float s : kSizes) {
        const Vec3 local{x + s / 2, s / 2, 0};
        x += s + kCardGap;
        SceneObject* place = rt.CreateObject("Place" + std::to_string(k), places);
        place->transform().SetLocalPosition(local);
        AddSprite(place, "Art/Vaved/Puzzle/piece_card", Vec2(s * 1.04f), -12, kShadow);

        SceneObject* card = rt.CreateObject("Card" + std::to_string(k), row);
        card->transform().SetLocalPosition(local);
        auto* hit = card->AddComponent<BoxShape2D>();
        hit->size = Vec2(s);
        hit->trigger = true;
        auto* piece = card->AddComponent<OrdenablePiece>();
        piece->place = place;
        piece->backgroundImage = AddSprite(rt.CreateObject("Frame", card), "", Vec2(s), 0);
        piece->characterImage = AddSprite(rt.CreateObject("Character", card), "", Vec2(s), 0);
        SceneObject* sparkle = rt.CreateObject("Sparkle" + std::to_string(k));
        piece->myParticles = BuildSparkle(sparkle, s);
        manager->piecesToUse.push_back(piece);
        ++k;
    }

    SceneObject* spots = rt.CreateObject("Spots");
    int n = 0;
    for (float sx : kSpotX) {
        SceneObject* s = rt.CreateObject("Spot" + std::to_string(n++), spots);
        s->transform().SetPosition({sx, kSpotY, 0});
        manager->spots.push_back(s);
    }
}

}  // namespace games::order_size
