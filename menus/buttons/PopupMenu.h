#pragma once
// A panel that slides in from below over a dimmed background. Requests made while it moves are
// dropped, not queued; the back key hides a shown panel.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace menus {

class PopupMenu : public engine::Cloneable<PopupMenu> {
  public:
    static constexpr float kShowSeconds = 0.8f;
    static constexpr float kHideSeconds = 0.5f;
    static constexpr float kBackgroundAlpha = 0.85f;

    engine::Ref<engine::ui::RectTransform> sizeBack;
    engine::Ref<engine::ui::Image> background;
    std::vector<engine::Ref<engine::ui::Text>> myText;
    engine::Ref<engine::ui::RectTransform> myRect;
    engine::Vec3 showPosition{0, 0, 0};
    engine::Event<> OnMenuOpen;
    engine::Event<> OnMenuClose;  // only on a hide that gives the main menu back
    // A panel opened from another: a hide that would give the menu back shows that one instead.
    engine::Ref<PopupMenu> backTo;
    bool isShowing = false;
    bool isAnimating = false;

    virtual void ShowMenu();
    virtual void HideMenu(bool activeMainMenu);
    virtual void HideInmediatly();
    void TextToShow(const std::string& text);
    // Local Y below the reference area's bottom edge, recomputed at every hide.
    float HiddenY() const;

  protected:
    void OnFirstFrame() override;
    void OnFrame() override;
};

}  // namespace menus
