/*
 * Keeps process-wide settings in function-local statics and works out locale and data folder from
 * the environment when no override is set. Language detection runs from Locale through
 * LanguageOfLocale, which ignores case and treats hyphen and underscore alike. Quit passes the
 * request to the current runtime, if there is one, unless a block reason is stored.
 */
#include "engine/core/Application.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {
std::string& LocaleStore() {
    static std::string l;
    return l;
}
std::filesystem::path& DataDirStore() {
    static std::filesystem::path d;
    return d;
}
}  // namespace

std::string Application::Version() {
    return TINYZOO_VERSION;
}

std::string Application::Locale() {
    if (!LocaleStore().empty()) return LocaleStore();
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // Unset, empty, C and POSIX values name no language, so the search moves on to the next
        // variable.
        if (v && *v && std::string(v) != "C" && std::string(v) != "POSIX") {
            std::string s(v);
            // Drops encoding and modifier: pt_BR.UTF-8 gives pt_BR, and de_DE@euro gives de_DE.
            // With neither mark, find_first_of gives npos and the whole string stays.
            return s.substr(0, s.find_first_of(".@"));
        }
    }
    return "en_US";
}

void Application::SetLocale(const std::string& locale) {
    LocaleStore() = locale;
}

SystemLanguage Application::LanguageOfLocale(const std::string& locale) {
    std::string l = locale;
    std::replace(l.begin(), l.end(), '-', '_');
    std::transform(l.begin(), l.end(), l.begin(), [](unsigned char c) { return std::tolower(c); });
    // By now pt-BR has become pt_br, giving language pt and region br; a bare en has no separator,
    // so substr takes it whole.
    const std::string lang = l.substr(0, l.find('_'));
    const std::string region = l.find('_') == std::string::npos ? "" : l.substr(l.find('_') + 1);
    if (lang == "zh") {
        if (region == "cn" || region == "sg" || region == "hans") return SystemLanguage::ChineseSimplified;
        if (region == "tw" || region == "hk" || region == "mo" || region == "hant")
            return SystemLanguage::ChineseTraditional;
        // A bare zh, or a region not listed above, leaves the script open.
        return SystemLanguage::Chinese;
    }
    if (lang == "en") return SystemLanguage::English;
    if (lang == "es") return SystemLanguage::Spanish;
    if (lang == "ru") return SystemLanguage::Russian;
    if (lang == "pt") return SystemLanguage::Portuguese;
    if (lang == "fr") return SystemLanguage::French;
    if (lang == "de") return SystemLanguage::German;
    if (lang == "it") return SystemLanguage::Italian;
    return SystemLanguage::Other;
}

SystemLanguage Application::systemLanguage() {
    return LanguageOfLocale(Locale());
}

std::filesystem::path Application::DataDir() {
    if (!DataDirStore().empty()) return DataDirStore();
    // An empty variable counts as unset; the last resort below is a path relative to the working
    // directory.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::filesystem::path(x) / "tinyzoo";
    if (const char* h = std::getenv("HOME"); h && *h)
        return std::filesystem::path(h) / ".local/share/tinyzoo";
    return std::filesystem::path(".tinyzoo");
}

void Application::SetDataDir(const std::filesystem::path& dir) {
    DataDirStore() = dir;
}

namespace {
struct QuitBlock {
    std::string reason;
    int blocked = 0;
};
QuitBlock& Block() {
    static QuitBlock b;
    return b;
}
}  // namespace

void Application::Quit() {
    if (!Block().reason.empty()) {
        // The count survives BlockQuit, which changes the reason alone.
        ++Block().blocked;
        Log::Info("quit blocked: {}", Block().reason);
        return;
    }
    if (auto* rt = Runtime::CurrentOrNull()) rt->Quit();
}

void Application::BlockQuit(const std::string& reason) {
    Block().reason = reason;
}

int Application::blockedQuits() {
    return Block().blocked;
}

}  // namespace engine
