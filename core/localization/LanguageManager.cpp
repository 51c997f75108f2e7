/*
 * Keeps the application's language as static state: an index, its code, the translation table and
 * the fonts. Start-up takes the index from the saved choice or from the device, then loads the
 * texts; the language button moves the index on, saves it and raises the change event. Trad and
 * GetFont use the code current at the time of the call, so text fetched earlier has to be fetched
 * again after a change.
 */
#include "core/localization/LanguageManager.h"

#include <nlohmann/json.hpp>
#include <set>

#include "core/settings/DataManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace core {
using engine::Log;

namespace {
struct FontsAsset {
    FontsContainer container;
    static std::vector<std::string> Extensions() { return {".json"}; }
    // Null means that the file as a whole is unusable. A single bad entry is only dropped, so the
    // container can also come back empty.
    static std::shared_ptr<FontsAsset> LoadFile(const std::filesystem::path& file) {
        auto json = engine::JsonAsset::LoadFile(file);
        if (!json || !json->data.is_object() || !json->data.contains("fonts") ||
            !json->data["fonts"].is_array())
            return nullptr;
        auto out = std::make_shared<FontsAsset>();
        for (auto& f : json->data["fonts"]) {
            // The null default makes a missing fontType fail the integer test instead of throwing;
            // 1.0 is refused too, being a float.
            if (!f.is_object() || !f.value("fontType", nlohmann::json()).is_number_integer()) continue;
            const int t = f["fontType"].get<int>();
            // Tested before the cast, so the enum holds only its three named values; a fontType of
            // 3 drops the entry.
            if (t < 0 || t > 2) continue;
            FontData d;
            d.fontType = static_cast<FontType>(t);
            if (f.contains("fontTM") && f["fontTM"].is_string()) d.fontTM = f["fontTM"];
            if (f.contains("font") && f["font"].is_string()) d.font = f["font"];
            out->container.fonts.push_back(d);
        }
        return out;
    }
};

// Key and code pairs already warned about, kept for the life of the process; loading a new table
// does not clear them.
std::set<std::string>& Reported() {
    static std::set<std::string> s;
    return s;
}
}  // namespace

// The index is not checked, so callers must pass 0 to 5. Nothing is saved and no event is raised
// here.
void LanguageManager::SetLanguageIndex(int index) {
    currentIndex = index;
    currentLang = languages[static_cast<size_t>(index)];
}

void LanguageManager::StartManager() {
    if (auto fonts = engine::Resources::Load<FontsAsset>("Data/Fonts"))
        myFonts = fonts->container;
    else
        myFonts = {};
    // The saved index counts only after a choice by hand. Until then the device is asked at every
    // start, so a change of its language is followed.
    if (DataManager::languageModify()) {
        const int saved = DataManager::currentLanguage();
        if (saved >= 0 && saved < static_cast<int>(languages.size())) {
            SetLanguageIndex(saved);
        } else {
            Log::Warning("saved language index {} is outside 0 to 5; the device language applies", saved);
            AssignLangFromDevice();
        }
    } else {
        AssignLangFromDevice();
    }
    auto text = engine::Resources::LoadText("Languages");
    LoadTranslations(text ? text->text : std::string());
    Log::Info("LanguageManager initialized correctly");
}

void LanguageManager::AssignLangFromDevice() {
    using engine::SystemLanguage;
    switch (engine::Application::systemLanguage()) {
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
        case SystemLanguage::ChineseTraditional:
            SetLanguageIndex(2);
            break;
        case SystemLanguage::French:
            SetLanguageIndex(5);
            break;
        case SystemLanguage::Portuguese:
            SetLanguageIndex(4);
            break;
        case SystemLanguage::Russian:
            SetLanguageIndex(3);
            break;
        case SystemLanguage::Spanish:
            SetLanguageIndex(1);
            break;
        default:
            // A device language without a code of its own, such as German, gets English.
            SetLanguageIndex(0);
            break;
    }
}

void LanguageManager::ChangeLanguage() {
    DataManager::SetLanguageModify(true);
    int next = currentIndex + 1;
    // From fr at index 5 the next would be 6, which wraps to 0, English.
    if (next >= static_cast<int>(languages.size()) || next < 0) next = 0;
    SetLanguageIndex(next);
    DataManager::SetCurrentLanguage(next);
    // Raised last, so handlers already read the new language and the new saved index.
    onChangeLanguage.Invoke();
}

std::string LanguageManager::GetFont() {
    // These codes must match the spelling in the languages array, where Chinese is "zn".
    const FontType wanted = currentLang == "zn"   ? FontType::ChinesseFont
                            : currentLang == "ru" ? FontType::RussianFont
                                                  : FontType::GeneralFont;
    for (auto& f : myFonts.fonts)
        if (f.fontType == wanted) return f.font;
    // Content fault: fall back to the general font, then to any font at all.
    for (auto& f : myFonts.fonts)
        if (f.fontType == FontType::GeneralFont) return f.font;
    return myFonts.fonts.empty() ? std::string() : myFonts.fonts.front().font;
}

std::string LanguageManager::Trad(const std::string& key) {
    auto row = dicTranslation.find(key);
    if (row == dicTranslation.end()) return "No Word";
    auto it = row->second.find(currentLang);
    if (it != row->second.end()) return it->second;
    // The insert succeeds only for a new pair, so a text asked for in every frame is logged once.
    if (Reported().insert(key + "/" + currentLang).second)
        Log::Warning("translation \"{}\" has no \"{}\" text", key, currentLang);
    auto en = row->second.find("en");
    return en != row->second.end() ? en->second : "No Word";
}

void LanguageManager::LoadTranslations(const std::string& jsonText) {
    // Emptied before parsing, so a failed load leaves no texts of the previous table behind.
    dicTranslation.clear();
    auto j = nlohmann::json::parse(jsonText, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error("the translation table is not a JSON object; every text reads \"No Word\"");
        return;
    }
    for (auto& [key, row] : j.items()) {
        if (!row.is_object()) {
            Log::Warning("translation \"{}\" is not an object; skipped", key);
            continue;
        }
        // The row is made even if none of its values is a string; Trad then finds the key, warns,
        // and still ends at "No Word".
        auto& out = dicTranslation[key];
        for (auto& [code, text] : row.items())
            if (text.is_string()) out[code] = text.get<std::string>();
    }
}

}  // namespace core
