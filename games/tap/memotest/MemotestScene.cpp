// "Memotest": the memory game scene. Twenty cards wait inactive, face down; the manager takes the
// level's share of them. The six grid sizes grow from 2 x 2 to 5 x 4 (all even, at most 20); the
// level buttons show each grid as a little tile, in a row at the top.
#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "core/audio/AudioPaths.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/effects/Mesh.h"
#include "engine/physics/Shape2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "games/tap/memotest/Card.h"
#include "games/tap/memotest/CardsManager.h"
#include "games/tap/memotest/MemotestButton.h"
#include "play/kit/PlayKit.h"
#include "play/screen/Backdrop.h"

namespace games::memotest {
using namespace engine;

namespace {
// ---- layout: world units for the cards, UI units (1920 x 1080) for the buttons ---------------
constexpr float kCameraSize = 6.4f;  // room above the tallest grids for the level buttons
constexpr int kCardCount = 20;
constexpr float kCardSize = 8.5f;     // mesh units; shown at scale 0.3: 2.55 world units, 3 apart
constexpr float kStartScale = 0.01f;  // grown to 0.3 when shown; not zero, so the touch shape keeps a size
constexpr const char* kFolder = "Art/Zedezize/Memotest/";
// columns x rows per level; the largest fits every screen shape at the manager's scales
const cardNums kLevels[CardsManager::kLevels] = {{2, 2}, {3, 2}, {4, 2}, {4, 3}, {6, 3}, {5, 4}};
constexpr Vec2 kLevelButtonSize{130, 130};
constexpr float kLevelButtonGap = 22;
constexpr float kLevelButtonTop = -86;      // below the top edge
constexpr float kCurrentLevelScale = 1.2f;  // the button of the level being played stands out
constexpr float kCanvasZ = 0;

// A card mesh whose face looks at the camera when turned to the face-up rotation.
std::shared_ptr<Mesh> CardMesh() {
    auto mesh = Mesh::Card({kCardSize, kCardSize});
    const Quat undo = glm::inverse(EulerToQuat(Card::kFaceUp));
    for (Vec3& v : mesh->vertices) v = undo * v;
    return mesh;
}
}  // namespace

TINYZOO_SCENE("Memotest", SceneKind::Game) {
    auto* camera = Camera::CreateMain(rt, kCameraSize);

    SceneObject* canvas = rt.CreateObject("Table");
    canvas->transform().SetPosition({0, 0, kCanvasZ});
    play::AddBackdrop(*canvas, std::string(kFolder) + "background", *camera);

    play::PlayKit kit = play::AddPlayKit(rt, {});
    if (!kit.ok) return;

    SceneObject* managerObj = rt.CreateObject("CardsManager");
    auto* manager = managerObj->AddComponent<CardsManager>();
    manager->myCanvas = canvas;
    manager->party = kit.winManager;
    manager->maxNumCards.assign(std::begin(kLevels), std::end(kLevels));

    auto mesh = CardMesh();
    const std::string backPath = std::string(kFolder) + "card_back";
    SceneObject* deck = rt.CreateObject("Cards");
    for (int k = 0; k < kCardCount; ++k) {
        SceneObject* cardObj = rt.CreateObject("Card" + std::to_string(k), deck);
        cardObj->transform().SetLocalScale({kStartScale, kStartScale, kStartScale});
        auto* hit = cardObj->AddComponent<BoxShape2D>();
        hit->size = {kCardSize, kCardSize};
        hit->trigger = true;
        auto* card = cardObj->AddComponent<Card>();
        SceneObject* model = rt.CreateObject("Model", cardObj);
        model->transform().SetEulerAngles(Card::kFaceDown);
        auto* mr = model->AddComponent<MeshRenderer>();
        mr->mesh = mesh;
        mr->cullBackFaces = true;
        mr->materials.resize(2);
        mr->SetMaterial(0, backPath);
        mr->SetMaterial(1, backPath);
        card->myRenderer = mr;
        cardObj->SetActive(false);
        manager->cards.push_back(cardObj);
    }

    // Level buttons, centred in a row at the top of the HUD (hidden with it on the win).
    const float rowWidth =
        CardsManager::kLevels * kLevelButtonSize.x + (CardsManager::kLevels - 1) * kLevelButtonGap;
    for (int k = 0; k < CardsManager::kLevels; ++k) {
        SceneObject* b = ui::CreateUiObject(rt, "Level" + std::to_string(k), kit.hud, kLevelButtonSize);
        auto* rect = b->GetComponent<ui::RectTransform>();
        rect->SetAnchorsToPoint({0.5f, 1});
        rect->SetAnchoredPosition(
            {-rowWidth / 2 + kLevelButtonSize.x / 2 + k * (kLevelButtonSize.x + kLevelButtonGap),
             kLevelButtonTop});
        b->AddComponent<ui::Image>()->SetSprite(std::string(kFolder) + "level_" + std::to_string(k));
        if (k == std::min(CardsManager::indexNum, CardsManager::kLevels - 1))
            b->transform().SetLocalScale({kCurrentLevelScale, kCurrentLevelScale, 1});
        auto* level = b->AddComponent<MemotestButton>();
        auto* button = b->AddComponent<ui::Button>();
        level->thisButton = button;
        level->audioButton = LoadSound(std::string(audiopaths::ButtonClick));
        level->cardsManna = manager;
        level->SetLevel(k);
    }
}

}  // namespace games::memotest
