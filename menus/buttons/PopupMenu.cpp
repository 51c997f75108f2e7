/*
 * Slides a panel between its authored place and a hidden one below the reference area while a
 * dimmer fades with it. isShowing changes as soon as a request is accepted, and isAnimating stays
 * set until the tween ends; ShowMenu and HideMenu check both before they act, so a new animation
 * can't begin over one that runs. HideInmediatly bypasses this and settles both flags at once.
 */
#include "menus/buttons/PopupMenu.h"

#include "core/localization/LanguageManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTween.h"

namespace menus {
using engine::Ease;
namespace tween = engine::tween;

float PopupMenu::HiddenY() const {
    const float bottom = sizeBack ? sizeBack->rect().yMin() : -540.0f;
    const float height = myRect ? myRect->rect().height : 0.0f;
    // With a bottom of -540 and a height of 600 this gives -940, which leaves the top edge 100
    // below the area.
    return bottom - 0.5f * height - 100;
}

void PopupMenu::OnFirstFrame() {
    showPosition = transform().localPosition();
    myRect = object().GetComponent<engine::ui::RectTransform>();
    engine::Vec3 p = showPosition;
    p.y = HiddenY();
    transform().SetLocalPosition(p);
}

void PopupMenu::OnFrame() {
    if (isShowing && !isAnimating && engine::Input::BackPressed()) HideMenu(true);
}

void PopupMenu::TextToShow(const std::string& text) {
    if (myText.empty() || !myText[0]) return;
    myText[0]->font = core::LanguageManager::GetFont();
    myText[0]->SetText(text);
}

void PopupMenu::ShowMenu() {
    if (isShowing || isAnimating) return;
    isShowing = true;
    isAnimating = true;
    OnMenuOpen.Invoke();
    tween::Kill(transform());
    auto move = tween::MoveLocalY(transform(), showPosition.y, kShowSeconds).SetEase(Ease::OutBack);
    if (auto* bg = background.Get()) {
        tween::Kill(*bg);
        bg->SetEnabled(true);
        engine::ui::FadeAlpha(bg, kBackgroundAlpha, kShowSeconds).OnComplete([this] { isAnimating = false; });
    } else {
        // Without a dimmer the move ends the animation, or the panel would ignore every request.
        move.OnComplete([this] { isAnimating = false; });
    }
}

void PopupMenu::HideMenu(bool activeMainMenu) {
    if (!isShowing || isAnimating) return;
    PopupMenu* back = backTo.Get();
    // Settled before anything changes: if the other panel could not take the request, its ShowMenu
    // would drop it, and neither a panel nor the close event would give the menu back.
    const bool toPanel = activeMainMenu && back && !back->isShowing && !back->isAnimating;
    isShowing = false;
    isAnimating = true;
    if (activeMainMenu && !toPanel) OnMenuClose.Invoke();
    tween::Kill(transform());
    auto move = tween::MoveLocalY(transform(), HiddenY(), kHideSeconds).SetEase(Ease::InBack);
    if (auto* bg = background.Get()) {
        tween::Kill(*bg);
        engine::ui::FadeAlpha(bg, 0, kHideSeconds).OnComplete([this] {
            if (background) background->SetEnabled(false);
            isAnimating = false;
        });
    } else {
        move.OnComplete([this] { isAnimating = false; });
    }
    if (toPanel) back->ShowMenu();
}

void PopupMenu::HideInmediatly() {
    isShowing = false;
    // The tweens that would clear this when they end are killed here, so it is cleared by hand;
    // left set, it would make later requests be dropped.
    isAnimating = false;
    tween::Kill(transform());
    engine::Vec3 p = transform().localPosition();
    p.y = HiddenY();
    transform().SetLocalPosition(p);
    if (auto* bg = background.Get()) {
        tween::Kill(*bg);
        bg->SetAlpha(0);
        // An invisible full-screen dimmer would still take every touch: it goes away too.
        bg->SetEnabled(false);
    }
}

}  // namespace menus
