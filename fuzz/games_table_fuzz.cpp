// The "games" value of the remote configuration is JSON text inside a string, so it is fuzzed on
// its own, fast: decoded, then applied to every game of the catalogue. Bad text keeps the catalogue
// with one line; an entry that cannot be read keeps that game's state with one line.
#include <map>

#include "core/catalogue/CharactersContainer.h"
#include "core/catalogue/RemoteConfigGame.h"
#include "core/cloud/CloudManager.h"
#include "fuzz/FuzzSupport.h"

using namespace core;

namespace {
// A game's type and date as the catalogue loaded them, to restore before an input and to compare
// with after one.
struct Before {
    std::optional<std::string> type;
    LaunchDate date;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto container = CharactersContainer::Load();
    // Taken once, on the first input, before SetValuesFromCloud changes a game. The keys are plain
    // pointers, valid because the static container keeps its games for the whole process.
    static const auto original = [] {
        std::map<GameData*, Before> m;
        for (auto& c : container->data)
            for (auto& g : c->games) m[g.get()] = {g->type, g->launchDate};
        return m;
    }();
    FUZZ_REQUIRE(container && !original.empty(), "the catalogue did not load");
    // The games outlive one call, so the previous input's changes are undone here; otherwise a
    // result would depend on the inputs run before it.
    for (auto& [game, before] : original) game->type = before.type, game->launchDate = before.date;

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fuzz::LogCount log;
    auto table = RemoteConfigGame::DecodeTable(text);
    if (!table) {
        FUZZ_REQUIRE(log.lines() == 1, "no table, %zu log lines", log.lines());
        return 0;
    }
    size_t unreadable = 0;
    for (auto& [id, g] : *table) {
        // Adds 1 per flagged entry; two unreadable entries must have logged two lines by the check
        // below.
        unreadable += g.unreadable;
        if (g.unreadable)
            FUZZ_REQUIRE(!g.type && g.date == std::optional<std::string>("0_0"), "unreadable %s", id.c_str());
    }
    FUZZ_REQUIRE(log.lines() == unreadable, "%zu lines for %zu unreadable entries", log.lines(), unreadable);

    CloudManager::dicValues = std::move(table);
    for (auto& [game, before] : original) {
        const RemoteConfigGame remote = CloudManager::GetGameData(game->gameID);
        // The log already holds the decoding's lines and those of earlier games, so a bad date is
        // judged by the difference.
        const size_t linesBefore = log.lines();
        game->SetValuesFromCloud();
        if (remote.unreadable) {
            FUZZ_REQUIRE(game->type == before.type && game->launchDate == before.date,
                         "unreadable entry changed %s", game->gameID.c_str());
            continue;
        }
        // Holds for an empty type too: an entry without one must leave the game with none, not
        // with its old type.
        FUZZ_REQUIRE(game->type == remote.type, "type of %s not taken", game->gameID.c_str());
        const auto parsed = remote.date ? LaunchDate::Parse(*remote.date) : std::nullopt;
        if (parsed) FUZZ_REQUIRE(game->launchDate == *parsed, "date of %s not taken", game->gameID.c_str());
        if (remote.date && !parsed)
            FUZZ_REQUIRE(game->launchDate == before.date && log.lines() == linesBefore + 1,
                         "a bad date of %s changed the game or logged %zu lines", game->gameID.c_str(),
                         log.lines() - linesBefore);
        // Checked for kept dates as well as new ones. Day and month are tested separately, so day
        // 31 of month 2 passes.
        const auto d = game->launchDate;
        FUZZ_REQUIRE(!d.HasDate() || (d.day >= 1 && d.day <= 31 && d.month >= 1 && d.month <= 12),
                     "date %d_%d", d.day, d.month);
    }
    // Static like the games, so the table is dropped before the next input; the early return above
    // comes before it is set.
    CloudManager::dicValues.reset();
    return 0;
}
