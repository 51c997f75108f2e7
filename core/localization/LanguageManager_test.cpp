/*
 * Checks the language manager against a preference store in a temporary folder, with the device
 * locale chosen by the test. Start reopens that store and runs the start-up, which stands for a
 * new launch on the same device. The manager's own state is static and the fixture does not reset
 * it, so each test sets the index, the table or the fonts it depends on before checking them.
 */
#include "core/localization/LanguageManager.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/testing/TestScene.h"

using core::LanguageManager;
using engine::Application;
using engine::Preferences;

namespace {

struct LanguageTest : ::testing::Test {
    engine::testing::TempDir dir;
    void SetUp() override { Preferences::Open(dir.path()); }
    void TearDown() override {
        Preferences::Close();
        Application::SetLocale("");
    }
    // A start of the application on a device with this locale.
    void Start(const std::string& locale) {
        // The same folder is opened again, so settings saved before the call are still there for
        // StartManager.
        Preferences::Close();
        Preferences::Open(dir.path());
        Application::SetLocale(locale);
        LanguageManager::StartManager();
    }
};

TEST_F(LanguageTest, DeviceLanguagePicksTheCodeOnAFreshInstall) {
    struct Row {
        const char* locale;
        const char* code;
    };
    for (Row r :
         {Row{"pt_BR", "pt"}, Row{"de_DE", "en"}, Row{"zh_CN", "zn"}, Row{"zh_TW", "zn"}, Row{"ru_RU", "ru"},
          Row{"es_ES", "es"}, Row{"fr_FR", "fr"}, Row{"en_GB", "en"}, Row{"ja_JP", "en"}}) {
        // The nine launches can share one folder because a language taken from the device is not
        // saved and the manual flag stays unset.
        Start(r.locale);
        EXPECT_EQ(LanguageManager::GetCurrentLanguage(), r.code) << r.locale;
    }
}

TEST_F(LanguageTest, TheLanguageButtonCyclesAndAManualChoiceSurvivesARestart) {
    Start("pt_BR");
    EXPECT_EQ(LanguageManager::GetCurrentLanguage(), "pt");
    // pt has index 4, so one press moves to 5, fr, and saves it; the next launch takes that 5
    // although the device is still Portuguese.
    LanguageManager::ChangeLanguage();
    EXPECT_EQ(LanguageManager::GetCurrentLanguage(), "fr");
    Start("pt_BR");
    EXPECT_EQ(LanguageManager::GetCurrentLanguage(), "fr");
    LanguageManager::ChangeLanguage();
    EXPECT_TRUE(LanguageManager::IsCurrentLanguageEnglish());
    // The last press wrapped from 5 to 0. A saved 0 has to beat the device too, and only the
    // languageModify flag tells it from an absent value.
    Start("pt_BR");
    EXPECT_EQ(LanguageManager::GetCurrentLanguage(), "en");
    std::vector<std::string> cycle;
    // Six presses from index 0 visit 1 to 5 and end at 0 again, so the whole array is covered.
    for (int i = 0; i < 6; ++i) {
        LanguageManager::ChangeLanguage();
        cycle.push_back(LanguageManager::GetCurrentLanguage());
    }
    EXPECT_EQ(cycle, (std::vector<std::string>{"es", "zn", "ru", "pt", "fr", "en"}));
    EXPECT_EQ(Preferences::GetInt("languageModify"), 1);
    EXPECT_EQ(Preferences::GetInt("currentLangu"), 0);
}

TEST_F(LanguageTest, SavedIndexIsIgnoredUntilChosenByHandAndOutOfRangeFallsBackToTheDevice) {
    // Index 3 is ru, yet the Spanish device wins because languageModify has not been stored.
    Preferences::SetInt("currentLangu", 3);
    Start("es_ES");
    EXPECT_EQ(LanguageManager::GetCurrentLanguage(), "es");
    Preferences::SetInt("languageModify", 1);
    // With the flag set the index is read, but 9 lies past the last valid index, 5; the start-up
    // must warn and ask the device instead.
    Preferences::SetInt("currentLangu", 9);
    engine::LogCapture logs;
    Start("es_ES");
    EXPECT_EQ(LanguageManager::GetCurrentLanguage(), "es");
    EXPECT_EQ(logs.Count("outside 0 to 5"), 1);
}

TEST_F(LanguageTest, LanguageChangeEventIsRaisedOncePerPressAndHandlersCanLeave) {
    Start("en_US");
    int calls = 0;
    auto token = LanguageManager::onChangeLanguage.Add([&] { ++calls; });
    LanguageManager::ChangeLanguage();
    LanguageManager::onChangeLanguage.Remove(token);
    // This press comes after the removal, so a count of 1 shows both that the first press called
    // the handler once and that this one did not.
    LanguageManager::ChangeLanguage();
    EXPECT_EQ(calls, 1);
}

TEST_F(LanguageTest, TradFallsBackToEnglishThenToNoWord) {
    // Four kinds of row: complete, English only, without English, and one that is not an object
    // and is skipped on loading.
    LanguageManager::LoadTranslations(R"({
        "hello": {"en": "Hello", "es": "Hola", "zn": "你好", "ru": "Привет", "pt": "Olá", "fr": "Bonjour"},
        "partial": {"en": "Only English"},
        "none": {"es": "Solo español"},
        "broken": 5
    })");
    engine::LogCapture logs;
    for (int i = 0; i < 6; ++i) {
        LanguageManager::SetLanguageIndex(i);
        // An unknown key returns before the language is looked at, so the answer is the same for
        // all six indices.
        EXPECT_EQ(LanguageManager::Trad("missing_key"), "No Word");
    }
    LanguageManager::SetLanguageIndex(2);
    EXPECT_EQ(LanguageManager::Trad("hello"), "你好");
    EXPECT_EQ(LanguageManager::Trad("partial"), "Only English");
    EXPECT_EQ(LanguageManager::Trad("partial"), "Only English");
    // This row has Spanish only, so the look-up for zn and the English fallback both miss.
    EXPECT_EQ(LanguageManager::Trad("none"), "No Word");
    EXPECT_EQ(LanguageManager::Trad("broken"), "No Word");
    // A pair is warned about once per process, so this count needs a key that no other test here
    // looks up in zn.
    EXPECT_EQ(logs.Count("\"partial\" has no \"zn\""), 1);  // logged the first time only
}

