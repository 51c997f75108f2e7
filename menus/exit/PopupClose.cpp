/*
 * Keeps the exit question in the current language and turns a back press into either opening the
 * panel or quitting. The language handler is added on the first frame and removed on destruction.
 */
#include "menus/exit/PopupClose.h"

#include "core/localization/LanguageManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "menus/mainmenu/MainMenuController.h"
#include "menus/ribbons/UnlockGameManager.h"

namespace menus {
using namespace engine;

void PopupClose::OnFirstFrame() {
    PopupMenu::OnFirstFrame();
    core::LanguageManager::onChangeLanguage.Add(this, &PopupClose::ShowText);
    ShowText();
}

void PopupClose::OnDestroyed() {
    core::LanguageManager::onChangeLanguage.Remove(this, &PopupClose::ShowText);
}

void PopupClose::ShowText() {
    if (myText.empty() || !myText[0]) return;
    myText[0]->font = core::LanguageManager::GetFont();
    myText[0]->text = core::LanguageManager::Trad("exit_game");
}

void PopupClose::OnFrame() {
    if (!Input::BackPressed()) return;
    // The ceremony covers the menu and is about to load a game: the back key waits for it.
    if (UnlockGameManager::Running()) return;
    // A null menu counts as inactive, so the back key can't open the panel; a null background
    // counts as off.
    const bool menuActive = menu && menu->Active();
    const bool backgroundOff = !background || !background->enabled();
    if (menuActive && !isShowing && backgroundOff) {
        ShowMenu();
        // One press does one thing: going on to the isShowing check could quit on the press that
        // opened the panel.
        return;
    }
    if (isShowing) {
        Log::Info("cerrar app");
        CloseGame();
    }
}

void PopupClose::CloseGame() {
    Application::Quit();
}

}  // namespace menus
