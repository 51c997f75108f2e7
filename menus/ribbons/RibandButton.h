#pragma once
// The ribbon on a game button: covers it until the game has been opened once, and tells whether
// the game can be played now, is coming soon or comes on a date. Tapping the ribbon of an
// available game plays the first-open ceremony.
#include <memory>
#include <string>
#include <vector>

#include "core/catalogue/CharacterData.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "menus/buttons/LoadSceneButton.h"

namespace menus {

class UnlockGameManager;

enum class ribandstate { available = 0, locked = 2 };

class RibandButton final : public engine::Cloneable<RibandButton> {
  public:
    std::shared_ptr<core::CharacterData> myCurrentCharacter;
    int indexGame = 0;
    engine::Ref<engine::ui::Text> textOutside, textInside;
    engine::Ref<LoadSceneButton> gameButton;
    engine::Ref<engine::ui::Button> myButton;
    engine::Ref<engine::ui::Image> lockImage;
    std::vector<std::string> locks, ribands;  // sprite paths by state (index 0 and 2 used)
    engine::Ref<UnlockGameManager> UnlockScreen;
    engine::Color textColorFree = engine::Color::White();
    engine::Color textColorNotAvailable = engine::Color::White();
    engine::Ref<engine::SceneObject> myParticles;
    engine::Ref<engine::SceneObject> myWhiteBack;
    engine::Ref<engine::ui::Image> myImage;

    void OpenRiband();
    void StartRiband();
    void ButtonClick();
    // The game this ribbon shows, or nullptr.
    std::shared_ptr<core::GameData> Game() const;
    // Whether it covers its game button now.
    bool Covering() const { return covering_; }

  protected:
    void OnFirstFrame() override;
    void OnEnable() override;

  private:
    void Draw();
    bool covering_ = false;
};

// The text of a launch date in the current language's own form ("December 24", "24 de diciembre",
// "12月24日"...), from the translated month name; without the closing "!".
std::string LaunchDateText(int day, int month, const std::string& language);
// The inner line of a ribbon whose game is not available: "Coming soon!" or the date with "!"
// placed as the language writes it.
std::string NotAvailableInnerText(int day, int month, const std::string& language);

}  // namespace menus
