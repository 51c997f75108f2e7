// Content check: every translated text of the menu screens, in every language, fits its box at the
// reference resolution (one UI unit a pixel), after its best fit. Texts that show several keys
// over time (the intro's pages, the ribbons' states and dates) are tried with each of them.
#include <gtest/gtest.h>

#include <set>

#include "core/localization/LanguageManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "menus/buttons/LocalizedText.h"
#include "menus/exit/PopupClose.h"
#include "menus/intro/LogoScreen.h"
#include "menus/mainmenu/MenuTestSupport.h"
#include "menus/ribbons/RibandButton.h"

namespace menus {
namespace {
using namespace engine;
using core::LanguageManager;
using testing::MenuTest;

// Loads a scene once per language and measures its texts at 1920x1080, where a scale of 1 means
// one pixel per UI unit. There are two kinds of check: Expect puts a given string into a text
// first, ExpectAllShown takes the texts as the scene left them.
struct TextsFit : MenuTest {
    // A set kept across all languages: repeating a key in another language adds nothing, so the
    // final size is the number of different texts, however many languages there are.
    std::set<std::string> seen;  // keys and texts tried, to be sure the check covers them

    void SetUp() override {
        MenuTest::SetUp();
        core::LanguageManager::StartManager();  // the fonts of every language
    }

    // Each call replaces the runtime, so pointers found in the previous scene are dead afterwards.
    // The language has to be chosen before the call, since the scene writes its first texts while
    // it starts.
    void Load(const std::string& scene) {
        rt = std::make_unique<Runtime>();
        rt->Service<Screen>().SetSize(1920, 1080);
        rt->Service<ui::UiSystem>();
        ASSERT_TRUE(rt->LoadSceneNow(scene));
        rt->RunSeconds(0.1);
    }
    // The text as shown, in the current language's font.
    void Expect(ui::Text& t, const std::string& shown, const std::string& what) {
        // The font goes in before measuring, because widths and the best-fit size depend on it.
        t.font = LanguageManager::GetFont();
        t.text = shown;
        seen.insert(what);
        const auto pic = t.Picture(1);
        // An assertion in a helper leaves only the helper; the calling test goes on with its next
        // text.
        ASSERT_TRUE(pic) << what;
        EXPECT_TRUE(t.FitsRect(1)) << LanguageManager::GetCurrentLanguage() << " " << what << " \"" << shown
                                   << "\" in " << t.object().name << ": " << pic->width() << "x"
                                   << pic->height() << " in a box of " << t.rect().width << "x"
                                   << t.rect().height << " at size " << t.DrawnFontSize(1);
    }
    // Every text the scene shows now, as its own code set it.
    void ExpectAllShown() {
        for (auto* t : rt->FindObjectsOfType<ui::Text>(true)) {
            // A text may rightly be empty, such as the outer line of a ribbon without a date, and
            // then there is no picture to measure.
            if (t->text.empty()) continue;
            const auto pic = t->Picture(1);
            EXPECT_TRUE(pic) << t->object().name;
            EXPECT_TRUE(t->FitsRect(1))
                << LanguageManager::GetCurrentLanguage() << " \"" << t->text << "\" in " << t->object().name
                << ": " << (pic ? pic->width() : 0) << "x" << (pic ? pic->height() : 0) << " in a box of "
                << t->rect().width << "x" << t->rect().height;
        }
    }
};

TEST_F(TextsFit, IntroPagesAndItsButton) {
    for (const char* lang : LanguageManager::languages) {
        SCOPED_TRACE(lang);
        Language(lang);
        Load("Intro");
        auto* screen = rt->FindObjectOfType<LogoScreen>(true);
        ASSERT_TRUE(screen && screen->infoText && screen->buttonText);
        for (const char* key : {"parent_menu_1", "parent_menu_2", "parent_menu_3"})
            Expect(*screen->infoText, LanguageManager::Trad(key), key);
        Expect(*screen->buttonText, LanguageManager::Trad("begin_button"), "begin_button");
    }
    // Three pages and one button.
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(TextsFit, MenuRibbonsInEveryStateAndDateAndTheExitQuestion) {
    for (const char* lang : LanguageManager::languages) {
        SCOPED_TRACE(lang);
        Language(lang);
        Load("Menu");
        // Long enough for the entrance to end, so the ribbons have been enabled and drawn.
        rt->RunSeconds(3.5);
        auto* r = rt->FindObjectOfType<RibandButton>(true);
        ASSERT_TRUE(r && r->textOutside && r->textInside);
        // A ribbon is in one state at a time, so the texts of the other states are written
        // straight into its labels.
        for (const char* key : {"unlock_game_icon", "notAvailable_game_icon"})
            Expect(*r->textOutside, LanguageManager::Trad(key), key);
        Expect(*r->textInside, LanguageManager::Trad("available_game_icon"), "available_game_icon");
        // Day and month zero give the line without a date.
        Expect(*r->textInside, NotAvailableInnerText(0, 0, lang), "coming_soon");
        // Day 28 exists in every month and has two digits, so each month is tried with a day of
        // full length.
        for (int month = 1; month <= 12; ++month)
            Expect(*r->textInside, NotAvailableInnerText(28, month, lang), "month_" + std::to_string(month));
        auto* exit = rt->FindObjectOfType<PopupClose>(true);
        ASSERT_TRUE(exit && !exit->myText.empty() && exit->myText[0]);
        // Lets the panel fill in its own question; the next line then measures that very string.
        exit->ShowText();
        Expect(*exit->myText[0], exit->myText[0]->text, "exit_game");
        ExpectAllShown();
    }
    // Two outer texts, the new-game line, the line without a date, twelve months and the exit
    // question: 2 + 1 + 1 + 12 + 1 = 17.
    EXPECT_EQ(seen.size(), 17u);
}

TEST_F(TextsFit, PanelsTitlesLabelsAndTheParentsPage) {
    std::set<std::string> keys;
    for (const char* lang : LanguageManager::languages) {
        SCOPED_TRACE(lang);
        Language(lang);
        Load("PanelsDemo");
        // Makes the labels that listen for a language change write their text again, and the step
        // after it lets the frame's work follow before measuring.
        LanguageManager::onChangeLanguage.Invoke();
        rt->Step();
        for (auto* l : rt->FindObjectsOfType<LocalizedText>(true)) {
            keys.insert(l->key);
            auto* t = l->object().GetComponent<ui::Text>();
            ASSERT_TRUE(t);
            EXPECT_TRUE(t->FitsRect(1)) << lang << " " << l->key << " in " << t->object().name << ": box "
                                        << t->rect().width << "x" << t->rect().height;
        }
        ExpectAllShown();
    }
    // Guards against an empty success: if a label lost its key or its component, the loop above
    // would simply have had less to check.
    for (const char* key : {"parent_gate_title", "parents_button", "parents_info_title", "parents_info_body",
                            "parents_info_credits"})
        EXPECT_TRUE(keys.count(key)) << key << " is on no panel";
}

}  // namespace
}  // namespace menus
