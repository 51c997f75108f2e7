#pragma once
// Every saved setting of the application, and the only code that touches the preference store.
// Nothing is cached: a read always returns the last value written.
#include <cstdint>
#include <string>

namespace core {

class DataManager {
  public:
    static constexpr const char* KEY_SOUND_ON = "soundOn";
    static constexpr const char* KEY_LANGUAGE_MODIFY = "languageModify";
    static constexpr const char* KEY_CURRENT_LANGUAGE = "currentLangu";
    static constexpr const char* KEY_SHOWPARENTMENU = "parentMenu";
    static constexpr const char* KEY_OPENED_PREFIX = "opened_";

    DataManager() = delete;

    // Loads every game's opened flag from the store into the shared catalogue.
    static void StartManager();

    // True exactly when the stored integer (or `_default` for an absent key) is 1.
    static bool GetState(const std::string& _key, int32_t _default);
    static void SetState(const std::string& _key, bool _state);
    // Stores 1 under "opened_" + the given identifier (the catalogue passes the gameID).
    static void SetGameOpened(const std::string& gameName);
    static bool IsGameOpened(const std::string& gameID) { return GetState(KEY_OPENED_PREFIX + gameID, 0); }

    static bool SoundOn() { return GetState(KEY_SOUND_ON, 1); }
    static void SetSoundOn(bool on) { SetState(KEY_SOUND_ON, on); }
    static bool ParentMenu() { return GetState(KEY_SHOWPARENTMENU, 1); }
    static void SetParentMenu(bool show) { SetState(KEY_SHOWPARENTMENU, show); }
    static bool languageModify() { return GetState(KEY_LANGUAGE_MODIFY, 0); }
    static void SetLanguageModify(bool modified) { SetState(KEY_LANGUAGE_MODIFY, modified); }
    static int32_t currentLanguage();
    static void SetCurrentLanguage(int32_t index);
};

}  // namespace core
