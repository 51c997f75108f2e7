/*
 * Checks sound from clip loading up to playback, mostly on the virtual backend, where time moves
 * only as the runtime is stepped at 60 frames per second. That makes durations exact, so many
 * tests look one frame before a sound should end and again on the frame where it does. OneSource
 * builds the usual scene, and the tests then drive its source and read the backend through the
 * source's voice id. The mixer test is the exception: it opens the real mixer on a dummy driver
 * and calls it directly, without a runtime.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/audio/SoundBackend.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundFade.h"
#include "engine/audio/SoundSource.h"
#include "engine/audio/SoundSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

using namespace engine;

namespace {

// Clips come from the small files beside this test.
struct AudioTest : ::testing::Test {
    // The resource root is shared by the whole process, so the previous one is kept here and put
    // back after each test.
    std::filesystem::path oldRoot;
    void SetUp() override {
        oldRoot = Resources::Root();
        Resources::SetRoot(std::filesystem::path(__FILE__).parent_path() / "testdata");
        // Clips are cached by path; without this, one loaded under another root could answer for
        // the same name.
        Resources::ClearCache();
    }
    void TearDown() override {
        Resources::SetRoot(oldRoot);
        Resources::ClearCache();
    }
};

// One object with one source holding the half-second clip.
SoundSource* OneSource(Runtime& rt, const std::string& scene, const std::string& clip = "tone_half") {
    // The registry is not tied to one runtime and keeps this builder after the function returns,
    // so the clip name is captured by value. The returned source belongs to the scene and is valid
    // only as long as its object is.
    SceneRegistry::Register(scene, [clip](Runtime& rt) {
        rt.CreateObject("speaker")->AddComponent<SoundSource>()->clip = LoadSound(clip);
    });
    rt.LoadSceneNow(scene);
    rt.Step();
    return rt.Find("speaker")->GetComponent<SoundSource>();
}

}  // namespace

TEST_F(AudioTest, ClipsLoadByPathWithTheLengthTheirHeaderGives) {
    struct Case {
        const char* path;
        double length;
        int rate;
    };
    for (const Case& c : {Case{"tone_half", 0.5, 8000}, Case{"tone_three_quarters", 0.75, 8000}}) {
        auto clip = LoadSound(c.path);
        ASSERT_TRUE(clip) << c.path;
        EXPECT_NEAR(clip->length, c.length, 1e-6) << c.path;
        EXPECT_EQ(clip->sampleRate, c.rate) << c.path;
        EXPECT_EQ(clip->channels, 1) << c.path;
        // Compares pointers, not contents: a second load of the same path must hand back the same
        // clip.
        EXPECT_EQ(LoadSound(c.path), clip) << "loaded once";
    }
    // 22050 * 3 / 2 is 33075 samples, which at 22050 per second last 1.5 s.
    auto made = SoundClip::FromBytes("made", SoundClip::MakeWav(22050, std::vector<int16_t>(22050 * 3 / 2)));
    ASSERT_TRUE(made);
    EXPECT_DOUBLE_EQ(made->length, 1.5);
}

// What the decoder reads decides, not what a header claims.
TEST_F(AudioTest, ClipLengthAndFormatComeFromWhatTheDecoderReads) {
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
        bool loads;
        double length;
    };
    // Overwrites four bytes in little-endian order, lowest byte first, as WAV header fields are
    // stored.
    auto u32 = [](std::vector<uint8_t>& b, size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    for (const Case& c : {
             // Offset 28 holds the byte rate. Mono 16-bit sound at 8000 Hz needs 16000, and the
             // case writes 32000; a length worked out from that field would be 8000 / 32000 = 0.25
             // s instead of 0.5 s.
             Case{"a plain 16-bit WAV", [](std::vector<uint8_t>&) {}, true, 0.5},
             Case{"a byte rate field that lies", [&](std::vector<uint8_t>& b) { u32(b, 28, 8000 * 4); }, true,
                  0.5},
             Case{"a format the decoder cannot read (tag 0x7777)",
                  [](std::vector<uint8_t>& b) {
                      // Bytes 20 and 21 hold the format tag. Both get the same value, so byte
                      // order plays no part.
                      b[20] = 0x77;
                      b[21] = 0x77;
                  },
                  false, 0},
         }) {
        SCOPED_TRACE(c.what);
        // 4000 samples at 8000 Hz give the 0.5 s that the loadable cases expect. The bytes are
        // built afresh for each case, so one case's damage does not carry over to the next.
        std::vector<uint8_t> bytes = SoundClip::MakeWav(8000, std::vector<int16_t>(4000, 100));
        c.damage(bytes);
        auto clip = SoundClip::FromBytes("damaged", bytes);
        ASSERT_EQ(static_cast<bool>(clip), c.loads);
        if (!clip) continue;
        EXPECT_DOUBLE_EQ(clip->length, c.length);
        EXPECT_EQ(clip->sampleRate, 8000);
        EXPECT_EQ(clip->channels, 1);
    }
}

TEST_F(AudioTest, MissingOrUnreadableClipLogsOnceAndItsSourceStaysSilent) {
    LogCapture logs;
    for (const char* path : {"no_such_clip", "broken"}) {
        EXPECT_FALSE(LoadSound(path)) << path;
        EXPECT_FALSE(LoadSound(path)) << path;
        // The path is counted with its quotes, as the log line writes it, after two failed loads
        // of the same name.
        EXPECT_EQ(logs.Count(std::string("\"") + path + "\""), 1) << path;
    }
    EXPECT_FALSE(SoundClip::FromBytes("junk", {'R', 'I', 'F', 'F', 0, 0}));
    Runtime rt;
    auto* s = OneSource(rt, "au-missing", "no_such_clip");
    const size_t before = logs.Lines().size();
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    // Voice id 0 stands for no sound.
    EXPECT_EQ(s->voice(), 0u);
    rt.RunFrames(3);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(logs.Lines().size(), before) << "playing nothing is not an error";
}

TEST_F(AudioTest, HalfSecondClipPlaysForExactlyHalfASecondOfVirtualTime) {
    Runtime rt;
    auto* s = OneSource(rt, "au-half");
    EXPECT_FALSE(s->isPlaying()) << "nothing plays on creation";
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    // 29 frames are 0.4833 s, just short of the clip's end; the next frame reaches 0.5 s.
    rt.RunFrames(29);
    EXPECT_TRUE(s->isPlaying());
    rt.RunFrames(1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, LoopPlaysOnUntilSwitchedOffThenEndsAfterItsPass) {
    Runtime rt;
    auto* s = OneSource(rt, "au-loop");
    s->SetLoop(true);
    s->Play();
    rt.RunFrames(132);  // 2.2 s: four passes and 0.2 s into the fifth
    ASSERT_TRUE(s->isPlaying());
    // The cast is unchecked and holds only while the runtime is on the virtual backend. No device
    // is requested in this test.
    auto& virt = static_cast<VirtualSoundBackend&>(SoundSystem::Of(rt).backend());
    EXPECT_NEAR(virt.Position(s->voice()), 0.2, 1e-4);
    s->SetLoop(false);
    rt.RunFrames(17);  // 2.4833 s
    EXPECT_TRUE(s->isPlaying()) << "the current pass finishes";
    rt.RunFrames(1);  // 2.5 s
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, StopEndsAtOnceAndPlayStartsAgainFromTheBeginning) {
    Runtime rt;
    auto* s = OneSource(rt, "au-replay");
    s->Play();
    rt.RunFrames(15);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    rt.RunFrames(20);
    s->Play();  // while playing: from the start again
    // By now 49 frames (0.817 s) have passed since the second Play, more than the clip lasts, so
    // it can still be playing only because the third Play restarted it.
    rt.RunFrames(29);
    EXPECT_TRUE(s->isPlaying());
    rt.RunFrames(1);
    EXPECT_FALSE(s->isPlaying());
    s->Stop();  // harmless when stopped
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, PitchChangesHowLongAClipPlays) {
    struct Case {
        float pitch;
        int frames;  // 0.5 s / pitch at 60 frames per second
    };
    for (const Case& c : {Case{1, 30}, Case{2, 15}, Case{1.5f, 20}, Case{0.5f, 60}}) {
        Runtime rt;
        auto* s = OneSource(rt, "au-pitch");
        s->SetPitch(c.pitch);
        s->Play();
        // Stops one frame short, so a sound that ends too early fails the first check and one that
        // ends too late fails the second.
        rt.RunFrames(c.frames - 1);
        EXPECT_TRUE(s->isPlaying()) << "pitch " << c.pitch;
        rt.RunFrames(1);
        EXPECT_FALSE(s->isPlaying()) << "pitch " << c.pitch;
    }
}

TEST_F(AudioTest, VolumeReachesThePlayingSoundAndStaysWithinZeroToOne) {
    Runtime rt;
    auto* s = OneSource(rt, "au-volume");
    s->SetLoop(true);
    s->Play();
    auto& virt = static_cast<VirtualSoundBackend&>(SoundSystem::Of(rt).backend());
    // Values outside the range are clamped both in the source and in the backend. The closing 0.8
    // shows that a clamped volume does not stick.
    for (auto [set, expected] : {std::pair{0.3f, 0.3f}, {1.7f, 1.0f}, {-2.0f, 0.0f}, {0.8f, 0.8f}}) {
        s->SetVolume(set);
        EXPECT_FLOAT_EQ(s->volume(), expected);
        EXPECT_FLOAT_EQ(virt.Volume(s->voice()), expected);
    }
}

TEST_F(AudioTest, SourcesAddedAtRunTimeAreListedInComponentOrderAndPlayTogether) {
    Runtime rt;
    OneSource(rt, "au-many");
    SceneObject* speaker = rt.Find("speaker");
    auto* first = speaker->GetComponent<SoundSource>();
    auto* second = speaker->AddComponent<SoundSource>();
    auto* third = speaker->AddComponent<SoundSource>();
    EXPECT_EQ(speaker->GetComponents<SoundSource>(), (std::vector<SoundSource*>{first, second, third}));
    // Both sources share one clip but must get voices of their own; the looping one has to outlast
    // the other when 30 frames end the single pass.
    second->clip = first->clip;
    second->SetLoop(true);
    first->Play();
    second->Play();
    EXPECT_TRUE(first->isPlaying());
    EXPECT_TRUE(second->isPlaying());
    EXPECT_FALSE(third->isPlaying());
    EXPECT_NE(first->voice(), second->voice());
    rt.RunFrames(30);
    EXPECT_FALSE(first->isPlaying());
    EXPECT_TRUE(second->isPlaying());
}

TEST_F(AudioTest, SourcesOnAKeptObjectPlayOnAcrossASceneLoad) {
    SceneRegistry::Register("au-keep-a", [](Runtime& rt) {
        auto* keeper = rt.CreateObject("keeper");
        // Only this object survives the load. The object named local is built in the same scene
        // without the call, as the contrast.
        rt.KeepAcrossLoads(keeper);
        auto* music = keeper->AddComponent<SoundSource>();
        music->clip = LoadSound("tone_three_quarters");
        music->SetLoop(true);
        keeper->AddComponent<SoundSource>()->clip = LoadSound("tone_half");
        rt.CreateObject("local")->AddComponent<SoundSource>()->clip = LoadSound("tone_half");
    });
    SceneRegistry::Register("au-keep-b", [](Runtime& rt) { rt.CreateObject("other"); });
    Runtime rt;
    rt.LoadSceneNow("au-keep-a");
    rt.Step();
    auto sources = rt.Find("keeper")->GetComponents<SoundSource>();
    auto* music = sources[0];
    auto* voice = sources[1];
    auto* local = rt.Find("local")->GetComponent<SoundSource>();
    music->Play();
    voice->Play();
    local->Play();
    // The load destroys this source, so the plain pointer must not be used afterwards. The Ref
    // shows that the source is gone, and the copied voice id lets the backend be asked about its
    // sound.
    Ref<SoundSource> localRef(local);
    const VoiceId localVoice = local->voice();
    rt.RunFrames(9);
    rt.LoadScene("au-keep-b");
    rt.Step();  // 10 frames in; the load happens at the end of this frame
    ASSERT_EQ(rt.activeSceneName(), "au-keep-b");
    EXPECT_FALSE(localRef) << "the scene's own source went with its scene";
    EXPECT_FALSE(SoundSystem::Of(rt).backend().Playing(localVoice));
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(voice->isPlaying());
    // 10 frames before the load and 19 after make 29, so the half-second voice is on its last
    // frame. Had the load restarted it, it would still be playing after the next one.
    rt.RunFrames(19);
    EXPECT_TRUE(voice->isPlaying()) << "not restarted by the load";
    rt.RunFrames(1);
    EXPECT_FALSE(voice->isPlaying());
    // 150 frames in all are 2.5 s, past three full passes of the 0.75 s clip, so the loop setting
    // survived the load too.
    rt.RunFrames(120);
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(AudioTest, DisablingASourceOrDeactivatingItsObjectStopsIt) {
    Runtime rt;
    auto* s = OneSource(rt, "au-disable");
    s->SetLoop(true);
    s->Play();
    s->SetEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_FALSE(s->isPlaying()) << "a disabled source does not play";
    s->SetEnabled(true);
    s->Play();
    ASSERT_TRUE(s->isPlaying());
    // Goes through the owning object this time; the source itself stays enabled.
    s->object().SetActive(false);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, NoDeviceFallsBackToTheVirtualBackendWithALogLine) {
    LogCapture logs;
    Runtime rt;
    // No driver has this name, so opening the device fails and the fallback has to take over. The
    // rest of the test shows that playback still follows the runtime's frames.
    SoundSystem::Of(rt).UseDevice("no-such-audio-driver");
    EXPECT_EQ(SoundSystem::Of(rt).backend().name(), "virtual");
    EXPECT_EQ(logs.Count("no audio device"), 1);
    auto* s = OneSource(rt, "au-nodevice");
    s->Play();
    rt.RunFrames(29);
    EXPECT_TRUE(s->isPlaying());
    rt.RunFrames(1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, MixerGrowsChannelsAppliesVolumeAndMakesEachPitchedCopyOnce) {
    std::string why;
    auto mixer = MixerSoundBackend::Open("dummy", &why);
    // A machine whose SDL lacks the dummy driver skips the test instead of failing it.
    if (!mixer) GTEST_SKIP() << "no dummy audio driver: " << why;
    // Ten seconds of silence: long enough that nothing ends while the test looks.
    auto clip = SoundClip::FromBytes("silence", SoundClip::MakeWav(8000, std::vector<int16_t>(80000)));
    ASSERT_TRUE(clip);
    const int channels = mixer->ChannelCount();
    std::vector<VoiceId> voices;
    // The mixer opens with 16 channels and doubles them when all are busy. These 21 starts
    // therefore reach 32, and the sounds already playing must survive the growth.
    for (int i = 0; i < channels + 5; ++i) voices.push_back(mixer->Start(clip, 0.5f, 1, false));
    EXPECT_GE(mixer->ChannelCount(), channels + 5);
    for (VoiceId v : voices) EXPECT_TRUE(mixer->Playing(v));
    // The mixer's scale runs to 128, so 0.5 becomes 64 and 0.25 below becomes 32.
    EXPECT_EQ(mixer->ChannelVolume(voices[0]), 64);
    mixer->SetVolume(voices[0], 0.25f);
    EXPECT_EQ(mixer->ChannelVolume(voices[0]), 32);
    mixer->Stop(voices[1]);
    EXPECT_FALSE(mixer->Playing(voices[1]));
    EXPECT_TRUE(mixer->Playing(voices[2]));

    // All the starts so far used one clip at pitch 1 and so share one decoded chunk.
    EXPECT_EQ(mixer->DecodedCount(), 1);
    // The first start at pitch 2 adds a resampled chunk beside the plain one; the second start
    // finds it under the same clip and pitch, which leaves two.
    const VoiceId fast = mixer->Start(clip, 1, 2, true);
    mixer->Start(clip, 1, 2, false);
    EXPECT_TRUE(mixer->Playing(fast));
    EXPECT_EQ(mixer->DecodedCount(), 2) << "one copy per clip and pitch";
    const int plain = mixer->DecodedBytes(*clip, 1), doubled = mixer->DecodedBytes(*clip, 2);
    // Double pitch needs half the frames. The margin of 8 bytes allows for rounding by two frames
    // of 16-bit stereo.
    EXPECT_NEAR(doubled, plain / 2, 8);

    // A clip whose bytes the mixer cannot decode plays nothing, logged once. (A file the decoder
    // cannot read is no clip at all since lengths come from it, so the clip is made by hand.)
    auto odd = std::make_shared<SoundClip>();
    odd->name = "odd";
    odd->bytes = {'R', 'I', 'F', 'F', 'j', 'u', 'n', 'k'};
    odd->length = 0.1;
    odd->sampleRate = 8000;
    odd->channels = 1;
    LogCapture logs;
    EXPECT_EQ(mixer->Start(odd, 1, 1, false), 0u);
    // The mixer remembers a clip that failed to decode, so this second start returns 0 before
    // trying again or logging.
    EXPECT_EQ(mixer->Start(odd, 1, 1, false), 0u);
    EXPECT_EQ(logs.Count("could not be decoded"), 1);
}

TEST_F(AudioTest, VolumeFadesThroughTheTweenEngineReachThePlayingSound) {
    Runtime rt;
    auto* s = OneSource(rt, "au-fade");
    s->SetLoop(true);
    s->Play();
    auto& virt = static_cast<VirtualSoundBackend&>(SoundSystem::Of(rt).backend());
    // Linear easing makes the halfway value predictable: from 1 to 0 over 5 s, the volume is 0.5
    // after 2.5 s. One frame moves it by about 0.0033, well inside the tolerance.
    tween::FadeVolume(*s, 0, 5).SetEase(Ease::Linear);
    rt.RunSeconds(2.5);
    EXPECT_NEAR(s->volume(), 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(virt.Volume(s->voice()), s->volume());
    // Brings the total to 5.1 s, just past the end of the fade.
    rt.RunSeconds(2.6);
    EXPECT_FLOAT_EQ(s->volume(), 0);
    EXPECT_TRUE(s->isPlaying()) << "a fade to silence does not stop the sound";

    // To 0 in 0 s: silent from the next tween update; Kill(source) stops a fade where it is.
    s->SetVolume(1);
    tween::FadeVolume(*s, 0, 0);
    rt.Step();
    EXPECT_FLOAT_EQ(s->volume(), 0);
    s->SetVolume(1);
    tween::FadeVolume(*s, 0, 1).SetEase(Ease::Linear);
    rt.RunSeconds(0.5);
    // The count is 1 because the two earlier fades have finished and only the running one is left
    // to stop.
    EXPECT_EQ(tween::Kill(*s), 1);
    const float held = s->volume();
    // Longer than the half second the fade had left, so a fade that was still alive would reach 0
    // here.
    rt.RunSeconds(1);
    EXPECT_FLOAT_EQ(s->volume(), held);
    // Halfway through the fade the volume is near 0.5; the bound rules out a Kill that jumps to
    // the end value.
    EXPECT_GT(held, 0.3f);
}
