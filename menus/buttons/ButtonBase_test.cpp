/*
 * Exercises the buttons by real touches in small scenes registered under their own names. A test
 * registers a scene, loads it through the fixture, fetches the single button in it and taps it,
 * then reads back scales, sounds, analytics events or the active scene. The audio manager lives on
 * across loads, so tests that count sounds after earlier activity stop them all first.
 */
#include "menus/buttons/ButtonBase.h"

#include <gtest/gtest.h>

#include "core/ads/AdManager.h"
#include "core/ads/AdServices.h"
#include "core/audio/AudioPaths.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "menus/buttons/BackButton.h"
#include "menus/buttons/ButtonsTestFixture.h"
#include "menus/buttons/LoadSceneButton.h"
#include "menus/buttons/PanelsBuilder.h"
#include "services/ads/FakeAdNetwork.h"

namespace menus {
using namespace engine;

namespace {
// The scene of these tests: a camera, the audio manager and one button of kind B in a canvas.
// With `buttonFirst` the UI button is added before the feedback instead of after it.
template <class B>
void RegisterButtonScene(const char* name, float scale = 1, bool buttonFirst = false) {
    // The builder runs at load time, after this function has returned, so it captures the options
    // by value.
    SceneRegistry::Register(name, [scale, buttonFirst](Runtime& rt) {
        SceneObject* cam = rt.CreateObject("Main Camera");
        cam->tag = "MainCamera";
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<Camera>();
        core::AudioManager::AddToScene(rt);
        SceneObject* canvas = MakeCanvas(rt, "Canvas");
        B* b = nullptr;
        // Both branches end with the same parts on one object; only the order of adding differs,
        // which shows whether the order matters to who hears the press.
        if (buttonFirst) {
            SceneObject* o = ui::CreateUiObject(rt, "Button", canvas, {180, 180});
            o->AddComponent<ui::Image>()->SetSprite("Art/Buttons/back");
            o->AddComponent<ui::Button>();
            b = o->AddComponent<B>();
        } else {
            b = MakeButton<B>(rt, "Button", canvas, "Art/Buttons/back", {180, 180}, {0, 0});
        }
        // Set while the scene is being built, so it is in place when the button reads its rest
        // scale on the first frame.
        b->transform().SetLocalScale(Vec3(scale));
    });
}

// Where "Menu" is not built yet, a plain stand-in lets the load be seen.
void EnsureMenuScene() {
    // A menu scene that is already registered is left alone.
    if (!SceneRegistry::Find(BackButton::kMenuScene))
        SceneRegistry::Register(BackButton::kMenuScene,
                                [](Runtime& rt) { rt.CreateObject("Menu stand-in"); });
}

struct ButtonBaseTest : testing::ButtonsTest {
    template <class B>
    B& Button() {
        // Dereferenced without a check, so a scene holding a B must be loaded before the call.
        return *rt->FindObjectOfType<B>();
    }
};
}  // namespace

TEST_F(ButtonBaseTest, APressShrinksByAScaleToRestAtOnceAndTheReleaseRestoresTheRestScale) {
    struct Case {
        const char* scene;
        float rest;
    };
    RegisterButtonScene<ButtonBase>("bb-scale-1", 1);
    RegisterButtonScene<ButtonBase>("bb-scale-2", 2);
    RegisterButtonScene<ButtonBase>("bb-button-first", 1, true);  // both hear the press whatever the order
    for (Case c : {Case{"bb-scale-1", 1}, Case{"bb-scale-2", 2}, Case{"bb-button-first", 1}}) {
        SCOPED_TRACE(c.scene);
        Load(c.scene);
        ButtonBase& b = Button<ButtonBase>();
        // Shows that the rest scale was read from the scene and is not just the default of 1, as
        // the case with scale 2 proves.
        EXPECT_FLOAT_EQ(b.originalScale, c.rest);
        const Vec2 p = ScreenOf(b.object());
        Input().Down(p);
        rt->Step();
        // The shrink is in place after a single frame, with no easing: 1 becomes 0.9 and 2 becomes
        // 1.9.
        EXPECT_FLOAT_EQ(b.transform().localScale().x, c.rest - 0.1f);
        EXPECT_FLOAT_EQ(b.transform().localScale().y, c.rest - 0.1f);
        EXPECT_FLOAT_EQ(b._scale, c.rest - 0.1f);
        EXPECT_TRUE(b.thisButton->pressed()) << "the UI button still gets the press for its look";
        Input().Up(p);
        rt->Step();
        EXPECT_FLOAT_EQ(b.transform().localScale().x, c.rest);
        EXPECT_FLOAT_EQ(b.transform().localScale().z, c.rest);
        EXPECT_FALSE(b.thisButton->pressed());
    }
}

TEST_F(ButtonBaseTest, AnIdlePulseStopsAtTheFirstPressAndStaysPausedAfterTheRelease) {
    RegisterButtonScene<ButtonBase>("bb-pulse");
    Load("bb-pulse");
    ButtonBase& b = Button<ButtonBase>();
    // Endless and back and forth, so if it went on after the press the scale would soon drift away
    // from 1.
    tween::Scale(b.transform(), 1.2f, 0.5f).SetLoops(-1, LoopType::Yoyo);
    rt->RunSeconds(0.3);
    ASSERT_GT(b.transform().localScale().x, 1.01f) << "the pulse runs before the press";
    Tap(b.object());
    EXPECT_FLOAT_EQ(b.transform().localScale().x, 1);
    // Longer than a full swing of 0.5 s up and 0.5 s down, and not a whole multiple of it, so a
    // resumed pulse would not happen to be back at 1.
    rt->RunSeconds(1.3);
    EXPECT_FLOAT_EQ(b.transform().localScale().x, 1) << "the pulse must not resume";
    EXPECT_TRUE(tween::IsTweening(b.transform())) << "paused, not killed";
}

TEST_F(ButtonBaseTest, AClickPlaysTheClickSoundOnlyWhileTheComponentIsEnabled) {
    RegisterButtonScene<ButtonBase>("bb-sound");
    Load("bb-sound");
    ButtonBase& b = Button<ButtonBase>();
    Tap(b.object());
    EXPECT_EQ(Playing(audiopaths::ButtonClick), 1);
    // Clears the first click's sound, which could otherwise still be playing and be counted for
    // the next tap.
    StopAllSounds();
    b.SetEnabled(false);
    Tap(b.object());
    EXPECT_EQ(Playing(audiopaths::ButtonClick), 0);
    // The UI button itself still works; only the listener of the disabled component is gone.
    EXPECT_EQ(b.thisButton->onClick.runtimeListenerCount(), 0);
    b.SetEnabled(true);
    EXPECT_EQ(b.thisButton->onClick.runtimeListenerCount(), 1) << "enabled again: one listener, not two";
    b.audioButton = nullptr;
    Tap(b.object());
    EXPECT_EQ(Playing(audiopaths::ButtonClick), 0) << "no clip: a silent click";
}

TEST_F(ButtonBaseTest, TheBackKeyGoesToTheMenuWithoutAnAdOrAnEventTheButtonWithBoth) {
    EnsureMenuScene();
    RegisterButtonScene<BackButton>("bb-back");
    struct Case {
        bool key;
        bool youWin;
        const char* event;  // nullptr: none
    };
    // The key is tried with YouWin both off and on, to show that the flag has no effect on it; for
    // the button the flag chooses the event's name.
    for (Case c : {Case{true, false, nullptr}, Case{true, true, nullptr}, Case{false, false, "BtnBackInGame"},
                   Case{false, true, "BtnBackPopEnd"}}) {
        SCOPED_TRACE(std::string(c.key ? "back key" : "button") + (c.youWin ? ", win popup" : ", game"));
        // Services and ad state are set up anew for each case, so shows and events left by the
        // previous one do not count.
        SetUpServices();
        core::AdManager::Reset();
        auto network = std::make_shared<services::testing::FakeAdNetwork>();
        rt->Service<core::AdServices>().network = network;
        core::CloudManager::SetCurrentScreen("Puzzle");
        Load("bb-back");
        // An ad loaded and allowed at once, so a request shows it.
        core::AdManager::SetTimeFromCloud(0);
        core::AdManager::StartManager();
        ASSERT_TRUE(network->last());
        // The fake network finishes a load only when told to. Without this no ad would be ready,
        // and the count of shows would be 0 for the button too.
        network->last()->FinishLoading();
        rt->Step();
        BackButton& b = Button<BackButton>();
        b.YouWin = c.youWin;
        auto* audio = core::AudioManager::Instance();
        // Read before the press, because the menu music that follows moves the index on to another
        // theme.
        const int menuTrack = core::AudioManager::_menuIndex;
        if (c.key)
            Back();
        else
            Tap(b.object());
        EXPECT_EQ(rt->activeSceneName(), BackButton::kMenuScene);
        // Counts the ads really shown, not the requests for one.
        EXPECT_EQ(network->totalShows(), c.key ? 0 : 1);
        auto events = ButtonEvents();
        if (c.event) {
            ASSERT_EQ(events.size(), 1u);
            EXPECT_EQ(events[0].name, c.event);
            ASSERT_EQ(events[0].parameters.size(), 1u);
            EXPECT_EQ(events[0].parameters[0].first, services::Analytics::ParameterLevelName);
            // The screen name set before the press, so the event names the place left and not the
            // menu.
            EXPECT_EQ(events[0].parameters[0].second, "Puzzle");
        } else {
            EXPECT_TRUE(events.empty());
        }
        // The same pointer, not merely some manager: a new one made by the menu scene would fail
        // here.
        ASSERT_EQ(core::AudioManager::Instance(), audio) << "the audio manager lives on through the load";
        EXPECT_NE(core::AudioManager::_menuIndex, menuTrack) << "the next menu theme started";
    }
}

TEST_F(ButtonBaseTest, AGameButtonLoadsItsSceneInvitesToPlayInTheLanguageAndStartsGameplayMusic) {
    SceneRegistry::Register("bb-game", [](Runtime& rt) { rt.CreateObject("Game"); });
    RegisterButtonScene<LoadSceneButton>("bb-load");
    // Two languages, so that a voice path fixed to one of them would be noticed.
    for (int language : {0, 3}) {
        SCOPED_TRACE(language);
        SetUpServices();
        core::LanguageManager::SetLanguageIndex(language);
        Load("bb-load");
        auto& b = Button<LoadSceneButton>();
        // Set after the load, since the scene builder leaves the button without a target.
        b.SetSceneName("bb-game");
        StopAllSounds();
        Tap(b.object());
        EXPECT_EQ(rt->activeSceneName(), "bb-game");
        const std::string voice =
            audiopaths::VoicePath(audiopaths::VoiceLetsPlay, core::LanguageManager::languages[language]);
        EXPECT_EQ(Playing(voice), 1) << voice;
        auto& music = *core::AudioManager::Instance()->_audioSources[0];
        ASSERT_TRUE(music.clip);
        bool gameplay = false;
        // Which theme is picked does not matter, so the clip may be any of the gameplay themes.
        for (auto& t : core::AudioManager::Instance()->_gameplayThemes) gameplay |= t == music.clip;
        EXPECT_TRUE(gameplay);
    }
}

TEST_F(ButtonBaseTest, AGameButtonForASceneThisBuildLacksStaysSilentWithOneLine) {
    RegisterButtonScene<LoadSceneButton>("bb-load-unknown");
    Load("bb-load-unknown");
    auto& b = Button<LoadSceneButton>();
    b.SetSceneName("NoSuchGame");
    auto& music = *core::AudioManager::Instance()->_audioSources[0];
    // The clip is remembered before the tap, as stopping the sounds does not show which clip the
    // music source holds.
    const auto menuMusic = music.clip;
    StopAllSounds();
    // Starts before the tap so that it catches the line about the unknown scene.
    LogCapture log;
    Tap(b.object());
    // Two more frames give a delayed load or a repeated message the chance to show up before the
    // checks.
    rt->Step();
    rt->Step();
    EXPECT_EQ(rt->activeSceneName(), "bb-load-unknown");
    EXPECT_EQ(Playing(audiopaths::VoicePath(audiopaths::VoiceLetsPlay, "en")), 0);
    EXPECT_EQ(music.clip, menuMusic) << "no gameplay music over the menu";
    // The tap and the frames after it yield a single line naming the scene.
    EXPECT_EQ(log.Count("NoSuchGame"), 1);
}

}  // namespace menus
