// The Gallery's language corner: a button that moves to the next language and texts that redraw
// in the current language and its font.
#include "core/localization/LanguageManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace app {
namespace {
using namespace engine;
using namespace engine::ui;
using core::LanguageManager;

// Anchored y grows upwards, so -40 puts the button 40 units below the top edge.
constexpr Vec2 kCornerAt{40, -40};  // from the top-left corner
constexpr float kButtonSize = 150;
constexpr Vec2 kTextSize{560, 150};
constexpr int kFontSize = 44;

// Next only changes the language. The redraw comes back through onChangeLanguage, so a change made
// elsewhere refreshes the label as well.
class LanguageCorner final : public Component {
  public:
    Ref<Text> label;
    void Next() { LanguageManager::ChangeLanguage(); }
    void Redraw() {
        if (!label) return;
        label->font = LanguageManager::GetFont();
        label->text = LanguageManager::Trad("language_button") + "\n" + LanguageManager::Trad("settings");
    }

  protected:
    void OnFirstFrame() override {
        // The event reports only later changes, so the first text is drawn here. By now
        // BuildGalleryLanguage has set the label.
        Redraw();
        LanguageManager::onChangeLanguage.Add(this, &LanguageCorner::Redraw);
    }
    // The event is static and outlives this component. Without the removal it would call Redraw on
    // a destroyed object.
    void OnDestroyed() override { LanguageManager::onChangeLanguage.Remove(this, &LanguageCorner::Redraw); }
};
}  // namespace

void BuildGalleryLanguage(Runtime& rt) {
    SceneObject* root = rt.CreateObject("Language Canvas");
    root->AddComponent<RectTransform>();
    // One above the Gallery's UI canvas, which sorts at 30.
    root->AddComponent<Canvas>()->sortingOrder = 31;

    SceneObject* button = CreateUiObject(rt, "Language Button", root, {kButtonSize, kButtonSize});
    auto* brt = button->GetComponent<RectTransform>();
    brt->SetAnchors({0, 1}, {0, 1});
    brt->SetPivot({0, 1});
    brt->SetAnchoredPosition(kCornerAt);
    button->AddComponent<Image>()->SetSprite("Art/Buttons/language");
    auto* corner = button->AddComponent<LanguageCorner>();
    button->AddComponent<Button>()->onClick.AddPersistentListener(corner, &LanguageCorner::Next);

    SceneObject* textObj = CreateUiObject(rt, "Language Text", button, kTextSize);
    auto* trt = textObj->GetComponent<RectTransform>();
    // The text is a child of the button and hangs on its right edge, so it moves with it. Its left
    // side starts at 40 + 150 + 20 = 210 units from the screen's left.
    trt->SetAnchors({1, 0.5f}, {1, 0.5f});
    trt->SetPivot({0, 0.5f});
    trt->SetAnchoredPosition({20, 0});
    auto* t = textObj->AddComponent<Text>();
    t->fontSize = kFontSize;
    t->alignment = TextAnchor::MiddleLeft;
    t->color = {0.20f, 0.25f, 0.40f, 1};
    t->raycastTarget = false;
    corner->label = t;
}

}  // namespace app
