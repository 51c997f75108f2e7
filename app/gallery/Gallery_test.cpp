// Determinism: the same seed and the same recorded input give the same scene, object by object.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputRecording.h"
#include "engine/input/ScriptedInput.h"
#include "engine/testing/TestScene.h"

using namespace engine;

namespace {

constexpr int kFrames = 3000;

// Each byte is xored in and then multiplied, so the result depends on the order of the bytes as
// well as their values.
struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    // Hashes the bits, with no tolerance: a difference in the last bit of a float already counts
    // as another scene.
    void Floats(const float* f, size_t n) { Bytes(f, n * sizeof(float)); }
};

// Walks the tree parent first, children in order. Only names, active flags and local transforms
// count; a change in a component's own fields, such as a colour, goes unseen.
void HashObject(const SceneObject& o, Hasher& h) {
    h.Bytes(o.name.data(), o.name.size());
    const bool active = o.activeSelf();
    h.Bytes(&active, 1);
    const Vec3 p = o.transform().localPosition(), s = o.transform().localScale();
    const Quat q = o.transform().localRotation();
    // Reads y and z straight after x, so Vec3 must keep its three floats together in that order.
    h.Floats(&p.x, 3);
    h.Floats(&s.x, 3);
    const float qf[4] = {q.w, q.x, q.y, q.z};
    h.Floats(qf, 4);
    for (auto& c : o.children()) HashObject(*c, h);
}

struct RunResult {
    uint64_t hash;
    size_t objects;
    size_t mostObjects;
};

// Plays the Gallery for kFrames frames; `drive` feeds input before each frame.
RunResult PlayGallery(uint64_t seed, const std::function<void(Runtime&, int)>& setup,
                      const std::function<void(Runtime&, int)>& drive = {}) {
    // Seeded before the runtime exists, so random draws made while the scene loads repeat too.
    Random::Seed(seed);
    Runtime rt;
    // Runs before the scene loads, so a recorder or a replay is in place from the first frame.
    setup(rt, 0);
    EXPECT_TRUE(rt.LoadSceneNow("Gallery"));
    size_t most = 0;
    for (int f = 0; f < kFrames; ++f) {
        if (drive) drive(rt, f);
        rt.Step();
        most = std::max(most, rt.ObjectCount());
    }
    Hasher h;
    for (auto& r : rt.roots()) HashObject(*r, h);
    return {h.h, rt.ObjectCount(), most};
}

// A child's play: taps and drags at random places, from a fixed generator.
void Child(Runtime& rt, int frame, std::mt19937& gen, bool& down) {
    auto& script = rt.Service<InputSystem>().Scripted();
    std::uniform_real_distribution<float> x(0, 1280), y(0, 720);
    std::uniform_int_distribution<int> what(0, 40);
    // The quiet end lets the bursts die out, so the final object count can fall below the peak. It
    // also leaves room after the last recorded event for the late tap the test adds.
    if (frame >= kFrames - 100) {  // hands off for the last frames
        if (down) script.Up({x(gen), y(gen)});
        down = false;
        return;
    }
    // One of 41 values: 0 taps and 1 presses. While the finger is down, anything else below 30
    // moves it and 40 lifts it, so a drag lasts about 41 frames on average.
    const int w = what(gen);
    if (w == 0) script.Tap({x(gen), y(gen)});
    if (w == 1 && !down) {
        script.Down({x(gen), y(gen)});
        down = true;
    } else if (down && w < 30) {
        script.Move({x(gen), y(gen)});
    } else if (down && w == 40) {
        script.Up({x(gen), y(gen)});
        down = false;
    }
}

TEST(GalleryDeterminism, ReplayedRunWithTheSameSeedEndsInTheSameState) {
    LogCapture quiet;
    engine::testing::TempDir dir;
    const auto file = dir.path() / "gallery-input.txt";

    // Separate from the engine's Random, so choosing the input takes no draws from the scene's own
    // sequence.
    std::mt19937 gen(2024);
    bool down = false;
    const RunResult recorded = PlayGallery(
        42, [&](Runtime& rt, int) { ASSERT_TRUE(rt.Service<InputRecorder>().Start(file)); },
        [&](Runtime& rt, int f) { Child(rt, f, gen, down); });
    ASSERT_GT(recorded.mostObjects, recorded.objects) << "the taps made bursts of stars";
    // Guards against an empty proof: if input left no trace in the hash, the equal hashes below
    // would say nothing about the replay.
    ASSERT_NE(recorded.hash, PlayGallery(42, [](Runtime&, int) {}).hash) << "the input changed the scene";

    auto data = ReadInputRecording(file);
    ASSERT_TRUE(data);
    ASSERT_GT(data->events.size(), 100u);
    auto replay = [&](const InputRecordingData& d) {
        // Captures the recording by value, because the returned lambda outlives the reference
        // passed to replay.
        return [d](Runtime& rt, int) { PlayInputRecording(rt, d); };
    };
    const RunResult replayed = PlayGallery(42, replay(*data));
    EXPECT_EQ(replayed.hash, recorded.hash);
    EXPECT_EQ(replayed.objects, recorded.objects);
    EXPECT_EQ(PlayGallery(42, replay(*data)).hash, recorded.hash) << "and again";

    // The hash sees what differs: one more tap near the end leaves a burst of stars flying, whose
    // paths come from the seed.
    InputRecordingData more = *data;
    // Frame 2970, or 49.5 s at 60 frames a second. Input stopped by frame 2900, so appending keeps
    // the events in frame order.
    const uint64_t late = kFrames - 30;
    ASSERT_LT(more.events.back().frame, late);
    more.events.push_back({late, late / 60.0, {InputKind::Down, 5, {100, 100}}});
    more.events.push_back({late, late / 60.0, {InputKind::Up, 5, {100, 100}}});
    const RunResult withTap = PlayGallery(42, replay(more));
    EXPECT_NE(withTap.hash, recorded.hash);
    EXPECT_EQ(PlayGallery(42, replay(more)).hash, withTap.hash);
    EXPECT_NE(PlayGallery(43, replay(more)).hash, withTap.hash);
}

}  // namespace
