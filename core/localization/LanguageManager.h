#pragma once
// The language of the application: chosen from the device or by hand, texts by key, the font that
// can draw them, and an event when the language changes.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace core {

enum class FontType { GeneralFont = 0, ChinesseFont = 1, RussianFont = 2 };

struct FontData {
    FontType fontType = FontType::GeneralFont;
    std::string fontTM;  // carried, not read
    std::string font;    // resource path of the UI font
};

struct FontsContainer {
    std::vector<FontData> fonts;
};

class LanguageManager {
  public:
    static constexpr std::array<const char*, 6> languages = {"en", "es", "zn", "ru", "pt", "fr"};

    static void StartManager();
    static void AssignLangFromDevice();
    static void ChangeLanguage();
    static bool IsCurrentLanguageEnglish() { return currentLang == "en"; }
    static std::string GetCurrentLanguage() { return currentLang; }
    // Resource path of the font for the current language.
    static std::string GetFont();
    static std::string Trad(const std::string& key);
    // Loads a translation table from JSON text; rows that are not objects of strings are skipped.
    static void LoadTranslations(const std::string& jsonText);
    static void SetLanguageIndex(int index);  // tests and start-up

    static inline int currentIndex = 0;
    static inline std::string currentLang = "en";
    static inline std::map<std::string, std::map<std::string, std::string>> dicTranslation;
    static inline FontsContainer myFonts;
    static inline engine::Event<> onChangeLanguage;
};

}  // namespace core
