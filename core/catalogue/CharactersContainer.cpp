/*
 * Turns catalogue JSON into shared character and game records. LoadFile reads and parses a file,
 * and FromJson checks the content and builds the records with the small readers above it. Failure
 * has three levels: a file that can't be opened or parsed gives a null pointer, JSON without a
 * character list gives an empty container, and a bad item inside the list is left out or replaced
 * by a default while the rest loads.
 */
#include "core/catalogue/CharactersContainer.h"

#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace core {
using engine::Log;
using nlohmann::json;

namespace {
// Reads a string member; a missing one is quietly the default, one of another type is logged.
std::string Text(const json& o, const char* key, const std::string& where, const std::string& def = {}) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return def;
    if (it->is_string()) return it->get<std::string>();
    Log::Warning("{}: \"{}\" is not a string; \"{}\" is used", where, key, def);
    return def;
}

// Differs from Text on null: only a missing key is quiet, while a null is logged and gives def.
int32_t Int(const json& o, const char* key, const std::string& where, int32_t def) {
    auto it = o.find(key);
    if (it == o.end()) return def;
    // Read as 64 bits so that the range is tested before the narrowing cast: 2147483648 gives def.
    // A number written as 3.0 is not an integer and gives def too.
    if (it->is_number_integer() && it->get<int64_t>() >= INT32_MIN && it->get<int64_t>() <= INT32_MAX)
        return static_cast<int32_t>(it->get<int64_t>());
    Log::Warning("{}: \"{}\" is not a 32-bit integer; {} is used", where, key, def);
    return def;
}

// Expects g to be an object. An empty gameID is not refused here; FromJson does that.
std::shared_ptr<GameData> ReadGame(const json& g, const std::string& where) {
    auto game = std::make_shared<GameData>();
    game->gameID = Text(g, "gameID", where);
    game->gameName = Text(g, "gameName", where);
    game->gameIcon = Text(g, "gameIcon", where);
    if (auto it = g.find("launchDate"); it != g.end() && it->is_object()) {
        game->launchDate.day = Int(*it, "day", where, 0);
        game->launchDate.month = Int(*it, "month", where, 0);
    } else {
        game->launchDate = {0, 0};
    }
    // Not read through Text, which would turn a missing type into an empty string. An empty type
    // locks the game and an absent one doesn't, so the two must stay apart.
    if (auto it = g.find("type"); it != g.end() && it->is_string()) game->type = it->get<std::string>();
    game->defaultType = Text(g, "defaultType", where);
    game->defaultTypeIOS = Text(g, "defaultTypeIOS", where);
    return game;
}
}  // namespace

std::shared_ptr<CharactersContainer> CharactersContainer::Load() {
    return engine::Resources::Load<CharactersContainer>(kResourcePath);
}

// Returns the shared record, not a copy, or null when no ID matches exactly.
std::shared_ptr<CharacterData> CharactersContainer::Find(const std::string& characterID) const {
    for (auto& c : data)
        if (c->characterID == characterID) return c;
    return nullptr;
}

std::shared_ptr<CharactersContainer> CharactersContainer::LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    std::stringstream ss;
    ss << in.rdbuf();
    // The last argument turns off exceptions; broken text gives a discarded value instead.
    auto j = json::parse(ss.str(), nullptr, false);
    if (j.is_discarded()) {
        Log::Error("catalogue {} is not valid JSON", file.string());
        return nullptr;
    }
    return FromJson(j, file.filename().string());
}

// Returns a container even when the list is missing, so callers tell that case by its empty data.
std::shared_ptr<CharactersContainer> CharactersContainer::FromJson(const json& j, const std::string& where) {
    auto container = std::make_shared<CharactersContainer>();
    // For anything but an object, end() stands for "not found", so one test covers both cases and
    // list is dereferenced only when valid.
    const auto list = j.is_object() ? j.find("data") : j.end();
    if (list == j.end() || !list->is_array()) {
        Log::Error("catalogue {} has no \"data\" list of characters", where);
        return container;
    }
    // Both sets span the whole catalogue: a gameID already used by one character is refused under
    // another.
    std::set<std::string> characterIds, gameIds;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& c = (*list)[i];
        const std::string at = where + " character " + std::to_string(i);
        if (!c.is_object()) {
            Log::Error("{} is not an object; left out", at);
            continue;
        }
        auto ch = std::make_shared<CharacterData>();
        ch->characterID = Text(c, "characterID", at);
        // The insert both tests and claims the ID, so the first record wins and later repeats are
        // dropped.
        if (ch->characterID.empty() || !characterIds.insert(ch->characterID).second) {
            Log::Error("{} has no characterID or repeats one (\"{}\"); left out", at, ch->characterID);
            continue;
        }
        // From here on messages name the character by ID instead of by position.
        const std::string who = where + " \"" + ch->characterID + "\"";
        ch->characterSprite = Text(c, "characterSprite", who);
        if (auto a = Text(c, "animatorController", who); !a.empty()) ch->animatorController = a;
        ch->path_Win = Text(c, "path_Win", who);
        if (auto games = c.find("games"); games != c.end() && games->is_array()) {
            for (const auto& g : *games) {
                if (!g.is_object()) {
                    Log::Error("{}: a game that is not an object is left out", who);
                    continue;
                }
                auto game = ReadGame(g, who);
                if (game->gameID.empty() || !gameIds.insert(game->gameID).second) {
                    Log::Error("{}: a game without a gameID or with a repeated one (\"{}\") is left out", who,
                               game->gameID);
                    continue;
                }
                // A refused game leaves no gap, so the games after it move up one place in the
                // list.
                ch->games.push_back(std::move(game));
            }
        } else if (games != c.end()) {
            Log::Warning("{}: \"games\" is not a list; the character has no games", who);
        }
        // Missing colours, or ones that are not a list, leave the character without colours and
        // log nothing.
        if (auto colors = c.find("colors"); colors != c.end() && colors->is_array()) {
            for (const auto& col : *colors) {
                if (col.is_string())
                    ch->colors.push_back(engine::Color::FromHex(col.get<std::string>()));
                else
                    Log::Warning("{}: a colour that is not a \"#rrggbb\" string is left out", who);
            }
        }
        container->data.push_back(std::move(ch));
    }
    return container;
}

}  // namespace core
