// "Puzzle": the jigsaw scene, built as an editor would lay it out. The picture is cut in 3 x 2
// pieces by masks; the pieces sit assembled on a board in the middle, and the scatter places lie on
// both sides of it: two columns a side where the screen is wide enough (eight places), one column a
// side on squarer screens (seven), always clear of the back button's corner.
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
#include "games/puzzles/jigsaw/Piece.h"
#include "games/puzzles/jigsaw/PuzzleManager.h"
#include "play/kit/PlayKit.h"
#include "play/screen/Backdrop.h"
#include "play/win/WinManager.h"

namespace games::jigsaw {
using namespace engine;

namespace {
// ---- layout: world units unless named in picture pixels --------------------------------------
constexpr float kCameraSize = 5;
constexpr const char* kFolder = "Art/Vaved/Jigsaw/";
constexpr int kCols = 3, kRows = 2;       // the cut of the art's piece masks
constexpr Vec2 kPicturePx{1200, 900};     // picture size in its own pixels
constexpr Vec2 kMaskPx{620, 670};         // piece mask canvas: cell + knob room
constexpr Vec2 kBoardPx{1300, 1010};      // the tray art around the picture
constexpr Vec2 kBoardBedOffsetPx{-4, 9};  // the tray's bed centre from its canvas centre (y up)
constexpr float kWorldPerPx = 0.005f;     // picture 6 x 4.5 world units, pieces 2 x 2.25
constexpr Vec3 kBoardCentre{0, -0.25f, 0};
constexpr float kShadowX = 7, kShadowY = -9;  // picture pixels, under each piece
constexpr Color kShadowColour{0.17f, 0.2f, 0.32f, 0.28f};
constexpr float kGuideAlpha = 0.3f;  // the picture shown faint on the board
// Scatter places, from the board's edge (wide screens) or in the middle of the room beside it.
constexpr float kTwoColumnRoom = 5.2f;  // side room that holds two columns of pieces
// The outer gap keeps a piece's knobs (half its mask canvas: 1.55) inside the screen edge.
constexpr float kInnerGap = 1.45f, kOuterGap = 1.7f;
constexpr float kWideLeftInnerY[] = {2.3f, -1.1f}, kWideLeftOuterY[] = {0.9f, -2.7f};
constexpr float kWideRightInnerY[] = {2.6f, -1.0f}, kWideRightOuterY[] = {1.0f, -2.6f};
constexpr float kNarrowLeftY[] = {1.7f, -0.6f, -2.9f};  // lower on the left: the back button is top-left
constexpr float kNarrowRightY[] = {3.35f, 1.12f, -1.12f, -3.35f};
constexpr float kPieceZ = 0;

SpriteRenderer* AddSprite(SceneObject* o, const std::string& path, Vec2 size, int order,
                          Color c = Color::White()) {
    auto* r = o->AddComponent<SpriteRenderer>();
    r->SetSprite(path);
    r->size = size;
    r->sortingOrder = order;
    r->color = c;
    return r;
}

void BuildParticles(SceneObject* o) {
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->main.loop = false;
    ps->main.playOnEnable = false;
    ps->main.duration = 0.2f;
    ps->main.rate = 0;
    ps->main.bursts = {{0, 50}};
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

TINYZOO_SCENE("Puzzle", SceneKind::Game) {
    auto* camera = Camera::CreateMain(rt, kCameraSize);
    const float halfWidth = kCameraSize * camera->aspect();
    // Each piece keeps its own cut of the whole picture: cut at the size it is drawn on this
    // screen (lifted), not finer, or six cuts take tens of megabytes.
    const float pxPerUnit = static_cast<float>(Screen::Height()) / (2 * kCameraSize);
    const int cutPx = std::clamp(
        static_cast<int>(std::ceil(kPicturePx.x * kWorldPerPx * (1 + Piece::kLift) * pxPerUnit)), 256, 1024);

    // The playroom behind everything, covering any screen shape.
    play::AddBackdrop(*rt.CreateObject("Background"), std::string(kFolder) + "background", *camera);

    play::PlayKit kit = play::AddPlayKit(rt, {});
    if (!kit.ok) return;

    SceneObject* managerObj = rt.CreateObject("PuzzleManager");
    auto* manager = managerObj->AddComponent<PuzzleManager>();
    manager->folderPath = kFolder;
    manager->winMan = kit.winManager;

    // The tray and, on it, everything in picture pixels.
    SceneObject* tray = rt.CreateObject("Board");
    tray->transform().SetPosition(
        kBoardCentre + Vec3(kBoardBedOffsetPx.x * -kWorldPerPx, -kBoardBedOffsetPx.y * kWorldPerPx, 0));
    AddSprite(tray, std::string(kFolder) + "board", kBoardPx * kWorldPerPx, -20);

    SceneObject* board = rt.CreateObject("Pieces");
    board->transform().SetPosition(kBoardCentre);
    board->transform().SetLocalScale({kWorldPerPx, kWorldPerPx, 1});

    SceneObject* guide = rt.CreateObject("Guide", board);
    manager->myImage = AddSprite(guide, "", kPicturePx, -10, Color{1, 1, 1, kGuideAlpha});

    const Vec2 cell{kPicturePx.x / kCols, kPicturePx.y / kRows};
    for (int k = 0; k < kCols * kRows; ++k) {
        const int c = k % kCols, r = k / kCols;
        // cell centre from the picture's centre, y up (row 0 is the top row)
        const Vec3 home{(c + 0.5f) * cell.x - kPicturePx.x / 2, kPicturePx.y / 2 - (r + 0.5f) * cell.y,
                        kPieceZ};
        SceneObject* pieceObj = rt.CreateObject("Piece" + std::to_string(k), board);
        pieceObj->transform().SetLocalPosition(home);
        auto* hit = pieceObj->AddComponent<BoxShape2D>();
        hit->size = cell;
        hit->trigger = true;
        auto* piece = pieceObj->AddComponent<Piece>();

        const std::string shape = std::string(kFolder) + "piece_mask_" + std::to_string(k);
        SceneObject* shadow = rt.CreateObject("Shadow", pieceObj);
        shadow->transform().SetLocalPosition({kShadowX, kShadowY, 0});
        AddSprite(shadow, shape, kMaskPx, 0, kShadowColour);
        piece->shadow = shadow;

        SceneObject* maskObj = rt.CreateObject("Mask", pieceObj);
        auto* mask = maskObj->AddComponent<SpriteMask>();
        mask->SetSprite(shape);
        mask->size = kMaskPx;

        SceneObject* picture = rt.CreateObject("Picture", pieceObj);
        picture->transform().SetLocalPosition({-home.x, -home.y, 0});
        piece->myImage = AddSprite(picture, "", kPicturePx, 0);
        auto* cut = picture->AddComponent<MaskedSprite>();
        cut->masks = {mask};
        cut->maxRaster = cutPx;

        AddSprite(rt.CreateObject("Edge", pieceObj), std::string(kFolder) + "piece_edge_" + std::to_string(k),
                  kMaskPx, 0);
        manager->myPieces.push_back(piece);
    }

    SceneObject* end = rt.CreateObject("EndPicture", board);
    manager->back = AddSprite(end, "", kPicturePx, 0, Color{1, 1, 1, 0});
    manager->_backTransform = end;

    SceneObject* spots = rt.CreateObject("Spots");
    const float boardHalf = kBoardPx.x * kWorldPerPx / 2;
    const float room = halfWidth - boardHalf;
    int n = 0;
    auto spot = [&](float x, float y) {
        SceneObject* s = rt.CreateObject("Spot" + std::to_string(n++), spots);
        s->transform().SetPosition({kBoardCentre.x + x, y, kPieceZ});
        manager->spots.push_back(s);
    };
    if (room >= kTwoColumnRoom) {
        const float inner = boardHalf + kInnerGap, outer = halfWidth - kOuterGap;
        for (float y : kWideLeftInnerY) spot(-inner, y);
        for (float y : kWideLeftOuterY) spot(-outer, y);
        for (float y : kWideRightInnerY) spot(inner, y);
        for (float y : kWideRightOuterY) spot(outer, y);
    } else {
        const float side = boardHalf + room / 2;
        for (float y : kNarrowLeftY) spot(-side, y);
        for (float y : kNarrowRightY) spot(side, y);
    }

    SceneObject* fx = rt.CreateObject("Particles");
    fx->transform().SetPosition(kBoardCentre);
    BuildParticles(fx);
    manager->particles = fx->GetComponent<ParticleSystem>();
    manager->PreparePicture();
}

}  // namespace games::jigsaw
