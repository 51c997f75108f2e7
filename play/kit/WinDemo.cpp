// "WinDemo": a stand-in game with one "win" button that runs the whole celebration, built with the
// play kit exactly as a game scene is.
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "menus/buttons/ButtonBase.h"
#include "menus/buttons/PanelsBuilder.h"
#include "play/kit/PlayKit.h"
#include "play/win/WinManager.h"

namespace play {
using namespace engine;

namespace {
// ---- layout (world units for the camera, UI units for the stage) -------------------------------
constexpr float kCameraSize = 5;
constexpr Vec2 kWinButtonSize{520, 170};
constexpr int kWinLabelSize = 72;
constexpr Color kSky{0.86f, 0.93f, 0.97f, 1};
}  // namespace

TINYZOO_SCENE("WinDemo") {
    auto* camera = Camera::CreateMain(rt, kCameraSize);
    camera->background = kSky;

    SceneObject* stage = rt.CreateObject("Stage");
    stage->AddComponent<ui::RectTransform>();
    stage->AddComponent<ui::Canvas>();
    SceneObject* back = ui::CreateUiObject(rt, "Background", stage);
    auto* br = back->GetComponent<ui::RectTransform>();
    br->SetAnchors({0, 0}, {1, 1});
    br->SetSizeDelta({0, 0});
    auto* bg = back->AddComponent<ui::RawImage>();
    bg->SetTexture("Art/Menu/background");
    bg->uvRect = {0, 0, 0.5f, 1};
    bg->raycastTarget = false;

    PlayKit kit = AddPlayKit(rt, {});
    if (!kit.ok) return;

    // The one control of the demo: in the HUD, so it hides with the win like a game's controls.
    auto* feedback = menus::MakeButton<menus::ButtonBase>(rt, "WinButton", kit.hud,
                                                          "Art/Buttons/button_plain", kWinButtonSize, {0, 0});
    SceneObject* win = &feedback->object();
    win->GetComponent<ui::Button>()->onClick.AddPersistentListener(kit.winManager, &WinManager::Win);
    SceneObject* label = ui::CreateUiObject(rt, "Label", win, kWinButtonSize);
    auto* text = label->AddComponent<ui::Text>();
    text->text = "win";
    text->fontSize = kWinLabelSize;
    text->color = Color::White();
    text->raycastTarget = false;
}

}  // namespace play