TEST_F(LanguageTest, FontFollowsTheLanguageFirstOfItsTypeThenTheGeneralFont) {
    // The doubled general and Chinese entries make the order matter: the first entry of a type has
    // to win.
    LanguageManager::myFonts.fonts = {{core::FontType::GeneralFont, "", "general-1"},
                                      {core::FontType::ChinesseFont, "", "chinese-1"},
                                      {core::FontType::ChinesseFont, "", "chinese-2"},
                                      {core::FontType::GeneralFont, "", "general-2"},
                                      {core::FontType::RussianFont, "", "russian-1"}};
    struct Row {
        int index;
        const char* font;
    };
    for (Row r : {Row{2, "chinese-1"}, Row{3, "russian-1"}, Row{1, "general-1"}, Row{0, "general-1"}}) {
        LanguageManager::SetLanguageIndex(r.index);
        EXPECT_EQ(LanguageManager::GetFont(), r.font) << r.index;
    }
    // Entry 4 is the only Russian font. Without it index 3 falls back to the first general font,
    // general-1, and not to general-2.
    LanguageManager::myFonts.fonts.erase(LanguageManager::myFonts.fonts.begin() + 4);
    LanguageManager::SetLanguageIndex(3);
    EXPECT_EQ(LanguageManager::GetFont(), "general-1");
}

TEST_F(LanguageTest, ShippedTablesLoadAtStartUp) {
    Start("ru_RU");
    // Trad may answer with the English fallback, so this proves that the key has a text, not that
    // the text is Russian.
    EXPECT_NE(LanguageManager::Trad("settings"), "No Word");
    EXPECT_FALSE(LanguageManager::GetFont().empty());
    ASSERT_EQ(LanguageManager::myFonts.fonts.size(), 3u);
}

}  // namespace
