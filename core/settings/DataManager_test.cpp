/*
 * Checks the saved settings against a store in a temporary folder, with the catalogue and the
 * static managers reset around each test. Restart closes the store, drops the cached state and
 * opens the same folder, so a value read afterwards must have been saved. A second fixture swaps
 * in a small catalogue to show that opened flags follow the gameID and reach freshly loaded
 * records through DataManager::StartManager.
 */
#include "core/settings/DataManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <functional>

#include "core/cloud/CloudTestFixture.h"
#include "engine/core/Log.h"

namespace core {
namespace {
using engine::Preferences;
using engine::Resources;
using Settings = core::testing::CoreTest;

TEST_F(Settings, FirstRunHasSoundOnParentPagesDeviceLanguageAndNothingOpened) {
    EXPECT_TRUE(DataManager::SoundOn());
    EXPECT_TRUE(DataManager::ParentMenu());
    EXPECT_FALSE(DataManager::languageModify());
    EXPECT_EQ(DataManager::currentLanguage(), 0);
    // Run before the loop, so the flags checked are those assigned from the store and not just the
    // records' initial values.
    DataManager::StartManager();
    auto container = CharactersContainer::Load();
    ASSERT_TRUE(container);
    int games = 0;
    for (auto& ch : container->data)
        for (auto& g : ch->games) {
            EXPECT_FALSE(g->isOpened) << g->gameID;
            ++games;
        }
    // Shows that the loops ran at all, since an empty catalogue would pass the checks above. The
    // number belongs to the catalogue asset and has to change with it.
    EXPECT_EQ(games, 26);
    // Reading the defaults stores nothing.
    EXPECT_TRUE(Preferences::All().empty());
}

TEST_F(Settings, BooleanSettingsReadTrueOnlyForAStoredOne) {
    struct Setting {
        const char* key;
        std::function<bool()> read;
    };
    // The first two settings default to 1 and the others to 0, so the stored value is seen to
    // override either default.
    const std::vector<Setting> settings = {
        {DataManager::KEY_SOUND_ON, [] { return DataManager::SoundOn(); }},
        {DataManager::KEY_SHOWPARENTMENU, [] { return DataManager::ParentMenu(); }},
        {DataManager::KEY_LANGUAGE_MODIFY, [] { return DataManager::languageModify(); }},
        {"opened_puzzle", [] { return DataManager::IsGameOpened("puzzle"); }},
    };
    // The rule is equality with 1, not being non-zero: 2 and -1 both read false.
    const std::vector<std::pair<int32_t, bool>> stored = {
        {1, true}, {0, false}, {2, false}, {-1, false}, {INT32_MAX, false}, {INT32_MIN, false}};
    for (const auto& s : settings)
        for (const auto& [value, expected] : stored) {
            Preferences::SetInt(s.key, value);
            EXPECT_EQ(s.read(), expected) << s.key << " holding " << value;
        }
}

TEST_F(Settings, WritesReachTheStoreAtOnceAndSurviveARestart) {
    DataManager::SetSoundOn(false);
    // The default -7 is a value these tests do not store, so getting it back would mean that the
    // key is absent.
    EXPECT_EQ(Preferences::GetInt("soundOn", -7), 0);
    DataManager::SetParentMenu(false);
    DataManager::SetLanguageModify(true);
    EXPECT_EQ(Preferences::GetInt("languageModify", -7), 1);
    Restart();
    EXPECT_FALSE(DataManager::SoundOn());
    EXPECT_FALSE(DataManager::ParentMenu());
    EXPECT_TRUE(DataManager::languageModify());
    DataManager::SetSoundOn(true);
    EXPECT_TRUE(DataManager::SoundOn());
    for (int32_t index = 0; index <= 5; ++index) {
        DataManager::SetCurrentLanguage(index);
        Restart();
        EXPECT_EQ(DataManager::currentLanguage(), index);
        // For index 0 the check above would pass even with nothing saved, since an absent key
        // reads 0 as well; here it would give -7.
        EXPECT_EQ(Preferences::GetInt("currentLangu", -7), index);
    }
}

// A catalogue of its own in a temporary assets folder: two games sharing one scene.
struct OpenedFlags : Settings {
    engine::testing::TempDir assets;
    // The asset root is shared by the whole process, so it is remembered here and put back in
    // TearDown.
    std::filesystem::path oldRoot;
    void SetUp() override {
        Settings::SetUp();
        oldRoot = Resources::Root();
        WriteCatalogue("Shared", "Art/Icons/Games/one");
        Resources::SetRoot(assets.path());
    }
    void TearDown() override {
        // Put back before the base TearDown, which clears the resource cache, so later tests load
        // from the old root.
        Resources::SetRoot(oldRoot);
        Settings::TearDown();
    }
    // The scene becomes the gameName of both games and the icon goes to the first only; the
    // gameIDs stay fixed. Records already loaded do not change when the file is rewritten.
    void WriteCatalogue(const std::string& scene, const std::string& icon) {
        std::filesystem::create_directories(assets.path() / "Data");
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before anything loads it.
        std::ofstream(assets.path() / "Data/CharacterDataContainer.json")
            << R"({"data": [{"characterID": "Test",
            "games": [{"gameID": "a_one", "gameName": ")"
            << scene << R"(", "gameIcon": ")" << icon << R"(",
                       "defaultType": "free"},
                      {"gameID": "a_two", "gameName": ")"
            << scene << R"(", "defaultType": "free"}],
            "path_Win": "Art/Test/Win", "colors": ["#ff0000", "#00ff00"]}]})";
    }
};

TEST_F(OpenedFlags, AreKeyedByGameIdAndSurviveARestartEvenWhenTheAssetChanges) {
    auto one = Game("a_one");
    std::map<std::string, nlohmann::json> dic;
    one->SetDefaultAvailables(dic);
    one->SetGameAsOpen();
    EXPECT_TRUE(one->isOpened);
    EXPECT_EQ(Preferences::GetInt("opened_a_one", 0), 1);
    // Both games are named Shared, so a key made from the name would open the two together; keyed
    // by gameID, a_two stays absent.
    EXPECT_FALSE(Preferences::HasKey("opened_Shared"));
    EXPECT_FALSE(Preferences::HasKey("opened_a_two"));

    Restart();
    // Written after the cache was cleared and before the next load, so Game reads the new names.
    WriteCatalogue("Renamed", "Art/Icons/Games/other");
    auto fresh = Game("a_one");
    // The old record is still held by one, so the two addresses cannot match through reused
    // memory.
    ASSERT_NE(fresh.get(), one.get()) << "a restart must load the records afresh";
    EXPECT_FALSE(fresh->isOpened) << "opened flags arrive with the start-up step";
    DataManager::StartManager();
    EXPECT_TRUE(Game("a_one")->isOpened);
    EXPECT_FALSE(Game("a_two")->isOpened);
    // Only the opened flag outlives the process: availability starts again from the asset.
    EXPECT_FALSE(fresh->type.has_value());
    EXPECT_EQ(fresh->gameName, "Renamed");
}

}  // namespace
}  // namespace core
