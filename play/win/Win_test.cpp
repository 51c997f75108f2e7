// The win celebration: its timeline, the balloons, the popup, replay and the spoken compliment.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/ads/AdManager.h"
#include "core/ads/AdServices.h"
#include "core/audio/AudioManager.h"
#include "core/cloud/CloudTestFixture.h"
#include "core/localization/LanguageManager.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/physics/Shape2D.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/TouchReactions.h"
#include "menus/buttons/ButtonBase.h"
#include "play/grab/IGrababble.h"
#include "play/kit/PlayKit.h"
#include "play/testing/PlayTestScene.h"
#include "play/win/Balloon.h"
#include "play/win/CurrentCharacter.h"
#include "play/win/WinManager.h"
#include "play/win/WinMenu.h"
#include "services/ads/FakeAdNetwork.h"

using namespace engine;
using namespace play;
using play::testing::ScreenOf;

namespace {

constexpr double kFrame = 1.0 / 60;

// Builds a scene with a camera and a play kit and steps it by hand with scripted input. A test
// changes settings first and then calls Start; kit holds the objects of the scene loaded last.
struct WinTest : core::testing::CoreTest {
    std::unique_ptr<Runtime> rt;
    PlayKit kit;
    PlayKitSettings settings;
    // Start does not set this back to 0, so tests compare it with a value taken earlier.
    int loads = 0;

