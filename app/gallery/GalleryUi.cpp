// The Gallery's UI panel: a canvas over the camera's view with images (one keeping its aspect, one
// with a drop shadow that sways every frame), a scrolling raw image, texts in English, Russian and
// Chinese, a button that darkens while pressed and counts its taps, a row laid out by a horizontal
// layout group, and a touch target (a physics shape on a UI image) that lights while touched.
#include <cmath>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Shape2D.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchReactions.h"

namespace app {
namespace {
using namespace engine;
using namespace engine::ui;

// ---- layout (UI units; the canvas is 1080 tall) -----------------------------------------------
constexpr Vec2 kPanelSize{700, 900};
constexpr float kPanelInset = 30;  // from the right edge
constexpr float kTextWidth = 620;
constexpr float kScrollSpeed = 0.15f;  // picture widths per second
const Color kPanelColor{1, 1, 1, 0.95f};
const Color kLabelColor{0.20f, 0.29f, 0.42f, 1};
const Color kTargetIdle{0.62f, 0.80f, 0.93f, 1};
const Color kTargetLit{1.0f, 0.86f, 0.30f, 1};

class ScrollUv final : public Cloneable<ScrollUv> {
  protected:
    void OnFirstFrame() override { raw_ = object().GetComponent<RawImage>(); }
    void OnFrame() override {
        if (raw_) raw_->uvRect.x += kScrollSpeed * Time::deltaTime();
    }

  private:
    Ref<RawImage> raw_;
};

class SwayShadow final : public Cloneable<SwayShadow> {
  protected:
    void OnFirstFrame() override { shadow_ = object().GetComponent<Shadow>(); }
    void OnFrame() override {
        const float t = Time::time();
        if (shadow_) shadow_->effectDistance = {10 * std::sin(t * 1.7f), -8 - 6 * std::cos(t * 1.3f)};
    }

  private:
    Ref<Shadow> shadow_;
};

class TapCounter final : public Cloneable<TapCounter> {
  public:
    Ref<Text> label;
    Ref<SceneObject> bounce;
    void Count() {
        ++taps_;
        if (label) label->text = "Taps: " + std::to_string(taps_);
        if (bounce) tween::PunchScale(bounce->transform(), {0.15f, 0.15f, 0}, 0.35f, 6, 0.5f);
    }

  private:
    int taps_ = 0;
};

class LightOnTouch final : public Cloneable<LightOnTouch>, public TouchReactionHandler {
  public:
    Ref<Image> image;
    Ref<Text> label;
    void OnTouchDown() override { Light(true); }
    void OnTouchUp() override { Light(false); }

