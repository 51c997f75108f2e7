#pragma once
// One game's entry of the remote games table: {"type": ..., "date": "day_month"}.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace core {

struct RemoteConfigGame {
    std::optional<std::string> type;          // absent unless the entry has one (absent: available)
    std::optional<std::string> date = "0_0";  // absent when the entry's "date" is null
    // The entry was there but could not be read (not an object, or a member of the wrong type):
    // the game keeps whatever type and date it had.
    bool unreadable = false;

    // Decodes the table from the text the service hands out. Nothing ("no table") when the text is
    // empty, not JSON or not an object; one log line says why. Entries that cannot be read are kept
    // as unreadable, with one log line each.
    static std::optional<std::map<std::string, RemoteConfigGame>> DecodeTable(std::string_view text);
};

}  // namespace core
