/*
 * Turns the remote games text into a map from game id to entry. Text that holds no table yields
 * nothing, so a caller can tell it from an empty object, while a bad entry stays in the map marked
 * unreadable. Each rejection logs its own line, which lets callers stay silent.
 */
#include "core/catalogue/RemoteConfigGame.h"

#include "engine/core/Log.h"
#include "services/JsonText.h"

namespace core {
using engine::Log;

std::optional<std::map<std::string, RemoteConfigGame>> RemoteConfigGame::DecodeTable(std::string_view text) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        Log::Warning("remote games table is empty; the catalogue keeps its availability");
        return std::nullopt;
    }
    std::string why;
    auto j = services::ParseOutsideJson(text, &why);
    if (!j) {
        Log::Warning("remote games table is {}; the catalogue keeps its availability", why);
        return std::nullopt;
    }
    if (!j->is_object()) {
        Log::Warning("remote games table is not a JSON object; the catalogue keeps its availability");
        return std::nullopt;
    }
    std::map<std::string, RemoteConfigGame> table;
    for (auto& [id, entry] : j->items()) {
        RemoteConfigGame g;
        const auto type = entry.is_object() ? entry.find("type") : entry.end();
        const auto date = entry.is_object() ? entry.find("date") : entry.end();
        if (!entry.is_object()) {
            g.unreadable = true;
            Log::Warning("remote entry of game \"{}\" is not an object; the game keeps its state",
                         id.substr(0, 60));
        } else if ((type != entry.end() && !type->is_string() && !type->is_null()) ||
                   (date != entry.end() && !date->is_string() && !date->is_null())) {
            // Neither field is copied, even when just one has the wrong type: {"type": "free",
            // "date": 5} does not deliver "free".
            g.unreadable = true;
            Log::Warning(
                "remote entry of game \"{}\" has a \"type\" or \"date\" that is not a string; the game "
                "keeps its state",
                id.substr(0, 60));
        } else {
            // A null type counts like a missing one and leaves the field absent.
            if (type != entry.end() && type->is_string()) g.type = type->get<std::string>();
            // A missing "date" keeps the record's own "0_0"; a null one means no date at all.
            if (date != entry.end())
                g.date = date->is_string() ? std::optional(date->get<std::string>()) : std::nullopt;
        }
        // Unreadable entries are stored too: a lookup that finds nothing gives a fresh record,
        // whose absent type would make the game available.
        table[id] = std::move(g);
    }
    return table;
}

}  // namespace core
