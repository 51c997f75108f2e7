// "PiecesAnimal": the animal pieces scene, built as an editor would lay it out. The animal stands
// assembled on its backdrop in a tray in the middle, cut by masks in 2 x 2 pieces; the four scatter
// places sit two a side, clear of the tray's homes and of the back button's corner.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/SpriteMask.h"
#include "engine/physics/Shape2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/window/Screen.h"
#include "games/puzzles/pieces_animal/PieceAnimal.h"
#include "games/puzzles/pieces_animal/PiecesAnimalManager.h"
#include "play/kit/PlayKit.h"
#include "play/win/WinManager.h"

namespace games::pieces_animal {
using namespace engine;

namespace {
// ---- layout: world units unless named in picture pixels --------------------------------------
constexpr float kCameraSize = 5;
constexpr const char* kFolder = "Art/Vaved/Puzzle/";
constexpr int kCols = 2, kRows = 2;      // the cut of the art's piece masks
constexpr float kPicturePx = 1000;       // picture and backdrop: square, in their own pixels
constexpr float kMaskPx = 740;           // piece mask canvas: cell + knob room
constexpr Vec2 kTrayPx{1092, 1102};      // the tray art around the backdrop
constexpr Vec2 kTrayBedOffsetPx{-4, 9};  // the backdrop's centre from the tray canvas centre (y up)
constexpr float kWorldPerPx = 0.0064f;   // picture 6.4 x 6.4 world units, cells 3.2
constexpr Vec3 kBoardCentre{0, -0.2f, 0};
constexpr float kSnapDistance = 1.0f;          // generous for small fingers; cells are 3.2 across
constexpr float kPieceRoom = 1.9f;             // a loose piece's half width with its knobs
constexpr float kWideSpotX = 5.6f;             // spot columns on wide screens
constexpr float kLeftSpotY[] = {1.4f, -2.1f};  // lower on the left: the back button is top-left
constexpr float kRightSpotY[] = {1.75f, -1.75f};
constexpr Color kBacking{1, 1, 1, 0.45f};  // the pale card under a loose piece

SpriteRenderer* AddSprite(SceneObject* o, const std::string& path, Vec2 size, int order,
                          Color c = Color::White()) {
    auto* r = o->AddComponent<SpriteRenderer>();
    if (!path.empty()) r->SetSprite(path);
    r->size = size;
    r->sortingOrder = order;
    r->color = c;
    return r;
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

TINYZOO_SCENE("PiecesAnimal") {
    auto* camera = Camera::CreateMain(rt, kCameraSize);
    const float halfWidth = kCameraSize * camera->aspect();
    const float pxPerUnit = static_cast<float>(Screen::Height()) / (2 * kCameraSize);
    const int cutPx =
        std::clamp(static_cast<int>(std::ceil(kPicturePx * kWorldPerPx * pxPerUnit)), 256, 1024);

    const float bgWidth = 2 * kCameraSize * std::max(camera->aspect(), 16.0f / 9.0f) * 1.02f;
    AddSprite(rt.CreateObject("Background"), std::string(kFolder) + "background", {bgWidth, bgWidth * 9 / 16},
              -30);

    play::PlayKit kit = play::AddPlayKit(rt, {});
    if (!kit.ok) return;

    SceneObject* managerObj = rt.CreateObject("PiecesAnimalManager");
    auto* manager = managerObj->AddComponent<PiecesAnimalManager>();
    manager->resourcesPath = kFolder;
    manager->winManager = kit.winManager;

    SceneObject* tray = rt.CreateObject("Tray");
    tray->transform().SetPosition(
        kBoardCentre + Vec3(kTrayBedOffsetPx.x * -kWorldPerPx, -kTrayBedOffsetPx.y * kWorldPerPx, 0));
    AddSprite(tray, std::string(kFolder) + "board", kTrayPx * kWorldPerPx, -20);

    SceneObject* backdrop = rt.CreateObject("BackgroundPuzzle");
    backdrop->transform().SetPosition(kBoardCentre);
    manager->backgroundPuzzle = AddSprite(backdrop, "", Vec2(kPicturePx * kWorldPerPx), -15);

    SceneObject* board = rt.CreateObject("Pieces");
    board->transform().SetPosition(kBoardCentre);
    board->transform().SetLocalScale({kWorldPerPx, kWorldPerPx, 1});

    const float cell = kPicturePx / kCols;
    for (int k = 0; k < kCols * kRows; ++k) {
        const int c = k % kCols, r = k / kCols;
        const Vec3 home{(c + 0.5f) * cell - kPicturePx / 2, kPicturePx / 2 - (r + 0.5f) * cell, 0};
        SceneObject* pieceObj = rt.CreateObject("Piece" + std::to_string(k), board);
        pieceObj->transform().SetLocalPosition(home);
        auto* hit = pieceObj->AddComponent<BoxShape2D>();
        hit->size = Vec2(cell);
        hit->trigger = true;
        auto* piece = pieceObj->AddComponent<PieceAnimal>();
        piece->_distanceToSnap = kSnapDistance;

        const std::string shape = std::string(kFolder) + "piece_mask_" + std::to_string(k);
        SceneObject* backing = rt.CreateObject("Backing", pieceObj);
        AddSprite(backing, shape, Vec2(kMaskPx), 0, kBacking);
        backing->SetActive(false);
        piece->backing = backing;

        SceneObject* maskObj = rt.CreateObject("Mask", pieceObj);
        auto* mask = maskObj->AddComponent<SpriteMask>();
        mask->SetSprite(shape);
        mask->size = Vec2(kMaskPx);

        SceneObject* picture = rt.CreateObject("Picture", pieceObj);
        picture->transform().SetLocalPosition({-home.x, -home.y, 0});
        piece->image = AddSprite(picture, "", Vec2(kPicturePx), 0);
        auto* cut = picture->AddComponent<MaskedSprite>();
        cut->masks = {mask};
        cut->maxRaster = cutPx;

        AddSprite(rt.CreateObject("Edge", pieceObj), std::string(kFolder) + "piece_edge_" + std::to_string(k),
                  Vec2(kMaskPx), 0);
        manager->pieces.push_back(piece);
    }

    SceneObject* spots = rt.CreateObject("Spots");
    const float spotX = std::min(kWideSpotX, halfWidth - kPieceRoom);
    int n = 0;
    auto spot = [&](float x, float y) {
        SceneObject* s = rt.CreateObject("Spot" + std::to_string(n++), spots);
        s->transform().SetPosition({kBoardCentre.x + x, kBoardCentre.y + y, 0});
        manager->spots.push_back(s);
    };
    for (float y : kLeftSpotY) spot(-spotX, y);
    for (float y : kRightSpotY) spot(spotX, y);

    SceneObject* stars = rt.CreateObject("Stars");
    stars->transform().SetPosition(kBoardCentre);
    BuildStars(stars);
    stars->SetActive(false);
    manager->starsParticles = stars;
    manager->PreparePicture();
}

}  // namespace games::pieces_animal