    void SetUp() override {
        CoreTest::SetUp();
        core::AudioManager::Reset();
    }
    void TearDown() override {
        rt.reset();
        core::AdManager::Reset();
        core::AudioManager::Reset();
        // The compliment test leaves index 5 selected; the next test must not inherit it.
        core::LanguageManager::SetLanguageIndex(0);
        CoreTest::TearDown();
    }
    // The fixed seed makes the balloon pictures, the pose and the compliment repeatable from run
    // to run.
    void Start(uint64_t seed = 7) {
        Random::Seed(seed);
        rt = std::make_unique<Runtime>();
        // The builder runs again on a reload and overwrites kit, so after a replay kit names the
        // new game's objects. Whoever needs the old ones must keep them beforehand.
        SceneRegistry::Register("WinTest", [this](Runtime& r) {
            play::testing::AddCamera(r);
            kit = AddPlayKit(r, settings);
        });
        rt->AddSystem(Phase::SceneLoaded, [this] { ++loads; });
        ASSERT_TRUE(rt->LoadSceneNow("WinTest"));
        ASSERT_TRUE(kit.ok) << kit.error;
        rt->Step();
    }
    ScriptedInput& in() { return rt->Service<InputSystem>().Scripted(); }
    // A reference to a destroyed balloon tests false, so only the balloons still in the scene are
    // returned.
    std::vector<Balloon*> Balloons() {
        std::vector<Balloon*> out;
        for (auto& b : kit.winManager->balloons)
            if (b) out.push_back(b->GetComponent<Balloon>());
        return out;
    }
    // Whether some effect source of the audio manager holds the clip of that path.
    static bool Played(const std::string& path) {
        // Compares the clip objects, not their names, so it relies on LoadSound returning the same
        // clip for the same path. A match shows that a source was given the clip, not that it is
        // still sounding.
        auto clip = LoadSound(path);
        if (!clip || !core::AudioManager::Instance()) return false;
        for (auto& src : core::AudioManager::Instance()->_audioSources)
            if (src && src->clip == clip) return true;
        return false;
    }
    std::vector<int> Indices() {
        std::vector<int> out;
        for (Balloon* b : Balloons()) out.push_back(b->index);
        return out;
    }
};

TEST_F(WinTest, TimelineFromTheWinToThePressableReplayButton) {
    // Without a wait the balloons must be up as soon as Win returns; with 2 s the moment before
    // they rise is checked too.
    for (float wait : {0.0f, 2.0f}) {
        SCOPED_TRACE(::testing::Message() << "TimeToWait " << wait);
        settings.timeToWait = wait;
        Start();
        WinManager& wm = *kit.winManager;
        const double won = rt->time().time;
        wm.Win();
        EXPECT_FALSE(kit.hud->activeSelf()) << "HUD hidden at once";
        if (wait > 0) {
            // Stops one frame before the balloons are due; the two frames further down then pass
            // the due time with one frame to spare.
            rt->RunSeconds(wait - kFrame);
            EXPECT_FALSE(wm.balloons[0]->activeSelf());
            EXPECT_FALSE(wm.pieceOfPapers->activeSelf());
            rt->RunSeconds(2 * kFrame);
        }
        for (auto& b : wm.balloons) EXPECT_TRUE(b->activeSelf());
        EXPECT_TRUE(wm.pieceOfPapers->activeSelf());
        EXPECT_TRUE(Played("Audio/SFX/Win/fx_party"));
        EXPECT_FALSE(Played("Audio/SFX/Win/fx_popup_end_pop"));
        // Measured from the moment of the win, so the time already run in the branch above is
        // taken off. With a wait of 2 s this stops one frame short of 7.3 s after the win.
        rt->RunSeconds(won + wait + WinManager::kMenuDelay - kFrame - rt->time().time);
        EXPECT_FALSE(kit.popWin->activeSelf()) << "not before TimeToWait + 5.3 s";
        rt->RunSeconds(2 * kFrame);
        ASSERT_TRUE(kit.popWin->activeSelf());
        WinMenu& menu = *kit.winMenu;
        // The popup does its setup in OnFirstFrame, so it needs a frame after its activation
        // before its sounds can be checked.
        rt->RunFrames(1);
        EXPECT_TRUE(Played("Audio/SFX/Win/fx_popup_end_pop_vaved"));
        EXPECT_TRUE(Played("Audio/SFX/Win/fx_popup_end_pop"));

        // From here on T is the popup's opening. The rise takes 0.8 s, and its completion also
        // picks the compliment.
        rt->RunSeconds(0.85);
        const float finalY = menu.characterFinalPosition->transform().position().y;
        EXPECT_NEAR(menu.character->transform().position().y, finalY, 1e-3f) << "risen in 0.8 s";
        EXPECT_GE(menu.compliment(), 1);
        EXPECT_FALSE(menu.backButton->activeSelf());
        // The buttons are due at T + 1.5, so they were still hidden at T + 0.85 and are out at T +
        // 1.55.
        rt->RunSeconds(0.7);  // T + 1.55
        EXPECT_TRUE(menu.backButton->activeSelf());
        EXPECT_TRUE(menu.continueButton->activeSelf());
        auto* replay = menu.continueButton->GetComponent<ui::Button>();
        // The replay button grows from T + 1.5 to T + 3.0. The checks at 2.9 and 3.1 stand on
        // either side of its end.
        rt->RunSeconds(1.35);  // T + 2.9
        EXPECT_FALSE(replay->interactable) << "not pressable while it grows in";
        EXPECT_FALSE(menu.continueButton->GetComponent<menus::ButtonBase>()->enabled());
        rt->RunSeconds(0.2);  // T + 3.1
        EXPECT_TRUE(replay->interactable);
        EXPECT_TRUE(menu.continueButton->GetComponent<menus::ButtonBase>()->enabled());
        EXPECT_NEAR(menu.continueButton->transform().localScale().x, 1, 1e-3f);
        EXPECT_NEAR(menu.backButton->GetComponent<ui::Image>()->color.a, 1, 1e-3f);
        // Start creates the new runtime before its assignment frees the old one; the reset here
        // keeps the two from existing at once.
        rt.reset();
    }
}

TEST_F(WinTest, NineBalloonsShowTheNinePicturesOnceEach) {
    for (uint64_t seed : {1u, 2u, 3u, 4u}) {
        Start(seed);
        kit.winManager->Win();
        // Gives the balloons time to turn the index set by the manager into a sprite.
        rt->RunFrames(2);
        std::vector<int> idx = Indices();
        std::sort(idx.begin(), idx.end());
        // The sorted list equals 0 to 8 only if no picture is missing and none appears twice.
        EXPECT_EQ(idx, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
        for (Balloon* b : Balloons())
            EXPECT_EQ(b->_myImage->sprite, Resources::Load<Sprite>(std::string(Balloon::kPicturePrefix) +
                                                                   std::to_string(b->index)));
        rt.reset();
    }
}

TEST_F(WinTest, PoppedBalloonStopsShowsItsBurstWithoutStringAndIsGoneASecondLater) {
    Start();
    kit.winManager->Win();
    rt->RunSeconds(2.0);
    std::vector<Balloon*> all = Balloons();
    Balloon* target = nullptr;
    for (Balloon* b : all) {  // one in view
        const Vec2 s = ScreenOf(b->object());
        // There is no break, so the last balloon inside this window is the target.
        if (s.y > 150 && s.y < 600 && s.x > 100 && s.x < 1180) target = b;
    }
    ASSERT_NE(target, nullptr);
    in().Tap(ScreenOf(target->object()));
    rt->RunFrames(1);
    // The popped balloon is looked up, not assumed to be the target, since another one may lie
    // over it and take the touch.
    std::vector<Balloon*> popped;
    for (Balloon* b : all)
        if (!b->isActive()) popped.push_back(b);
    ASSERT_EQ(popped.size(), 1u) << "one touch, one balloon";
    Balloon* p = popped[0];
    // The reference turns false when the object is destroyed, while p would be left dangling. That
    // is why obj is asserted before p is read again below.
    Ref<SceneObject> obj = &p->object();
    EXPECT_FALSE(p->_myImage->enabled());
    EXPECT_TRUE(p->explosion->activeSelf());
    EXPECT_FALSE(p->stringBalloon->activeSelf());
    const Vec3 at = p->transform().position();

    // A second touch and a second pop change nothing.
    in().Tap(ScreenOf(p->object()));
    rt->RunFrames(3);
    p->OnGrabb();
    // With the three frames above this makes 0.85 s since the pop, still short of the second after
    // which the balloon is removed.
    rt->RunSeconds(0.8);
    ASSERT_TRUE(obj);
    EXPECT_EQ(p->transform().position(), at) << "stopped where it was popped";
    int stillActive = 0;
    for (Balloon* b : all)
        if (b != p && !b->isActive()) ++stillActive;
    EXPECT_LE(stillActive, 1) << "the second touch may pop at most a balloon behind";
    rt->RunSeconds(0.25);  // 1.0 s after the pop, plus a frame or two
    EXPECT_FALSE(obj) << "gone a second after the pop";
}

TEST_F(WinTest, PopupShowsTheGamesOwnerInItsColoursWhenStartedDirectly) {
    // Both must be empty, as in a scene started without the menu; otherwise the lookup by scene
    // name would not be exercised.
    ASSERT_TRUE(core::GlobalManager::characterData.empty());
    ASSERT_FALSE(core::GlobalManager::actualGame);
    Start();
    kit.winManager->Win();
    // The extra 0.1 s lets the popup run its first frame, where it picks the character and the
    // pose.
    rt->RunSeconds(WinManager::kMenuDelay + 0.1);
    ASSERT_TRUE(core::GlobalManager::actualGame);
    auto data = core::GlobalManager::characterData.at(*core::GlobalManager::actualGame);
    EXPECT_EQ(data->characterID, "Blas") << "no game plays this scene: the first character";
    WinMenu& menu = *kit.winMenu;
    ASSERT_GE(menu.pose(), 0);
    ASSERT_LT(menu.pose(), 4);
    EXPECT_EQ(menu.character->GetComponent<ui::Image>()->sprite,
              Resources::Load<Sprite>(data->path_Win + "/pop_win_character_" + std::to_string(menu.pose())));
    // Without this check a missing picture would pass, because the comparison above would then
    // hold with null on both sides.
    EXPECT_NE(menu.character->GetComponent<ui::Image>()->sprite, nullptr);
    for (int k = 0; k < 4; ++k) {
        const Color c = menu.bg[k]->GetComponent<ui::Image>()->color;
        // Rays 0 and 2 must have the first colour, 1 and 3 the second. The alpha is left out of
        // the comparison, as SetBackgroundColor keeps the image's own.
        const Color want = data->colors[k % 2];
        EXPECT_EQ(Vec3(c.r, c.g, c.b), Vec3(want.r, want.g, want.b)) << "ray " << k;
    }
}

TEST(CurrentCharacter, FilledFromTheCatalogueWithTheGamesOwnerUnlessOneIsSelected) {
    struct Case {
        const char* scene;
        const char* selected;  // nullptr: none
        const char* expected;
    };
    // The first three cases find the owner by the scene's name. The last one plays a game of Vaved
    // with Cebra selected, and the selection must win.
    for (const Case c : {Case{"Skate", nullptr, "Vaved"}, Case{"Piano", nullptr, "Blas"},
                         Case{"Recycle", nullptr, "Leon"}, Case{"Skate", "Cebra", "Cebra"}}) {
        // Each case needs a clean state: the selection made by the case before would otherwise be
        // returned again.
        core::testing::ResetProcessState();
        if (c.selected) core::GlobalManager::actualGame = c.selected;
        auto data = EnsureCurrentCharacter(c.scene);
        ASSERT_NE(data, nullptr) << c.scene;
        EXPECT_EQ(data->characterID, c.expected) << c.scene;
        // The whole catalogue is filled in, not just the owner, and also when a character was
        // selected beforehand.
        EXPECT_EQ(core::GlobalManager::characterData.size(), 13u);
    }
    core::testing::ResetProcessState();
}

TEST_F(WinTest, ComplimentIsSpokenInTheCurrentLanguage) {
    for (int lang : {0, 1, 2, 5}) {
        const std::string code = core::LanguageManager::languages[lang];
        SCOPED_TRACE(code);
        core::LanguageManager::SetLanguageIndex(lang);
        // A different seed for each language, so that the runs need not all draw the same
        // compliment.
        Start(100 + lang);
        kit.winManager->Win();
        // The compliment is spoken when the 0.8 s rise completes, so 0.9 s after the opening is
        // late enough.
        rt->RunSeconds(WinManager::kMenuDelay + 0.9);
        const int n = kit.winMenu->compliment();
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 6);
        const std::string path = ComplimentPath(code, n);
        // The path is spelled out in full here, so that a change in ComplimentPath or its
        // constants is noticed.
        EXPECT_EQ(path, "Audio/Voices/Cumplidos/" + code + "/Cumplidos_" + std::to_string(n));
        auto clip = LoadSound(path);
        ASSERT_NE(clip, nullptr) << path;
        EXPECT_TRUE(Played(path)) << path;
        rt.reset();
    }
}

TEST_F(WinTest, ReplayTappedTwiceReloadsOnceAndTheOldPopupWindsDownOverTheNewGame) {
    Start();
    // An ad loaded and allowed at once, so the replay's request shows it.
    core::AdManager::Reset();
    auto network = std::make_shared<services::testing::FakeAdNetwork>();
    rt->Service<core::AdServices>().network = network;
    core::AdManager::SetTimeFromCloud(0);
    // The fake network has to be in the service by now, because this call requests the first ad
    // from it; finishing that load makes the ad ready to show.
    core::AdManager::StartManager();
    ASSERT_TRUE(network->last());
    network->last()->FinishLoading();
    rt->Step();
    kit.winManager->Win();
    // The replay button is pressable 3.0 s after the popup opens, so at 3.2 s it takes the touch.
    rt->RunSeconds(WinManager::kMenuDelay + 3.2);
    // Kept before the reload, because the builder then puts the new game's popup into kit.
    Ref<SceneObject> oldPopup = kit.popWin;
    SceneObject* replay = kit.winMenu->continueButton.Get();
    // Taken while the button has its full size and used again for the second tap, when it is
    // already shrinking.
    const Vec2 at = ScreenOf(*replay);
    const int loadsBefore = loads;
    in().Down(at);
    rt->RunFrames(2);
    EXPECT_NEAR(replay->transform().localScale().x, 0.9f, 1e-3f) << "press feedback once pressable";
    in().Up(at);
    rt->RunFrames(3);
    in().Tap(at);
    rt->RunFrames(3);
    // Six frames have run since the finger was lifted, and the first of them handled the release,
    // so the press lies five frames back.
    const double pressed = rt->time().time - 5 * kFrame;  // the first press's release
    EXPECT_EQ(loads, loadsBefore + 1) << "one reload";
    EXPECT_EQ(network->totalShows(), 1) << "one interstitial asked for";
    ASSERT_TRUE(oldPopup) << "kept across the reload";
    EXPECT_NE(kit.popWin, oldPopup.Get()) << "the new game has its own popup";
    EXPECT_FALSE(kit.popWin->activeSelf());
    EXPECT_FALSE(kit.winManager->won());

    // The wind-down starts 0.15 s after the press and the fade takes 1 s, so the popup goes at
    // about 1.15 s. This check at 1.05 s and the next at 1.30 s enclose that moment.
    rt->RunSeconds(1.05 - (rt->time().time - pressed));
    EXPECT_TRUE(oldPopup) << "still fading 1.05 s after the press";
    rt->RunSeconds(0.25);
    EXPECT_FALSE(oldPopup) << "gone about 1.15 s after the press";
    // Leaves time for a late second reload to show itself.
    rt->RunSeconds(2);
    EXPECT_EQ(loads, loadsBefore + 1);
}

// A game piece in the world that can be dragged and tapped.
struct GamePiece final : Cloneable<GamePiece>, IGrababble, ui::TouchReactionHandler {
    // Counted apart because a touch can reach the piece in two ways, as a grab and as a touch
    // reaction, and the popup has to block both.
    int grabs = 0, taps = 0;
    bool isActive() override { return true; }
    void OnGrabb() override { ++grabs; }
    void OnRelease() override {}
    void OnTouchDown() override { ++taps; }
};

TEST_F(WinTest, NothingUnderThePopupTakesTouchesButTheBalloonsAboveItPop) {
    Start();
    SceneObject* o = rt->CreateObject("Piece");
    o->AddComponent<BoxShape2D>()->size = {3, 3};
    auto* piece = o->AddComponent<GamePiece>();
    rt->Step();
    // Shows first that the piece does take touches at this spot; without that, the zeros expected
    // later would prove nothing.
    in().Tap(ScreenOf(*o));
    rt->RunFrames(3);
    ASSERT_EQ(piece->taps, 1);
    ASSERT_GE(piece->grabs, 1);
    piece->taps = piece->grabs = 0;

    kit.winManager->Win();
    rt->RunSeconds(WinManager::kMenuDelay + 0.5);
    ASSERT_TRUE(kit.popWin->activeSelf());
    in().Down(ScreenOf(*o));
    // Held for several frames, so that a grab would have time to begin.
    rt->RunFrames(6);
    in().Up(ScreenOf(*o));
    rt->RunFrames(2);
    EXPECT_EQ(piece->taps, 0) << "no touch reaction under the popup";
    EXPECT_EQ(piece->grabs, 0) << "not carried under the popup";

    // The balloons have flown off by now: hold one still in the middle of the screen, over the popup.
    Balloon* target = Balloons().front();
    // The flight has to be stopped first, or its tween would move the balloon away from the place
    // set below.
    tween::Kill(target->transform());
    target->transform().SetLocalPosition({0, 0, 0});
    rt->Step();
    in().Tap(ScreenOf(target->object()));
    rt->RunFrames(2);
    EXPECT_FALSE(target->isActive()) << "popped above the popup";
}

TEST_F(WinTest, SecondWinFromAFaultyGameRunsNoSecondCelebration) {
    Start();
    LogCapture log;
    kit.winManager->Win();
    rt->RunSeconds(1);
    // A second celebration would draw the pictures anew. With nine balloons the same order would
    // come up by chance only once in 362880 draws.
    const std::vector<int> first = Indices();
    kit.winManager->Win();
    rt->RunSeconds(1);
    EXPECT_EQ(Indices(), first) << "the balloons keep their pictures";
    EXPECT_EQ(log.Count("Win called again"), 1);
}

TEST(PlayKitBuilder, RefusesTooManyBalloonsOrTooFewRays) {
    struct Case {
        int balloons, rays;
        const char* message;
    };
    // Each case breaks one limit and expects the message for it. The third has nine balloons, the
    // most allowed, so only its three rays can be the reason for the refusal.
    for (const Case c : {Case{10, 4, "balloons"}, Case{-1, 4, "balloons"}, Case{9, 3, "at least 4 rays"},
                         Case{4, 0, "at least 4 rays"}}) {
        Runtime rt;
        PlayKit kit;
        LogCapture log;
        // The builder refers to this turn's kit, so it is registered again in each turn before the
        // load.
        SceneRegistry::Register("RefusedKit", [&](Runtime& r) {
            play::testing::AddCamera(r);
            kit = AddPlayKit(r, {.balloons = c.balloons, .rays = c.rays});
        });
        ASSERT_TRUE(rt.LoadSceneNow("RefusedKit"));
        EXPECT_FALSE(kit.ok);
        EXPECT_NE(kit.error.find(c.message), std::string::npos) << kit.error;
        // The text returned in the kit must also be logged, and just once.
        EXPECT_EQ(log.Count(kit.error), 1);
        EXPECT_EQ(rt.FindObjectOfType<WinManager>(true), nullptr) << "nothing built";
    }
    Runtime rt;
    PlayKit kit;
    SceneRegistry::Register("SmallKit", [&](Runtime& r) {
        play::testing::AddCamera(r);
        // The allowed side of the limits: no balloons at all, and more rays than the minimum of
        // four.
        kit = AddPlayKit(r, {.balloons = 0, .rays = 6});
    });
    ASSERT_TRUE(rt.LoadSceneNow("SmallKit"));
    EXPECT_TRUE(kit.ok);
    EXPECT_EQ(kit.winMenu->bg.size(), 6u);
    EXPECT_TRUE(kit.winManager->balloons.empty());
    // This test has no fixture to clean up after it, so it resets the audio manager itself.
    core::AudioManager::Reset();
}

}  // namespace
