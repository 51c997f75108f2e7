/*
 * Checks how catalogue records are loaded and how a game comes to be available. Availability needs
 * two things: a type that allows play and a registered scene named by gameName. The type starts in
 * the record and can be replaced by the default, by a remote entry or by a lock or free operation.
 * Remote text goes through DecodeTable into the static CloudManager::dicValues, which has to be
 * set before SetValuesFromCloud reads it. Many tests also count captured log lines, so where a
 * capture starts decides which steps it covers.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/catalogue/CharactersContainer.h"
#include "core/catalogue/RemoteConfigGame.h"
#include "core/cloud/CloudTestFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/effects/Animator.h"

namespace core {
namespace {
using engine::LogCapture;
using engine::Resources;
using Catalogue = core::testing::CoreTest;

// Pins the shipped records by position, so reordering the catalogue fails here just as a wrong ID
// does.
TEST_F(Catalogue, ShipsThirteenCharactersInCarouselOrderWithTwoGamesEach) {
    struct Expected {
        const char* id;
        const char* scenes[2];
        const char* games[2];
    };
    const std::vector<Expected> cast = {
        {"Blas", {"Balloons", "Piano"}, {"balloons", "piano"}},
        {"Vaved", {"Puzzle", "Skate"}, {"puzzle", "skate"}},
        {"Ridade", {"Vine", "Penalty"}, {"vine", "penalty"}},
        {"Mona", {"Board", "Volleyball"}, {"board", "volleyball"}},
        {"Direra", {"Rope", "Swimming"}, {"rope", "swimming"}},
        {"Razuza", {"Cake", "DeliverFruits"}, {"cake", "deliver_fruits"}},
        {"Dozi", {"Whack", "FruitBasket"}, {"whack", "fruit_basket"}},
        {"Zuza", {"IceCream", "Spinner"}, {"ice_cream", "spinner"}},
        {"Zedezize", {"Memotest", "FindAnimals"}, {"memotest", "find_animals"}},
        {"Cebra", {"Silhouette", "Constellation"}, {"silhouette", "constellation"}},
        {"Leon", {"GeometricShapes", "Recycle"}, {"geometric_shapes", "recycle"}},
        {"Jirafa", {"Stack", "OrderSize"}, {"stack", "order_size"}},
        {"Pingu", {"PiecesAnimal", "Clean"}, {"pieces_animal", "clean"}},
    };
    // Has to exist before the load, or lines logged while reading the records would be missed.
    LogCapture log;
    auto container = CharactersContainer::Load();
    ASSERT_TRUE(container);
    // The message is built only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    // Stops the test on a wrong size, since the loop indexes data by the positions in cast.
    ASSERT_EQ(container->data.size(), cast.size());
    for (size_t i = 0; i < cast.size(); ++i) {
        const auto& ch = *container->data[i];
        EXPECT_EQ(ch.characterID, cast[i].id);
        EXPECT_EQ(ch.path_Win, std::string("Art/") + cast[i].id + "/Win");
        EXPECT_GE(ch.colors.size(), 2u) << ch.characterID;
        // The art the records name is there.
        EXPECT_TRUE(Resources::Exists(ch.characterSprite, {".svg", ".png"})) << ch.characterSprite;
        // An assertion rather than an expectation, because the next line dereferences the
        // optional.
        ASSERT_TRUE(ch.animatorController.has_value()) << ch.characterID;
        EXPECT_TRUE(engine::AnimatorController::Load(*ch.animatorController)) << *ch.animatorController;
        EXPECT_TRUE(Resources::Exists(ch.path_Win + "/pop_win_character_0", {".svg", ".png"})) << ch.path_Win;
        // White stands for a colour that could not be read, so a record that really asks for white
        // fails as well.
        for (auto& c : ch.colors)
            EXPECT_NE(c, engine::Color::White()) << ch.characterID << ": unreadable colour";
        ASSERT_EQ(ch.games.size(), 2u) << ch.characterID;
        for (int k = 0; k < 2; ++k) {
            const auto& g = *ch.games[k];
            EXPECT_EQ(g.gameName, cast[i].scenes[k]);
            EXPECT_EQ(g.gameID, cast[i].games[k]);
            EXPECT_EQ(g.gameIcon, "Art/Icons/Games/" + g.gameID);
            EXPECT_TRUE(Resources::Exists(g.gameIcon, {".svg", ".png"})) << g.gameIcon;
            // A game is available exactly when its scene is built; the others wait for theirs.
            const bool built = engine::SceneRegistry::Find(g.gameName) != nullptr;
            // Ties the data to the code: once a scene is registered, its record needs a non-empty
            // defaultType, and a record without a scene must keep it empty.
            EXPECT_EQ(g.defaultType.empty(), !built) << g.gameID;
            EXPECT_EQ(g.IsAvailable(), built) << g.gameID;
        }
    }
}

// The file is decoded twice: first as a JSON object, then its "games" string as a table of its
// own. Each entry must agree with the catalogue record of the same gameID.
TEST_F(Catalogue, ShippedRemoteFileListsEveryGameLockedWithTheCataloguesDates) {
    std::ifstream in(Resources::Root() / "remote_config.json");
    std::stringstream ss;
    ss << in.rdbuf();
    auto file = nlohmann::json::parse(ss.str());
    EXPECT_EQ(file.at("timeBetweenAds"), 120);
    EXPECT_EQ(file.at("showAdsANDROID"), "true");
    ASSERT_TRUE(file.at("games").is_string()) << "the table travels as a string, as the service sends it";
    auto table = RemoteConfigGame::DecodeTable(file.at("games").get<std::string>());
    ASSERT_TRUE(table);
    int dated = 0;
    for (auto& ch : CharactersContainer::Load()->data)
        for (auto& g : ch->games) {
            // Checked first because at() throws on a missing key.
            ASSERT_TRUE(table->count(g->gameID)) << g->gameID;
            const auto& entry = table->at(g->gameID);
            EXPECT_EQ(entry.type, std::optional<std::string>(g->defaultType)) << g->gameID;
            ASSERT_TRUE(entry.date);
            auto date = LaunchDate::Parse(*entry.date);
            ASSERT_TRUE(date) << *entry.date;
            EXPECT_EQ(*date, g->launchDate) << g->gameID;
            // The bool counts as 0 or 1.
            dated += date->HasDate();
        }
    // Thirteen characters with two games each make 26. As every catalogue game was found above, an
    // equal size means the table holds no extra entries.
    EXPECT_EQ(table->size(), 26u);
    // Without at least one real date, the comparisons above could pass on blank dates alone.
    EXPECT_GE(dated, 1);
}

// Both loads must return the same object, so a change made through one holder shows in the others.
TEST_F(Catalogue, RecordsAreSharedByEveryHolder) {
    auto a = CharactersContainer::Load();
    auto b = CharactersContainer::Load();
    ASSERT_EQ(a.get(), b.get());
    auto fox = a->Find("Vaved");
    ASSERT_TRUE(fox);
    // Copies the pointers, not the records; "Vaved" is at index 1 in this list too.
    std::vector<std::shared_ptr<CharacterData>> menuList(a->data.begin(), a->data.end());
    // Writes to the loaded catalogue itself, not to a private copy.
    fox->games[0]->SetMeAsLocked();
    EXPECT_FALSE(menuList[1]->games[0]->IsAvailable());
    // Locking stores an empty string, which differs from an absent type: absent allows play.
    EXPECT_EQ(b->data[1]->games[0]->type, std::optional<std::string>(""));
}

// Asks TypeAllowsPlay instead of IsAvailable, as these games have no scene. A single space allows
// play, so the type is not trimmed before the comparison.
TEST(AvailabilityRule, OnlyTheEmptyStringLocks) {
    const std::vector<std::pair<std::optional<std::string>, bool>> cases = {
        {std::nullopt, true}, {"", false}, {"free", true}, {"paid", true}, {" ", true}};
    for (const auto& [type, available] : cases) {
        GameData g;
        g.type = type;
        EXPECT_EQ(g.TypeAllowsPlay(), available) << (type ? "\"" + *type + "\"" : "absent");
    }
}

TEST_F(Catalogue, LockThenFreeLeavesEveryGameFreeAndOpenedUntouched) {
    CharacterData ch;
    for (int i = 0; i < 3; ++i) ch.games.push_back(std::make_shared<GameData>());
    // Only the middle game is opened, so the checks below cover both values of the flag.
    ch.games[1]->isOpened = true;
    ch.SetAllLocked();
    for (auto& g : ch.games) EXPECT_FALSE(g->IsAvailable());
    ch.SetAllAvailable();
    // The type is compared directly because these games name no scene, which alone would keep
    // IsAvailable false.
    for (auto& g : ch.games) EXPECT_EQ(g->type, std::optional<std::string>("free"));
    EXPECT_FALSE(ch.games[0]->isOpened);
    EXPECT_TRUE(ch.games[1]->isOpened);

    // A character without games takes every operation and stays without games.
    CharacterData empty;
    std::map<std::string, nlohmann::json> dic;
    empty.SetDefaultAvailables(dic);
    empty.SetValuesFromCloud();
    empty.SetAllLocked();
    empty.SetAllAvailable();
    EXPECT_TRUE(empty.games.empty());
    EXPECT_TRUE(dic.empty());
}

// Follows the type through its stages: "authored" in the record, "free" after the defaults, then
// whatever the remote table says. Game "a" ends locked, "b" ends "paid" and "c", which has no
// entry, ends without a type.
TEST_F(Catalogue, DefaultsThenRemoteValuesDecideAvailability) {
    // With the scene registered, the type alone decides the results below.
    engine::SceneRegistry::Register("CatalogueTestScene", [](engine::Runtime&) {});
    CharacterData ch;
    for (const char* id : {"a", "b", "c"}) {
        auto g = std::make_shared<GameData>();
        g->gameID = id;
        g->gameName = "CatalogueTestScene";
        g->defaultType = "free";
        // Differs from the default, so defaults that were not applied would be noticed.
        g->type = "authored";
        ch.games.push_back(g);
    }
    std::map<std::string, nlohmann::json> dic;
    ch.SetDefaultAvailables(dic);
    for (auto& g : ch.games) EXPECT_EQ(g->type, std::optional<std::string>("free"));
    EXPECT_TRUE(dic.empty()) << "the dictionary is passed through untouched";

    CloudManager::dicValues = RemoteConfigGame::DecodeTable(R"({"a": {"type": "", "date": "24_12"},
                                                                "b": {"type": "paid", "date": "0_0"}})");
    ch.SetValuesFromCloud();
    EXPECT_FALSE(ch.games[0]->IsAvailable()) << "an empty remote type locks a free default";
    // Dates are written day first: "24_12" is day 24 of month 12.
    EXPECT_EQ(ch.games[0]->launchDate, (LaunchDate{24, 12}));
    EXPECT_EQ(ch.games[1]->type, std::optional<std::string>("paid"));
    EXPECT_TRUE(ch.games[1]->IsAvailable());
    // A game the table lacks: type absent (available) and no date.
    EXPECT_FALSE(ch.games[2]->type.has_value());
    // The earlier "free" is not kept for a game without an entry; its type is cleared, and an
    // absent type still allows play.
    EXPECT_TRUE(ch.games[2]->IsAvailable());
    EXPECT_EQ(ch.games[2]->launchDate, (LaunchDate{0, 0}));
}

// The three games share a permissive type and differ only in scene: one registered, one unknown
// and one with an empty name.
TEST_F(Catalogue, OnlyAGameWhoseSceneThisBuildHasIsAvailableEvenWhenEveryTypeAllowsIt) {
    engine::SceneRegistry::Register("CatalogueTestScene", [](engine::Runtime&) {});
    CharacterData ch;
    for (const char* scene : {"CatalogueTestScene", "NotInThisBuild", ""}) {
        auto g = std::make_shared<GameData>();
        g->gameID = std::string("g_") + scene;
        g->gameName = scene;
        g->type = "free";
        ch.games.push_back(g);
    }
    // The empty table leaves every type absent, which the type rule reads as available.
    CloudManager::dicValues = RemoteConfigGame::DecodeTable("{}");
    ch.SetValuesFromCloud();
    // Starts after the remote values are applied, so it counts only what the availability
    // questions log.
    LogCapture log;
    // Two games asked in three rounds make six refusals but only two lines, so each game reports
    // its lack once.
    for (int round = 0; round < 3; ++round) {
        EXPECT_TRUE(ch.games[0]->IsAvailable());
        for (int i : {1, 2}) {
            EXPECT_TRUE(ch.games[i]->TypeAllowsPlay());
            EXPECT_FALSE(ch.games[i]->IsAvailable()) << ch.games[i]->gameID;
        }
    }
    EXPECT_EQ(log.Lines().size(), 2u) << "one line for each game without its scene, however often asked";
}

// Each row applies one entry to a fresh game and checks the date, the type and the number of
// lines. A null date keeps the old one quietly, while an unreadable date keeps it and logs a line.
TEST_F(Catalogue, RemoteDatesSetTheLaunchDateOrKeepTheOldOne) {
    struct Case {
        const char* entry;  // the game's remote entry
        LaunchDate expected;
        int logLines;
    };
    // No row carries this date, so a kept date can't be mistaken for a newly set one.
    const LaunchDate before{24, 12};
    // A third part is ignored, so "5_3_9" reads as 5_3. Zero is accepted only as the pair "0_0";
    // "0_3" is refused. Days are checked against their month without a year, so "29_2" passes and
    // "30_2" does not. Signs, spaces and numbers too large to hold make a date unreadable.
    const std::vector<Case> cases = {
        {R"({"type": "", "date": "5_3"})", {5, 3}, 0},
        {R"({"type": "", "date": "5_3_9"})", {5, 3}, 0},
        {R"({"type": "", "date": "0_0"})", {0, 0}, 0},
        {R"({"type": "", "date": "31_12"})", {31, 12}, 0},
        {R"({"type": "", "date": null})", before, 0},
        {R"({"type": ""})", {0, 0}, 0},  // a missing date is the record's own "0_0"
        {R"({"type": "", "date": "abc"})", before, 1},
        {R"({"type": "", "date": "5"})", before, 1},
        {R"({"type": "", "date": "5_x"})", before, 1},
        {R"({"type": "", "date": "x_5"})", before, 1},
        {R"({"type": "", "date": ""})", before, 1},
        {R"({"type": "", "date": "_"})", before, 1},
        {R"({"type": "", "date": "5__3"})", before, 1},
        {R"({"type": "", "date": " 5_3"})", before, 1},
        {R"({"type": "", "date": "-5_3"})", before, 1},
        {R"({"type": "", "date": "32_1"})", before, 1},
        {R"({"type": "", "date": "31_2"})", before, 1},
        {R"({"type": "", "date": "30_2"})", before, 1},
        {R"({"type": "", "date": "31_4"})", before, 1},
        {R"({"type": "", "date": "31_11"})", before, 1},
        {R"({"type": "", "date": "29_2"})", {29, 2}, 0},
        {R"({"type": "", "date": "30_4"})", {30, 4}, 0},
        {R"({"type": "", "date": "5_13"})", before, 1},
        {R"({"type": "", "date": "0_3"})", before, 1},
        {R"({"type": "", "date": "99999999999999999999_3"})", before, 1},
    };
    for (const auto& c : cases) {
        GameData g;
        g.gameID = "g";
        g.launchDate = before;
        g.type = "free";
        // Wraps the row into a table with one game, for example {"g": {"type": "", "date":
        // "5_3"}}.
        CloudManager::dicValues = RemoteConfigGame::DecodeTable(std::string(R"({"g": )") + c.entry + "}");
        ASSERT_TRUE(CloudManager::dicValues) << c.entry;
        // Starts after decoding, so logLines covers only the step that applies the entry.
        LogCapture log;
        g.SetValuesFromCloud();
        EXPECT_EQ(g.launchDate, c.expected) << c.entry;
        EXPECT_EQ(g.type, std::optional<std::string>(""))
            << c.entry << ": the type applies whatever the date";
        EXPECT_EQ(static_cast<int>(log.Lines().size()), c.logLines) << c.entry;
    }
}

// The good entry belongs to the last game, so it is reached only if the three bad ones before it
// don't end the loop.
TEST_F(Catalogue, ABadDateOrEntryStopsOnlyItsOwnGame) {
    CharacterData ch;
    for (const char* id : {"bad_date", "bad_entry", "bad_type", "good"}) {
        auto g = std::make_shared<GameData>();
        g->gameID = id;
        g->type = "free";
        // Appears in no remote entry, so an unchanged date is recognisable.
        g->launchDate = {1, 1};
        ch.games.push_back(g);
    }
    // Starts before decoding, unlike in the date test, so lines from decoding and from applying
    // are counted together.
    LogCapture log;
    CloudManager::dicValues = RemoteConfigGame::DecodeTable(R"({"bad_date": {"type": "", "date": "5_x"},
        "bad_entry": "locked", "bad_type": {"type": 7, "date": "2_2"}, "good": {"type": "", "date": "9_9"}})");
    ch.SetValuesFromCloud();
    // A bad date costs only the date: the empty type is still taken over.
    EXPECT_EQ(ch.games[0]->type, std::optional<std::string>(""));
    EXPECT_EQ(ch.games[0]->launchDate, (LaunchDate{1, 1}));
    // An entry that is no object, or whose type is a number, is dropped whole: the readable "2_2"
    // of "bad_type" is not applied either.
    for (int i : {1, 2}) {
        EXPECT_EQ(ch.games[i]->type, std::optional<std::string>("free")) << ch.games[i]->gameID;
        EXPECT_EQ(ch.games[i]->launchDate, (LaunchDate{1, 1})) << ch.games[i]->gameID;
    }
    EXPECT_EQ(ch.games[3]->type, std::optional<std::string>(""));
    EXPECT_EQ(ch.games[3]->launchDate, (LaunchDate{9, 9}));
    EXPECT_EQ(log.Lines().size(), 3u) << "one line for each bad entry or date";
}

// Separates no table from an empty one. Valid JSON such as "5" or "null" is still no table, while
// "{}" is a table without entries and logs nothing.
TEST(RemoteGamesTable, TextThatIsNoTableGivesNoneWithOneLine) {
    const std::vector<std::string> noTable = {
        "", "   ", "{oops", "[1, 2]", "5", "\"x\"", "null", std::string(100, '[') + std::string(100, ']')};
    for (const auto& text : noTable) {
        LogCapture log;
        EXPECT_FALSE(RemoteConfigGame::DecodeTable(text).has_value()) << text;
        EXPECT_EQ(log.Lines().size(), 1u) << text;
    }
    LogCapture log;
    auto empty = RemoteConfigGame::DecodeTable("{}");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
    // A null type reads as absent and unknown keys are ignored. Entries "c" and "d" are no
    // objects; they stay in the table marked unreadable.
    auto table =
        RemoteConfigGame::DecodeTable(R"({"a": {"type": null, "extra": [1]}, "b": {}, "c": [], "d": 1})");
    ASSERT_TRUE(table);
    EXPECT_FALSE(table->at("a").type.has_value());
    EXPECT_FALSE(table->at("a").unreadable);
    EXPECT_EQ(table->at("b").date, std::optional<std::string>("0_0"));
    EXPECT_TRUE(table->at("c").unreadable);
    EXPECT_TRUE(table->at("d").unreadable);
    // The capture also spans the "{}" decode above, so both lines belong to "c" and "d".
    EXPECT_EQ(log.Lines().size(), 2u);
}

// The ten lines are: the numeric gameName, the day "x", the game without an ID, the repeated "g1",
// the game 7, the colour 12, the character without an ID, the repeated "A", the text "x", and the
// "games" of "B" that is no list.
TEST(CatalogueAsset, BadContentIsLeftOutWithALineAndTheRestLoads) {
    LogCapture log;
    auto c = CharactersContainer::FromJson(nlohmann::json::parse(R"({"data": [
        {"characterID": "A", "games": [{"gameID": "g1", "gameName": 5, "launchDate": {"day": "x", "month": 3}},
                                       {"gameName": "NoId"}, {"gameID": "g1"}, 7],
         "colors": ["#102030", 12], "animatorController": ""},
        {"games": []}, {"characterID": "A"}, "x",
        {"characterID": "B", "games": "none"}]})"),
                                           "test");
    // Only "A" and "B" remain; "B" stays although its games can't be read.
    ASSERT_EQ(c->data.size(), 2u);
    const auto& a = *c->data[0];
    ASSERT_EQ(a.games.size(), 1u);
    EXPECT_EQ(a.games[0]->gameName, "");
    // Day and month are read separately, so the bad day becomes 0 and the month stays 3.
    EXPECT_EQ(a.games[0]->launchDate, (LaunchDate{0, 3}));
    // An empty controller path counts as none and logs nothing.
    EXPECT_FALSE(a.animatorController.has_value());
    EXPECT_EQ(a.colors.size(), 1u);
    EXPECT_TRUE(c->data[1]->games.empty());
    EXPECT_EQ(log.Lines().size(), 10u);
    // Each line must carry the source name passed to FromJson.
    for (auto& l : log.Lines()) EXPECT_NE(l.find("test"), std::string::npos) << l;
}

}  // namespace
}  // namespace core
