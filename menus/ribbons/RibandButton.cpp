/*
 * Draws the ribbon from the game's record and turns a tap into the first-open ceremony. Enabling
 * the component runs Draw, which either uncovers the button for a game opened before or puts the
 * cover on and fills in the state's sprites, colours and words. ButtonClick hands the game to the
 * shared overlay and leaves a timer on it that uncovers the button and saves the opened flag. The
 * character and the index must therefore be set before the component is enabled, and a change to
 * them shows only after the next Draw.
 */
#include "menus/ribbons/RibandButton.h"

#include "core/catalogue/GameData.h"
#include "core/localization/LanguageManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "menus/ribbons/UnlockGameManager.h"

namespace menus {
using namespace engine;

// Both numbers must form a real date, since the month picks the translation key. For 24 and 12,
// "es" gives "24 de diciembre" and "en" gives "December 24".
std::string LaunchDateText(int day, int month, const std::string& language) {
    const std::string M = core::LanguageManager::Trad("month_" + std::to_string(month));
    const std::string d = std::to_string(day);
    if (language == "en") return M + " " + d;
    if (language == "es" || language == "pt") return d + " de " + M;
    if (language == "zn") return M + d + "日";
    // French and Russian put the day before the month, without a joining word.
    return d + " " + M;
}

std::string NotAvailableInnerText(int day, int month, const std::string& language) {
    if (day == 0 && month == 0) return core::LanguageManager::Trad("coming_soon") + "!";
    const std::string date = LaunchDateText(day, month, language);
    if (language == "es") return "¡" + date + "!";
    // The no-break space keeps the mark on the same line as the date.
    if (language == "fr") return date + "\u00a0!";
    return date + "!";
}

// The index is checked against the current character's list on each call, because characters may
// have different numbers of games.
std::shared_ptr<core::GameData> RibandButton::Game() const {
    if (!myCurrentCharacter || indexGame < 0 ||
        indexGame >= static_cast<int>(myCurrentCharacter->games.size()))
        return nullptr;
    return myCurrentCharacter->games[indexGame];
}

void RibandButton::OnFirstFrame() {
    if (myButton) myButton->onClick.AddListener(this, &RibandButton::ButtonClick);
}

void RibandButton::OnEnable() {
    Draw();
}

void RibandButton::Draw() {
    const std::string font = core::LanguageManager::GetFont();
    for (auto* t : {textOutside.Get(), textInside.Get()})
        if (t && !font.empty()) t->font = font;
    if (!myImage) myImage = object().GetComponent<ui::Image>();

    auto game = Game();
    // Without a game the ribbon keeps whatever look it had.
    if (!game) return;
    if (game->IsAvailable() && game->isOpened) {
        OpenRiband();
        return;
    }
    // Restores the whole cover and stops the sparkles, so it has to come before the branch that
    // starts them again for an available game.
    StartRiband();
    if (game->IsAvailable()) {
        if (textOutside) textOutside->color = textColorFree;
        if (lockImage && locks.size() > 0) lockImage->SetSprite(locks[0]);
        if (myImage && ribands.size() > 0) myImage->SetSprite(ribands[0]);
        if (myParticles) myParticles->SetActive(true);
        if (textOutside) textOutside->text = core::LanguageManager::Trad("unlock_game_icon");
        if (textInside) textInside->text = core::LanguageManager::Trad("available_game_icon");
        return;
    }
    if (textOutside) textOutside->color = textColorNotAvailable;
    // The size check guards index 2; a shorter list leaves the sprite as it is.
    if (lockImage && locks.size() > 2) lockImage->SetSprite(locks[2]);
    if (myImage && ribands.size() > 2) myImage->SetSprite(ribands[2]);
    // Switched on but missing from this build: no date to promise.
    const core::LaunchDate date = game->TypeAllowsPlay() ? core::LaunchDate{0, 0} : game->launchDate;
    const std::string lang = core::LanguageManager::GetCurrentLanguage();
    if (textOutside)
        textOutside->text =
            date.HasDate() ? core::LanguageManager::Trad("notAvailable_game_icon") : std::string();
    if (textInside) textInside->text = NotAvailableInnerText(date.day, date.month, lang);
}

void RibandButton::OpenRiband() {
    covering_ = false;
    if (myWhiteBack) myWhiteBack->SetActive(false);
    if (lockImage) lockImage->object().SetActive(false);
    for (auto* t : {textOutside.Get(), textInside.Get()})
        if (t) t->SetEnabled(false);
    if (myImage) myImage->SetEnabled(false);
    if (gameButton) gameButton->SetEnabled(true);
    if (myParticles) myParticles->SetActive(false);
}

// Undoes every switch of OpenRiband, because the same ribbon is reused as the menu moves between
// characters.
void RibandButton::StartRiband() {
    covering_ = true;
    if (myWhiteBack) myWhiteBack->SetActive(true);
    if (lockImage) lockImage->object().SetActive(true);
    for (auto* t : {textOutside.Get(), textInside.Get()})
        if (t) t->SetEnabled(true);
    if (myImage) myImage->SetEnabled(true);
    if (gameButton) gameButton->SetEnabled(false);
    if (myParticles) myParticles->SetActive(false);
}

void RibandButton::ButtonClick() {
    // A ribbon put away by the menu does nothing (its buttons are leaving).
    if (!isActiveAndEnabled()) return;
    auto game = Game();
    if (!game || !game->IsAvailable() || game->isOpened) return;
    UnlockGameManager* screen = UnlockScreen.Get();
    // One ceremony at a time: a second tap, or the other ribbon, waits for nothing.
    if (!screen || screen->opened()) return;
    // Scene and colours are handed over before Open starts the ceremony that uses them.
    screen->object().SetActive(true);
    screen->SetScene(game->gameName);
    screen->colors = myCurrentCharacter->colors;
    screen->Open(game->gameIcon);
    // The timer may fire after the menu is gone. The ribbon is held by a reference that tests
    // false once it is destroyed, the record by shared ownership, so the flag can be saved without
    // the ribbon.
    Ref<RibandButton> self(this);
    // The overlay outlives the menu; the flag must be saved whichever goes first.
    screen->Schedule("SaveOpened", 1, [self, game] {
        // A scene that went missing meanwhile opens nothing, so nothing is saved.
        if (!game->HasScene()) return;
        if (self) self->OpenRiband();
        game->SetGameAsOpen();
    });
}

}  // namespace menus
