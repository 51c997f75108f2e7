// prefs.json as a person could leave it: any bytes. Opening must keep every 32-bit integer entry,
// skip the others with a line each, set aside a file that is not a JSON object with one line, and
// the next write must leave a whole object that reads back the same.
#include <nlohmann/json.hpp>

#include "engine/core/Preferences.h"
#include "fuzz/FuzzSupport.h"

using engine::Preferences;
namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ClearScratch();
    const fs::path file = fuzz::Scratch() / "prefs.json";
    fuzz::WriteBytes(file, data, size);
    const auto parsed = nlohmann::json::parse(data, data + size, nullptr, false);
    const bool object = !parsed.is_discarded() && parsed.is_object();

    fuzz::LogCount log;
    Preferences::Open(fuzz::Scratch());
    const auto opened = Preferences::All();
    if (!object) {
        FUZZ_REQUIRE(opened.empty(), "a damaged file gave %zu values", opened.size());
        FUZZ_REQUIRE(log.lines() == 1, "a damaged file gave %zu log lines", log.lines());
        FUZZ_REQUIRE(!fs::exists(file) && fuzz::FilesIn(fuzz::Scratch()) == 1,
                     "the damaged file was not set aside");
    } else {
        FUZZ_REQUIRE(opened.size() + log.lines() == parsed.size(), "%zu kept + %zu lines != %zu entries",
                     opened.size(), log.lines(), parsed.size());
        for (auto& [key, value] : opened) {
            FUZZ_REQUIRE(parsed.contains(key) && parsed[key].is_number_integer() && parsed[key] == value,
                         "a kept value differs from the file");
            FUZZ_REQUIRE(Preferences::GetInt(key, value ^ 1) == value, "GetInt differs from All");
        }
    }

    // A write after whatever was read: toggles one key, as the settings do.
    const int32_t sound = Preferences::GetInt("soundOn", 1) == 0 ? 1 : 0;
    Preferences::SetInt("soundOn", sound);
    const auto written = Preferences::All();
    const auto back = nlohmann::json::parse(fuzz::ReadAll(file), nullptr, false);
    FUZZ_REQUIRE(!back.is_discarded() && back.is_object() && back.size() == written.size(),
                 "the written file is not a whole object");
    Preferences::Close();
    Preferences::Open(fuzz::Scratch());
    FUZZ_REQUIRE(Preferences::All() == written, "the written file reads back differently");
    FUZZ_REQUIRE(Preferences::GetInt("soundOn", -1) == sound, "the written key reads back differently");
    Preferences::Close();
    return 0;
}