  private:
    void Light(bool on) {
        if (image) image->color = on ? kTargetLit : kTargetIdle;
        if (label) label->text = on ? "Lit!" : "Touch me";
    }
};

SceneObject* Ui(Runtime& rt, const std::string& name, SceneObject* parent, Vec2 size, Vec2 at) {
    SceneObject* o = CreateUiObject(rt, name, parent, size);
    o->GetComponent<RectTransform>()->SetAnchoredPosition(at);
    return o;
}

Text* Label(Runtime& rt, const std::string& name, SceneObject* parent, Vec2 at, const std::string& s,
            const std::string& font, int size, Vec2 box = {kTextWidth, 80}) {
    auto* t = Ui(rt, name, parent, box, at)->AddComponent<Text>();
    t->text = s;
    t->font = font;
    t->fontSize = size;
    t->color = kLabelColor;
    t->raycastTarget = false;
    return t;
}
}  // namespace

void BuildGalleryUi(Runtime& rt) {
    SceneObject* root = rt.CreateObject("UI Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->sortingOrder = 30;

    // The panel hangs on the right edge, so it stays in place on every screen shape.
    SceneObject* panel = Ui(rt, "Panel", root, kPanelSize, {-kPanelInset, 0});
    auto* prt = panel->GetComponent<RectTransform>();
    prt->SetAnchors({1, 0.5f}, {1, 0.5f});
    prt->SetPivot({1, 0.5f});
    auto* bg = panel->AddComponent<Image>();
    bg->color = kPanelColor;
    bg->raycastTarget = false;
    auto* bgShadow = panel->AddComponent<Shadow>();
    bgShadow->effectColor = {0.1f, 0.2f, 0.3f, 0.25f};
    bgShadow->effectDistance = {-8, -10};

    Label(rt, "English", panel, {0, 385}, "Hello, friends!", "Fonts/Andika", 58);
    Label(rt, "Russian", panel, {0, 315}, "Привет, друзья!", "Fonts/AndikaCyrillic", 54);
    Label(rt, "Chinese", panel, {0, 245}, "你好，朋友们！", "Fonts/WenQuanYiMicroHei", 54);

    // A band of stars that scrolls for ever: the UV rectangle runs past 1 and the texture repeats.
    SceneObject* band = Ui(rt, "Scrolling stars", panel, {620, 110}, {0, 140});
    auto* raw = band->AddComponent<RawImage>();
    raw->SetTexture("Art/Gallery/star");
    raw->uvRect = {0, 0, 5.6f, 1};
    raw->raycastTarget = false;
    band->AddComponent<ScrollUv>();

    // A row laid out by the group: left padding and spacing, in sibling order.
    SceneObject* row = Ui(rt, "Row", panel, {620, 130}, {0, 0});
    auto* rowBg = row->AddComponent<Image>();
    rowBg->color = {0.85f, 0.93f, 0.99f, 1};
    rowBg->raycastTarget = false;
    auto* layout = row->AddComponent<HorizontalLayoutGroup>();
    layout->SetPaddingLeft(24);
    layout->SetSpacing(30);
    const char* pictures[] = {"Art/Gallery/balloon", "Art/Gallery/sun", "Art/Gallery/flower",
                              "Art/Gallery/fish"};
    for (int i = 0; i < 4; ++i) {
        auto* img = CreateUiObject(rt, std::string("Row item ") + std::to_string(i), row, {110, 110})
                        ->AddComponent<Image>();
        img->SetSprite(pictures[i]);
        img->preserveAspect = true;
        img->raycastTarget = false;
    }
    // The last one sways its drop shadow every frame.
    SceneObject* fish = row->GetChild(3);
    fish->AddComponent<Shadow>()->effectColor = {0.1f, 0.2f, 0.4f, 0.35f};
    fish->AddComponent<SwayShadow>();

    // A button that darkens while pressed, bounces and counts its taps.
    SceneObject* button = Ui(rt, "Button", panel, {300, 98}, {-150, -150});
    button->GetComponent<Image>();
    auto* face = button->AddComponent<Image>();
    face->SetSprite("Art/Buttons/button_plain");
    auto* b = button->AddComponent<Button>();
    Text* taps = Label(rt, "Button label", button, {0, 4}, "Tap me", "Fonts/Andika", 44, {280, 90});
    taps->color = Color::White();
    auto* counter = button->AddComponent<TapCounter>();
    counter->label = taps;
    counter->bounce = button;
    b->onClick.AddPersistentListener(counter, &TapCounter::Count);

    // A touch target: a physics box on a UI image, lit while a finger is down on it.
    SceneObject* target = Ui(rt, "Touch target", panel, {240, 160}, {180, -150});
    auto* lamp = target->AddComponent<Image>();
    lamp->color = kTargetIdle;
    target->AddComponent<BoxShape2D>()->size = {240, 160};  // local units are UI units
    auto* light = target->AddComponent<LightOnTouch>();
    light->image = lamp;
    light->label = Label(rt, "Target label", target, {0, 0}, "Touch me", "Fonts/Andika", 40, {220, 80});

    // A picture keeping its aspect inside a wide box, and the caption under it.
    SceneObject* logo = Ui(rt, "Aspect picture", panel, {620, 140}, {0, -320});
    auto* logoImg = logo->AddComponent<Image>();
    logoImg->SetSprite("Art/Gallery/cloud");
    logoImg->preserveAspect = true;
    logoImg->raycastTarget = false;
    Label(rt, "Caption", panel, {0, -405}, "UI units: 1080 tall", "Fonts/Andika", 34);
}

}  // namespace app
