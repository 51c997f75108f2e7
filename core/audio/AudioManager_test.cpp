/*
 * Runs AudioManager inside a real Runtime with short fixture tones and checks sources, clips and
 * volumes as time is stepped. The fixture registers a scene holding one manager, and Start loads
 * it and steps once so that the sound setting is read and the first theme plays. The manager keeps
 * static state and the sound setting is stored in Preferences, so SetUp and TearDown reset the one
 * and open and close the other around each test.
 */
#include "core/audio/AudioManager.h"

#include <gtest/gtest.h>

#include "engine/audio/SoundClip.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/TestScene.h"

using core::AudioManager;
using core::AudioType;
using namespace engine;

namespace {

std::filesystem::path Fixtures() {
    // Goes from the assets folder to its parent and from there into the engine's test data.
    return std::filesystem::path(TINYZOO_ASSETS_DIR).parent_path() / "engine/audio/testdata";
}

struct AudioManagerTest : ::testing::Test {
    engine::testing::TempDir dir;
    std::filesystem::path oldRoot;
    std::shared_ptr<SoundClip> half, threeQuarters;
    std::unique_ptr<Runtime> rt;

    void SetUp() override {
        AudioManager::Reset();
        Preferences::Open(dir.path());
        // Kept so that TearDown can put the resource root back for tests that run later in the
        // same process.
        oldRoot = Resources::Root();
        Resources::SetRoot(Fixtures());
        half = LoadSound("tone_half");                     // 0.5 s
        threeQuarters = LoadSound("tone_three_quarters");  // 0.75 s
        ASSERT_TRUE(half && threeQuarters);
        // The lambda reads the two clips when the scene is loaded, not here, so they must still be
        // held by the fixture at that time.
        SceneRegistry::Register("am-scene", [this](Runtime& r) {
            auto* o = r.CreateObject("AudioManager");
            o->AddComponent<SoundSource>();
            auto* m = o->AddComponent<AudioManager>();
            // Themes 0 and 2 are the same clip, which matters when a test compares clip pointers.
            m->_menuThemes = {half, threeQuarters, half};
            m->_gameplayThemes = {threeQuarters, half};
        });
        SceneRegistry::Register("am-empty", [](Runtime& r) { r.CreateObject("nothing"); });
    }
    void TearDown() override {
        // The Runtime goes first, while the preferences are still open and the manager's statics
        // are still set.
        rt.reset();
        AudioManager::Reset();
        Resources::SetRoot(oldRoot);
        Preferences::Close();
    }
    AudioManager& Start() {
        // The assignment builds the new Runtime before it destroys an old one, so tests that start
        // twice call rt.reset() first.
        rt = std::make_unique<Runtime>();
        rt->LoadSceneNow("am-scene");
        // One step lets OnFirstFrame run; before it, soundPlay and the music clip are not set up.
        rt->Step();
        return *AudioManager::Instance();
    }
    SoundSource& Music() { return *AudioManager::Instance()->_audioSources[0]; }
};

TEST_F(AudioManagerTest, TwoEffectsInOneFrameUseTwoSourcesAndThePoolGrowsButNeverShrinks) {
    AudioManager& m = Start();
    EXPECT_EQ(m._audioSources.size(), 1u);
    m.PlaySoundEffect(half);
    m.PlaySoundEffect(half);
    // One music source plus two effect sources: no time passes between the two calls, so the first
    // source is still busy at the second.
    ASSERT_EQ(m._audioSources.size(), 3u);
    EXPECT_TRUE(m._audioSources[1]->isPlaying());
    EXPECT_TRUE(m._audioSources[2]->isPlaying());
    // One second outlasts the 0.5 s clip, so both effect sources are idle again.
    rt->RunSeconds(1);
    EXPECT_FALSE(m._audioSources[1]->isPlaying());
    m.PlaySoundEffect(half);  // a free source is reused
    EXPECT_EQ(m._audioSources.size(), 3u);
    EXPECT_EQ(m.object().GetComponents<SoundSource>().size(), 3u);
}

TEST_F(AudioManagerTest, MenuThemesStartAtARandomTrackThenFollowTheListAcrossReturns) {
    // Find a seed whose first draw is 2 of 3, then check the order 2, 0, 1, 2.
    uint64_t seed = 1;
    for (;; ++seed) {
        Random::Seed(seed);
        if (Random::Range(0, 3) == 2) break;
    }
    // The search used up the draw it was looking for, so the same seed is set again for
    // OnFirstFrame to draw 2.
    Random::Seed(seed);
    AudioManager& m = Start();
    // The first entry is the theme that Start already played; the loop adds three more.
    std::vector<SoundClip*> played{Music().clip.get()};
    for (int i = 0; i < 3; ++i) {
        m.PlayBackgroundMusic(AudioType::MenuMusic);
        played.push_back(Music().clip.get());
    }
    const auto& t = m._menuThemes;
    // In clips this reads half, half, threeQuarters, half, since themes 0 and 2 are the same one.
    EXPECT_EQ(played, (std::vector<SoundClip*>{t[2].get(), t[0].get(), t[1].get(), t[2].get()}));
    EXPECT_TRUE(Music().loop());
    EXPECT_TRUE(Music().isPlaying());
}

TEST_F(AudioManagerTest, GameplayThemesContinueAcrossGameStartsAndEffectTypeDoesNothing) {
    AudioManager& m = Start();
    m.PlayBackgroundMusic(AudioType::GameplayMusic);
    EXPECT_EQ(Music().clip, m._gameplayThemes[0]);
    // Menu music in between must not move the gameplay index, which stays at 1.
    m.PlayBackgroundMusic(AudioType::MenuMusic);
    m.PlayBackgroundMusic(AudioType::GameplayMusic);
    EXPECT_EQ(Music().clip, m._gameplayThemes[1]);
    // Returns before a clip or an index changes, so the next gameplay call finds index 2, past the
    // end of two themes, and wraps to 0.
    m.PlayBackgroundMusic(AudioType::SoundEffect);
    EXPECT_EQ(Music().clip, m._gameplayThemes[1]);
    m.PlayBackgroundMusic(AudioType::GameplayMusic);
    EXPECT_EQ(Music().clip, m._gameplayThemes[0]);  // wrapped
}

TEST_F(AudioManagerTest, SoundToggleSetsVolumesAtOnceAndSurvivesARestart) {
    AudioManager& m = Start();
    EXPECT_FLOAT_EQ(Music().volume(), 0.25f);
    m.PlaySoundEffect(half, 0.5f);
    EXPECT_FLOAT_EQ(m._audioSources[1]->volume(), 0.5f);
    m.ActiveDeactiveSound();
    EXPECT_FLOAT_EQ(Music().volume(), 0.0f);
    EXPECT_FLOAT_EQ(m._audioSources[1]->volume(), 0.5f);  // already playing: kept
    // Source 1 is still playing, so this effect lands on a new source 2.
    m.PlaySoundEffect(half, 0.5f);
    EXPECT_FLOAT_EQ(m._audioSources[2]->volume(), 0.0f);
    EXPECT_TRUE(m._audioSources[2]->isPlaying());  // still started, at volume 0
    EXPECT_EQ(Preferences::GetInt("soundOn", 1), 0);

    rt.reset();
    AudioManager::Reset();
    // Closing and reopening the same folder makes the second run read the setting back from
    // storage.
    Preferences::Close();
    Preferences::Open(dir.path());
    AudioManager& again = Start();
    EXPECT_FALSE(again.soundPlay);
    EXPECT_FLOAT_EQ(Music().volume(), 0.0f);
    again.ActiveDeactiveSound();
    EXPECT_FLOAT_EQ(Music().volume(), 0.25f);
    // No clip volume is given, so the source gets the default, which is 1 again after the toggle.
    again.PlaySoundEffect(half);
    EXPECT_FLOAT_EQ(again._audioSources[1]->volume(), 1.0f);
}

TEST_F(AudioManagerTest, LoopedSoundStopsLoopingAfterItsTimeAndEndsAfterItsPass) {
    AudioManager& m = Start();
    m.PlayLoopedSound(half, 1.2f, AudioType::SoundEffect, true, 0.7f);
    SoundSource& s = *m._audioSources[1];
    EXPECT_TRUE(s.loop());
    EXPECT_FLOAT_EQ(s.volume(), 0.7f);
    // The 0.5 s clip is in its third pass, from 1.0 to 1.5 s. The timer ends at 1.2 s, so at 1.3 s
    // looping is off but the pass still plays, and at 1.8 s it is over.
    rt->RunSeconds(1.1);
    EXPECT_TRUE(s.isPlaying());
    rt->RunSeconds(0.2);
    EXPECT_FALSE(s.loop());
    EXPECT_TRUE(s.isPlaying());  // finishes the pass it is in
    rt->RunSeconds(0.5);
    EXPECT_FALSE(s.isPlaying());

    m.PlaySoundEffect(half);
    // The first call reuses the idle source 1 and this one adds source 2.
    m.PlaySoundEffect(half);  // every effect source busy
    const size_t before = m._audioSources.size();
    // With new sources not allowed and none free, the sound is dropped.
    m.PlayLoopedSound(half, 1, AudioType::SoundEffect, false, 0);
    EXPECT_EQ(m._audioSources.size(), before);
}

TEST_F(AudioManagerTest, LoopedSoundFollowsTheSoundSettingAsEveryEffectDoes) {
    struct Case {
        bool soundOn;
        float clipVolume;
        float expected;
    };
    for (Case c : {Case{true, 0.7f, 0.7f}, Case{true, 0, 1}, Case{false, 0.7f, 0}, Case{false, 0, 0}}) {
        SCOPED_TRACE(::testing::Message() << "sound " << c.soundOn << ", clip volume " << c.clipVolume);
        AudioManager& m = Start();
        // The setting can only be flipped through this call, so it is made just when the state
        // differs.
        if (m.soundPlay != c.soundOn) m.ActiveDeactiveSound();
        m.PlaySoundEffect(half, 0.3f);  // leaves a volume on the source the loop will reuse
        // Lets the 0.5 s effect end, so that the loop gets the source whose volume was left at
        // 0.3.
        rt->RunSeconds(0.6);
        m.PlayLoopedSound(half, 1, AudioType::SoundEffect, true, c.clipVolume);
        SoundSource* looped = nullptr;
        // The music source loops too, but it comes first and the last match wins, so this ends on
        // the effect source.
        for (auto& src : m._audioSources)
            if (src && src->loop()) looped = src.Get();
        ASSERT_NE(looped, nullptr);
        EXPECT_FLOAT_EQ(looped->volume(), c.expected);
        if (!m.soundPlay) m.ActiveDeactiveSound();  // the next case starts from sound on
        rt.reset();
        AudioManager::Reset();
    }
}

TEST_F(AudioManagerTest, SecondCopyRemovesItselfAndTheFirstPlaysOnAcrossLoads) {
    AudioManager& m = Start();
    Ref<AudioManager> first(&m);
    // The reload builds a second manager, whose OnCreate finds the instance taken and destroys its
    // own object.
    rt->LoadScene("am-scene");
    rt->Step();
    rt->Step();
    EXPECT_TRUE(first);
    EXPECT_EQ(AudioManager::Instance(), first.Get());
    EXPECT_EQ(rt->FindObjectsOfType<AudioManager>().size(), 1u);
    EXPECT_TRUE(Music().isPlaying());
    // This scene has no manager of its own, so the music heard after it can only come from the
    // kept one.
    rt->LoadScene("am-empty");
    rt->Step();
    EXPECT_TRUE(Music().isPlaying());
}

TEST_F(AudioManagerTest, MissingClipIsSilentAndAnEmptyThemeListPlaysNoMusic) {
    AudioManager& m = Start();
    m.PlaySoundEffect(nullptr);
    // The pool grows even for a null clip, so the last source is the one that was asked to play
    // it.
    EXPECT_FALSE(m._audioSources.back()->isPlaying());
    m._menuThemes.clear();
    LogCapture logs;
    m.PlayBackgroundMusic(AudioType::MenuMusic);
    EXPECT_EQ(logs.Count("no menu themes"), 1);
}

}  // namespace
