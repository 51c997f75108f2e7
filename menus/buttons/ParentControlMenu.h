#pragma once
// The parents' gate: a multiplication of two numbers from 1 to 5 answered on digit keys. Only a
// right answer raises OnRightAnswer; what lies behind the gate is whatever the scene connects to it.
//
// Against a child mashing the keys: after a wrong answer the keys rest for kWrongPause while the
// panel shakes and the new question shows; keys pressed while two or more fingers are down type
// nothing (until every finger is up); kWrongsToClose wrong answers in a row close the gate, which
// then stays shut for a while, longer each time it closes so.
//
// The gate also raises OnMenuClose when it closes by the back key or its close button (never on a
// right answer, where the panel it opens takes over), so whoever froze input when it opened can
// take it back, as after a panel's close.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace menus {

class ParentControlMenu : public engine::Cloneable<ParentControlMenu> {
  public:
    static constexpr float kShowSeconds = 1.0f;
    static constexpr float kHideSeconds = 0.5f;
    static constexpr float kBackgroundAlpha = 0.7f;
    static constexpr float kShakeSeconds = 0.5f;
    static constexpr float kWrongPause = 1.0f;
    static constexpr int kWrongsToClose = 3;
    // Seconds the gate stays shut after closing so: doubled at each such closing in a row, up to
    // kLongestShut; a right answer starts again from the first.
    static inline float kClosedAfterWrongs = 10.0f;
    static constexpr float kLongestShut = 60.0f;

    engine::Ref<engine::SceneObject> CloseButton;
    engine::Ref<engine::ui::RectTransform> sizeBack;
    engine::Ref<engine::ui::Image> background;
    engine::Ref<engine::ui::Text> problemText;
    engine::Ref<engine::ui::Text> _resultText;
    engine::Ref<engine::ui::RectTransform> character;
    engine::Vec3 characterPosition{0, 0, 0};
    engine::Ref<engine::ui::RectTransform> myRect;
    engine::Vec3 showPosition{0, 0, 0};
    int _internalResult = 0;
    int _myResult = 0;
    bool isActive = false;
    engine::Event<> OnMenuOpen;
    engine::Event<> OnRightAnswer;
    engine::Event<> OnMenuClose;  // back key or close button only

    void ShowMenu();
    void HideMenu();
    void HideInmediatly();
    void SetResult(int numberEntry);
    void CheckResult();
    void SetMulti();
    void WrongAnswer();

    float PanelHiddenY() const;
    // Whether the keys take input now (open, not resting after a wrong answer, one finger at most).
    bool KeysListen() const;
    float CharacterHiddenY() const;

  protected:
    void OnFirstFrame() override;
    void OnFrame() override;

  private:
    void PutPanelAt(float y);
    float restUntil_ = -1;
    float shutUntil_ = -1;
    bool severalFingers_ = false;
    int wrongsInARow_ = 0;
    int shutsInARow_ = 0;
    void PutCharacterAt(float y);
};

}  // namespace menus
