/*
 * Exercises the settings panel and the sound and language buttons in the PanelsDemo scene.
 * PopupSettingsTest loads the scene and counts the panel's open and close events, while the tests
 * read its position, flags, texts and sounds. Waits on the panel are set against its 0.8-second
 * entrance and 0.5-second exit: a shorter one lands in the movement, where requests are dropped,
 * and one second is past either. Build has to run before the panel is used, but after any saved
 * setting the scene should start with.
 */
#include "menus/buttons/PopupSettings.h"

#include <gtest/gtest.h>

#include "core/audio/AudioPaths.h"
#include "core/settings/DataManager.h"
#include "engine/core/Application.h"
#include "menus/buttons/ButtonsTestFixture.h"
#include "menus/buttons/LanguageButton.h"
#include "menus/buttons/PanelsDemo.h"
#include "menus/buttons/SoundButton.h"

namespace menus {
using namespace engine;

namespace {
struct PopupSettingsTest : testing::ButtonsTest {
    PopupSettings* settings = nullptr;
    int opened = 0, closed = 0;
    void Build() {
        Load("PanelsDemo");
        settings = rt->FindObjectOfType<PopupSettings>();
        ASSERT_TRUE(settings);
        settings->OnMenuOpen.Add([this] { ++opened; });
        settings->OnMenuClose.Add([this] { ++closed; });
    }
    // The second text is the version line, the first the title.
    std::string Version() const { return settings->myText[1]->text; }
    float Y() const { return settings->transform().localPosition().y; }
    SceneObject& Close() { return *settings->object().FindChild("Close"); }
    std::string Voice(const char* code) { return audiopaths::VoicePath(audiopaths::VoiceSettings, code); }
};
}  // namespace

TEST_F(PopupSettingsTest, ItStartsHiddenBelowTheScreenAndSlidesUpOverTheDimmerInEightTenths) {
    Build();
    EXPECT_FLOAT_EQ(Y(), settings->HiddenY());
    EXPECT_LT(Y() + 0.5f * settings->myRect->rect().height, settings->sizeBack->rect().yMin());
    EXPECT_FALSE(settings->background->enabled());
    settings->ShowMenu();
    EXPECT_TRUE(settings->isShowing && settings->isAnimating);
    EXPECT_TRUE(settings->background->enabled());
    // 0.7 seconds is just inside the entrance and the total of 0.85 just past it, which pins its
    // length near 0.8.
    rt->RunSeconds(0.7);
    EXPECT_TRUE(settings->isAnimating);
    rt->RunSeconds(0.15);
    EXPECT_FALSE(settings->isAnimating);
    EXPECT_FLOAT_EQ(Y(), settings->showPosition.y);
    EXPECT_FLOAT_EQ(settings->background->alpha(), PopupMenu::kBackgroundAlpha);
    EXPECT_EQ(opened, 1);
}

TEST_F(PopupSettingsTest, TheSpokenTitlePlaysOnEveryShowMenuEvenWhenAlreadyUpInTheCurrentLanguage) {
    Build();
    StopAllSounds();
    settings->ShowMenu();
    EXPECT_EQ(Playing(Voice("en")), 1);
    rt->RunSeconds(1);
    ASSERT_TRUE(settings->isShowing && !settings->isAnimating);
    StopAllSounds();
    settings->ShowMenu();  // already up: the show is dropped, the title is spoken
    // The base class returns early without raising OnMenuOpen, but PopupSettings::ShowMenu plays
    // the voice after that call in every case.
    EXPECT_EQ(Playing(Voice("en")), 1);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(settings->isAnimating);
    // Index 5 is French here; the panel stays up, so again only the voice answers.
    core::LanguageManager::SetLanguageIndex(5);
    StopAllSounds();
    settings->ShowMenu();
    EXPECT_EQ(Playing(Voice("fr")), 1);
    EXPECT_EQ(Playing(Voice("en")), 0);
}

TEST_F(PopupSettingsTest, TheVersionLineShowsOnlyWhileTheMenuIsUp) {
    Build();
    const std::string line = "v" + Application::Version();
    EXPECT_EQ(Version(), "");
    settings->ShowMenu();
    EXPECT_EQ(Version(), line);
    settings->HideMenu(true);  // dropped during the entrance: the panel stays up, with its line
    EXPECT_EQ(Version(), line);
    rt->RunSeconds(1);
    settings->HideMenu(true);
    EXPECT_EQ(Version(), "");
    settings->ShowMenu();  // dropped during the exit: no line on a panel going away
    EXPECT_EQ(Version(), "");
    rt->RunSeconds(1);
    EXPECT_FALSE(settings->isShowing);
    EXPECT_EQ(Version(), "");
    settings->ShowMenu();
    rt->RunSeconds(1);
    settings->HideInmediatly();
    EXPECT_EQ(Version(), "");
}

TEST_F(PopupSettingsTest, TheCloseButtonDoesNothingDuringTheEntranceAndHidesAfterIt) {
    Build();
    settings->ShowMenu();
    rt->RunSeconds(0.3);
    Tap(Close());
    // The entrance ends within this wait, so a tap that had been kept for later would take effect
    // here.
    rt->RunSeconds(0.6);
    EXPECT_TRUE(settings->isShowing);
    EXPECT_FALSE(settings->isAnimating);
    EXPECT_FLOAT_EQ(Y(), settings->showPosition.y);
    EXPECT_EQ(closed, 0);
    Tap(Close());
    EXPECT_FALSE(settings->isShowing);
    EXPECT_EQ(closed, 1);
    rt->RunSeconds(0.6);
    EXPECT_FALSE(settings->isAnimating);
    EXPECT_FLOAT_EQ(Y(), settings->HiddenY());
    EXPECT_FALSE(settings->background->enabled()) << "no invisible dimmer left to eat touches";
}

TEST_F(PopupSettingsTest, TheBackKeyHidesAShownPanelButNotOneThatMoves) {
    Build();
    settings->ShowMenu();
    rt->RunSeconds(0.2);
    Back();
    EXPECT_TRUE(settings->isShowing);
    rt->RunSeconds(0.7);
    Back();
    EXPECT_FALSE(settings->isShowing);
    EXPECT_EQ(closed, 1);
    // isShowing went false with the press before, so this one finds nothing to hide although the
    // panel is still moving.
    Back();  // hiding: nothing more
    EXPECT_EQ(closed, 1);
}

TEST_F(PopupSettingsTest, AHideForAnotherPanelRaisesNoCloseEventAndHideInmediatlyNone) {
    Build();
    settings->ShowMenu();
    rt->RunSeconds(1);
    // With false the hide does not hand the menu back, so OnMenuClose stays silent while the slide
    // runs as usual.
    settings->HideMenu(false);
    rt->RunSeconds(1);
    EXPECT_FALSE(settings->isShowing);
    EXPECT_EQ(closed, 0);
    settings->ShowMenu();
    rt->RunSeconds(0.4);
    settings->HideInmediatly();
    EXPECT_EQ(closed, 0);
    EXPECT_FALSE(settings->isShowing || settings->isAnimating);
    EXPECT_FLOAT_EQ(Y(), settings->HiddenY());
    // The entrance had 0.4 seconds left; waiting longer than that shows that its move was killed.
    rt->RunSeconds(1);
    EXPECT_FLOAT_EQ(Y(), settings->HiddenY()) << "no tween left running";
}

TEST_F(PopupSettingsTest, TheTitleFollowsTheLanguageInItsFont) {
    Build();
    EXPECT_EQ(settings->myText[0]->text, "Settings");
    // The panel is still hidden here: the title changes through onChangeLanguage, which
    // PopupSettings listens to from its first frame.
    core::LanguageManager::ChangeLanguage();  // es
    EXPECT_EQ(settings->myText[0]->text, "Configuración");
    core::LanguageManager::ChangeLanguage();  // zn
    EXPECT_EQ(settings->myText[0]->text, "设置");
    EXPECT_EQ(settings->myText[0]->font, core::LanguageManager::GetFont());
    // Equality alone would also hold if GetFont gave this one for every language.
    EXPECT_NE(settings->myText[0]->font, "Fonts/Andika");
}

TEST_F(PopupSettingsTest, TheSoundButtonShowsItsPictureAfterHalfASecondThenFlipsWithEveryPress) {
    Build();
    auto* sound = rt->FindObjectOfType<SoundButton>();
    ASSERT_TRUE(sound && sound->myImage);
    rt->RunSeconds(0.4);
    EXPECT_FALSE(sound->myImage->enabled()) << "hidden for the first half second";
    rt->RunSeconds(0.2);
    ASSERT_TRUE(sound->myImage->enabled());
    EXPECT_EQ(sound->myImage->sprite, sound->buttonOn);
    settings->ShowMenu();
    rt->RunSeconds(1);
    Tap(sound->object());
    EXPECT_EQ(sound->myImage->sprite, sound->buttonOff);
    // One press reaches the picture, the playing audio and the saved setting alike.
    EXPECT_FALSE(core::AudioManager::Instance()->soundPlay);
    EXPECT_FALSE(core::DataManager::SoundOn());
    Tap(sound->object());
    EXPECT_EQ(sound->myImage->sprite, sound->buttonOn);
    EXPECT_TRUE(core::DataManager::SoundOn());
    int soundEvents = 0;
    // The condition adds 1 for an event with this name and no parameters, and 0 otherwise; two
    // presses give 2.
    for (auto& e : ButtonEvents()) soundEvents += e.name == "BtnClick_Sound" && e.parameters.empty();
    EXPECT_EQ(soundEvents, 2);
}

TEST_F(PopupSettingsTest, TheSoundButtonStartsOnTheSavedSetting) {
    // Saved before Build, so the scene finds the setting when its button starts.
    core::DataManager::SetSoundOn(false);
    Build();
    auto* sound = rt->FindObjectOfType<SoundButton>();
    rt->RunSeconds(0.6);
    EXPECT_EQ(sound->myImage->sprite, sound->buttonOff);
}

TEST_F(PopupSettingsTest, TheLanguageButtonDrawsItsNameAfterHalfASecondAndAtOnceAfterEachPress) {
    Build();
    auto* language = rt->FindObjectOfType<LanguageButton>();
    ASSERT_TRUE(language && language->textLanguage);
    rt->RunSeconds(0.4);
    EXPECT_EQ(language->textLanguage->text, "");
    rt->RunSeconds(0.2);
    EXPECT_EQ(language->textLanguage->text, "English");
    settings->ShowMenu();
    rt->RunSeconds(1);
    // The names follow index order from 1, since English at 0 is already shown; the sixth press
    // wraps round to it.
    const char* names[] = {"Español", "中文", "Русский", "Português", "Français", "English"};
    for (const char* name : names) {
        const Vec2 p = ScreenOf(language->object());
        // Press and release are stepped by hand so that nothing runs between the release frame and
        // the checks.
        Input().Down(p);
        rt->Step();
        Input().Up(p);
        rt->Step();  // the click: the label changes in this very frame
        EXPECT_EQ(language->textLanguage->text, name);
        EXPECT_EQ(language->textLanguage->font, core::LanguageManager::GetFont());
    }
    EXPECT_EQ(core::LanguageManager::currentIndex, 0);
    EXPECT_TRUE(core::DataManager::languageModify());
}

}  // namespace menus
