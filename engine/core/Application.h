#pragma once
// The program's identity and surroundings: version, device locale, data folder, quitting.
#include <filesystem>
#include <string>

namespace engine {

enum class SystemLanguage {
    English,
    Spanish,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Russian,
    Portuguese,
    French,
    German,
    Italian,
    Other
};

class Application {
  public:
    static std::string Version();
    // The device locale, e.g. "pt_BR"; set from --lang, else from the environment (LC_ALL, LANG).
    static std::string Locale();
    static void SetLocale(const std::string& locale);
    static SystemLanguage systemLanguage();
    static SystemLanguage LanguageOfLocale(const std::string& locale);
    static std::filesystem::path DataDir();
    static void SetDataDir(const std::filesystem::path& dir);
    static void Quit();  // ends the program after the current frame
    // While a reason is set, Quit only logs that it was blocked (an input storm must not end on
    // the exit panel's second back key). An empty reason lets quitting through again.
    static void BlockQuit(const std::string& reason);
    static int blockedQuits();
};

}  // namespace engine
