#pragma once
// Builds the settings button, the parents' gate, the settings panel and the general panel (the
// parents' information page) under a UI canvas, laid out and wired as an editor would:
//   settings button -> gate; gate's right answer -> settings panel;
//   parents button on the settings panel -> general panel in its place.
// The main menu and the PanelsDemo scene both use it.
#include <string>

#include "core/audio/AudioPaths.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace menus {

class ButtonBase;
class ParentControlMenu;
class PopupMenu;
class PopupSettings;

struct PanelSet {
    engine::SceneObject* canvas = nullptr;
    engine::ui::RectTransform* screen = nullptr;  // the full-screen reference area (sizeBack)
    engine::ui::Button* settingsButton = nullptr;
    ParentControlMenu* gate = nullptr;
    PopupSettings* settings = nullptr;
    PopupMenu* parents = nullptr;  // the general panel
};

// A camera-mode canvas of the 1920 x 1080 reference.
engine::SceneObject* MakeCanvas(engine::Runtime& rt, const char* name);
// A round picture button: image, press feedback and click sound (a B, a ButtonBase), UI button.
template <class B>
B* MakeButton(engine::Runtime& rt, const char* name, engine::SceneObject* parent, const char* sprite,
              engine::Vec2 size, engine::Vec2 position) {
    engine::SceneObject* o = engine::ui::CreateUiObject(rt, name, parent, size);
    o->GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition(position);
    auto* img = o->AddComponent<engine::ui::Image>();
    img->SetSprite(sprite);
    img->preserveAspect = true;
    auto* b = o->AddComponent<B>();
    b->audioButton = engine::LoadSound(std::string(audiopaths::ButtonClick));
    o->AddComponent<engine::ui::Button>();
    return b;
}

PanelSet BuildPanels(engine::Runtime& rt, engine::SceneObject* canvas);

}  // namespace menus
