// The translation table (assets/Languages.json) decoded from any bytes: text that is not an object
// gives an empty table with one line; rows that are not objects are skipped with a line each; every
// lookup answers with a text, the English one, or "No Word".
#include <nlohmann/json.hpp>

#include "core/localization/LanguageManager.h"
#include "fuzz/FuzzSupport.h"

using core::LanguageManager;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto parsed = nlohmann::json::parse(text, nullptr, false);
    fuzz::LogCount log;
    LanguageManager::LoadTranslations(text);
    auto& table = LanguageManager::dicTranslation;
    if (parsed.is_discarded() || !parsed.is_object()) {
        FUZZ_REQUIRE(table.empty() && log.lines() == 1, "a broken table kept %zu rows, %zu lines",
                     table.size(), log.lines());
        FUZZ_REQUIRE(LanguageManager::Trad("menu_play") == "No Word", "a lookup in an empty table");
        return 0;
    }
    size_t skipped = 0;
    for (auto& [key, row] : parsed.items()) skipped += !row.is_object();
    FUZZ_REQUIRE(table.size() + skipped == parsed.size() && log.lines() == skipped,
                 "%zu rows, %zu skipped, %zu lines", table.size(), skipped, log.lines());

    // One language per input, chosen by its size, so each run looks words up in all of them.
    LanguageManager::SetLanguageIndex(static_cast<int>(size % LanguageManager::languages.size()));
    const std::string lang = LanguageManager::currentLang;
    size_t looked = 0;
    for (auto& [key, row] : table) {
        if (++looked > 64) break;
        const std::string word = LanguageManager::Trad(key);
        const auto own = row.find(lang), en = row.find("en");
        const std::string expected = own != row.end()  ? own->second
                                     : en != row.end() ? en->second
                                                       : std::string("No Word");
        FUZZ_REQUIRE(word == expected, "lookup of a key gave another text");
    }
    LanguageManager::SetLanguageIndex(0);
    return 0;
}
