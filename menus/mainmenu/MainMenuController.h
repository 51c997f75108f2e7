#pragma once
// The menu's character carousel: an endless row dragged by the finger, a flick glides one
// character on, a slow release creeps back to the nearest one; the centred character's game
// buttons drop in with their ribbons, and every panel freezes the row while it is up.
#include <memory>
#include <string>
#include <vector>

#include "core/catalogue/CharacterData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/physics/Shape2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TouchReactions.h"

namespace menus {

class PopupMenu;
class ParentControlMenu;

class MainMenuController final : public engine::Cloneable<MainMenuController>,
                                 public engine::ui::TouchReactionHandler {
  public:
    // Layout by screen shape: screens at least this wide (width / height) get the wide row.
    static constexpr float kWideAspect = 1.9f;
    static constexpr float kWidePadding = -1060, kWideSpacing = 310;
    static constexpr float kPadding = -970, kSpacing = 220;
    static constexpr float kCreepSpeed = 30;        // world units per second
    static constexpr float kSettleDistance = 0.7f;  // world units
    static constexpr float kButtonsLeaveAt = 100;   // local units
    // A frame's glide never jumps the settle window (a slow frame must not glide on for ever).
    static constexpr float kMaxStepPerFrame = 1.2f;

    static inline engine::Ref<MainMenuController> Instance;
    static inline float delay = 1;

    // Editor.
    engine::Ref<engine::ui::RectTransform> backRect;
    engine::Ref<engine::ui::RawImage> backImage;  // the raw image on backRect's object
    engine::Ref<engine::ui::HorizontalLayoutGroup> horizontalGroup;
    std::vector<std::shared_ptr<core::CharacterData>> characters;
    std::vector<engine::Ref<engine::SceneObject>> gamesButtons;
    int _speedSwipe = 40;
    engine::Ref<engine::SceneObject> logo;
    engine::Ref<engine::BoxShape2D> touchableZone;
    engine::Ref<PopupMenu> popup, popupSettings, popupClose;
    engine::Ref<ParentControlMenu> parentalControlMenu;

    // Run time.
    engine::ui::UvRect backgroundPosition;
    engine::Ref<engine::SceneObject> charactersContainer;
    engine::Ref<engine::ui::RectTransform> rectTransformCharacter;
    bool touched = false;
    bool check = false;
    bool isMoving = false;
    bool backToCenter = true;
    engine::Touch _touch{0, {0, 0}, {0, 0}, engine::TouchPhase::Ended};
    engine::Vec3 mousePos{0, 0, 0}, previousMouse{0, 0, 0};
    std::vector<engine::Vec3> buttonPosition;
    bool buttonsHidden = true;
    float _speed = 0;
    std::string dir;
    engine::Vec3 charactersOriginalPos{0, 0, 0};

    bool Active() const { return active_; }

    // Freezing: a panel (or the gate) opens / a panel closes.
    void OnShowPopUp();
    void OnHidePopUP();
    void SetActive();
    // Hooks the carousel to a panel's open event and, when it has one, its close event.
    void WatchPanel(engine::Event<>& onOpen, engine::Event<>* onClose);

    void MoveTo(int Speed);
    void SetGames();
    void HideButtons();
    void HideSingleButton(int _index);
    void SetCurrentAnimalGame();
    void AnimateCharacter();
    void ChangeChildsOrder();
    void SetInitialCharacter(const std::string& animalName);
    void TweenCharactersImage();

    // The centred character (the container's second child), or empty.
    std::string CenteredCharacter() const;

    void OnTouchDown() override;

  protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;

  private:
    void Entrance();
    engine::Vec3 PointerWorld(engine::Vec2 screen) const;
    float TopOfScreen() const;
    bool active_ = false;
};

}  // namespace menus
