#include "menus/intro/LogoScreen.h"

#include <gtest/gtest.h>

#include "core/audio/AudioManager.h"
#include "core/localization/LanguageManager.h"
#include "engine/core/Preferences.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/testing/TestScene.h"

using namespace engine;
using menus::LogoScreen;

namespace {

struct IntroTest : ::testing::Test {
    engine::testing::TempDir dir;
    std::unique_ptr<Runtime> rt;
    Ref<LogoScreen> screen;

    void SetUp() override {
        Preferences::Open(dir.path());
        core::AudioManager::Reset();
        // A stand-in menu when the real one is not part of this build.
        if (!SceneRegistry::Find("Menu"))
            SceneRegistry::Register("Menu", [](Runtime& r) { r.CreateObject("menu"); });
    }
    void TearDown() override {
        rt.reset();
        Preferences::Close();
    }
    void Start() {
        core::LanguageManager::StartManager();
        rt = std::make_unique<Runtime>();
        ASSERT_TRUE(rt->LoadSceneNow("Intro"));
        screen = rt->FindObjectOfType<LogoScreen>();
        ASSERT_TRUE(screen);
    }
    ScriptedInput& In() { return rt->Service<InputSystem>().Scripted(); }
    // Runs until the pages take input (or gives up after `limit` seconds).
    bool WaitForPages(double limit = 10) {
        for (double t = 0; t < limit; t += 1.0 / 60) {
            if (screen->textActive) return true;
            rt->Step();
        }
        return false;
    }
    void Tap() {
        In().Tap({640, 360});
        rt->RunSeconds(0.6);
    }
    // A flick: the finger is still moving right in the frame it lifts.
    void SwipeRight() {
        In().Down({400, 360});
        rt->Step();
        In().Move({500, 360});
        rt->Step();
        In().Move({700, 360});
        In().Up({700, 360});
        rt->RunSeconds(0.6);
    }
};

TEST_F(IntroTest, ReturningUserSeesOnlyTheLogoThenTheMenuWipesIn) {
    Preferences::SetInt("parentMenu", 0);
    Start();
    rt->RunSeconds(4.0);
    EXPECT_EQ(rt->activeSceneName(), "Intro");
    EXPECT_FALSE(screen->textActive);
    rt->RunSeconds(0.5);
    EXPECT_EQ(rt->activeSceneName(), "Menu");
    Ref<SceneObject> canvas = screen->canvas;
    EXPECT_TRUE(canvas);  // kept across the load, wiping over the menu
    rt->RunSeconds(1.5);
    EXPECT_FALSE(canvas);
    EXPECT_FALSE(screen);
}

TEST_F(IntroTest, AnIntroReplacedByAnotherLoadLeavesNothingBehind) {
    Preferences::SetInt("parentMenu", 0);
    Start();
    const size_t roots = rt->roots().size();
    for (int i = 0; i < 5; ++i) {
        rt->RunSeconds(1.0);  // the logo is showing
        ASSERT_TRUE(rt->LoadSceneNow("Intro"));
    }
    rt->RunSeconds(1.0);
    EXPECT_EQ(rt->roots().size(), roots);
    EXPECT_EQ(rt->FindObjectsOfType<LogoScreen>(true).size(), 1u);
}

TEST_F(IntroTest, PagesGoForwardOnATapBackOnARightSwipeAndStopAtTheEnds) {
    Start();
    ASSERT_TRUE(WaitForPages());
    EXPECT_EQ(screen->textIndex, 0);
    SwipeRight();  // page 0 ignores back
    EXPECT_EQ(screen->textIndex, 0);
    Tap();
    EXPECT_EQ(screen->textIndex, 1);
    EXPECT_FALSE(screen->button->activeSelf());
    SwipeRight();
    EXPECT_EQ(screen->textIndex, 0);
    Tap();
    Tap();
    EXPECT_EQ(screen->textIndex, 2);
    EXPECT_TRUE(screen->button->activeSelf());  // shown the first time page 2 is reached
    Tap();                                      // page 2 ignores forward
    EXPECT_EQ(screen->textIndex, 2);
    SwipeRight();
    EXPECT_EQ(screen->textIndex, 1);
    EXPECT_TRUE(screen->button->activeSelf());  // stays once shown
    EXPECT_EQ(screen->infoText->text, core::LanguageManager::Trad("parent_menu_2"));
}

TEST_F(IntroTest, InputDuringAPageChangeIsIgnored) {
    Start();
    ASSERT_TRUE(WaitForPages());
    In().Tap({640, 360});
    rt->RunSeconds(0.1);
    In().Tap({640, 360});  // mid change
    rt->RunSeconds(1);
    EXPECT_EQ(screen->textIndex, 1);
}

TEST_F(IntroTest, OnlyTheStartButtonSavesThatThePagesWereSeen) {
    Start();
    ASSERT_TRUE(WaitForPages());
    Tap();
    Tap();
    EXPECT_EQ(Preferences::GetInt("parentMenu", 1), 1);
    // The start button sits low on the screen.
    In().Tap({640, 73});
    rt->RunSeconds(0.2);
    EXPECT_EQ(Preferences::GetInt("parentMenu", 1), 0);
    EXPECT_FALSE(screen->textActive);
    rt->RunSeconds(1.5);
    EXPECT_EQ(rt->activeSceneName(), "Menu");
    // The wipe carries the panel up: nothing that left the screen comes back over the curtain.
    for (SceneObject* gone : {screen->button.Get(), screen->vaved.Get(), screen->mono.Get(),
                              screen->direra.Get(), screen->queltoLogo.Get()})
        EXPECT_FALSE(gone && gone->activeSelf()) << gone->name;
}

TEST_F(IntroTest, WithSoundOffTheIntroIsSilent) {
    Preferences::SetInt("soundOn", 0);
    Start();
    rt->RunSeconds(0.5);
    EXPECT_FLOAT_EQ(screen->audioSource->volume(), 0.0f);
}

}  // namespace
