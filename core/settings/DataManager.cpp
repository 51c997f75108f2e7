/*
 * Maps each setting to an integer in the preference store, booleans as 1 or 0, and at start-up
 * copies the saved opened flags onto the shared catalogue records.
 */
#include "core/settings/DataManager.h"

#include "core/catalogue/CharactersContainer.h"
#include "engine/core/Preferences.h"

namespace core {
using engine::Preferences;

void DataManager::StartManager() {
    auto container = CharactersContainer::Load();
    if (!container) return;  // Resources has logged the miss
    for (auto& character : container->data)
        for (auto& game : character->games) game->isOpened = IsGameOpened(game->gameID);
}

bool DataManager::GetState(const std::string& _key, int32_t _default) {
    return Preferences::GetInt(_key, _default) == 1;
}

void DataManager::SetState(const std::string& _key, bool _state) {
    Preferences::SetInt(_key, _state ? 1 : 0);
}

// Changes the store only; isOpened on a record already loaded stays as it was.
void DataManager::SetGameOpened(const std::string& gameName) {
    Preferences::SetInt(KEY_OPENED_PREFIX + gameName, 1);
}

int32_t DataManager::currentLanguage() {
    return Preferences::GetInt(KEY_CURRENT_LANGUAGE, 0);
}

// Stored unchecked; LanguageManager tests the range when it reads the index at start-up.
void DataManager::SetCurrentLanguage(int32_t index) {
    Preferences::SetInt(KEY_CURRENT_LANGUAGE, index);
}

}  // namespace core
