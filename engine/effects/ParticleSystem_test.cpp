// Particle systems: the play rules, emission, motion over life, and determinism.
#include "engine/effects/ParticleSystem.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

using namespace engine;

namespace {

// The system is already playing when AddComponent returns, so SetUp changes the settings of a
// running system. Tests that need another schedule call Stop(true) and then Play(), to begin at
// time 0 without earlier particles. One particle a frame, each living 0.5 s, levels off near 30
// alive.
struct ParticleTest : ::testing::Test {
    Runtime rt;
    SceneObject* obj = rt.CreateObject("sparkles");
    ParticleSystem* ps = nullptr;
    void SetUp() override {
        // The generator is static, so it is seeded before the system exists and can draw from it.
        Random::Seed(7);
        ps = obj->AddComponent<ParticleSystem>();
        ps->main.rate = 60;  // one a frame at 60 Hz
        ps->main.lifetime = {0.5f, 0.5f};
        ps->main.speed = {0, 0};
        ps->main.duration = 1;
    }
};

TEST_F(ParticleTest, PlaysWhenEnabledAndPlayingAgainChangesNothing) {
    EXPECT_TRUE(ps->isPlaying()) << "play on enable is the default";
    rt.RunFrames(20);
    const float t = ps->time();
    const int n = ps->particleCount();
    // Twenty frames give about 20 particles, and none has reached its 0.5 s (30 frames) yet.
    EXPECT_GT(n, 15);
    ps->Play();
    EXPECT_EQ(ps->time(), t) << "no restart";
    EXPECT_EQ(ps->particleCount(), n);
    rt.Step();
    EXPECT_GT(ps->time(), t);
}

TEST_F(ParticleTest, StopEndsEmissionAndTheLivingParticlesRunOutTheirLives) {
    rt.RunFrames(20);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    const int n = ps->particleCount();
    EXPECT_GT(n, 0);
    rt.Step();
    // At most n rather than exactly n, since a step may also end a life.
    EXPECT_LE(ps->particleCount(), n) << "no new ones";
    EXPECT_GT(ps->particleCount(), 0) << "the old ones still fly";
    // Longer than the 0.5 s lifetime, so even a particle born just before Stop() is gone.
    rt.RunSeconds(0.6);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    // Read before any step runs, so Play() itself has to reset the clock.
    EXPECT_EQ(ps->time(), 0.0f) << "a stopped system plays from its start";
    rt.RunFrames(3);
    EXPECT_GT(ps->particleCount(), 0);
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0) << "stop and clear";
}

TEST_F(ParticleTest, DeactivatingClearsAndActivatingRestartsFromTheStart) {
    rt.RunFrames(30);
    obj->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    rt.RunFrames(5);
    obj->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->time(), 0.0f);

    // The system is still playing here; the flag only shows its effect at the next activation,
    // hence the switch off and on.
    ps->main.playOnEnable = false;
    obj->SetActive(false);
    obj->SetActive(true);
    EXPECT_FALSE(ps->isPlaying()) << "without play on enable, activation does not play";
    rt.RunFrames(5);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, ABurstSystemEndsOnItsOwnAndCanBePlayedAgainAndAgain) {
    ps->main.loop = false;
    ps->main.rate = 0;
    // With 0.5 s lives the twelve die at about 0.5 s and the three at about 0.75 s, both before
    // the 1 s duration ends.
    ps->main.bursts = {{0, 12}, {0.25f, 3}};
    ps->Stop(true);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // Later rounds start from a system that ended by itself, so Play() has to arm both bursts
        // again.
        ps->Play();
        rt.Step();
        EXPECT_EQ(ps->particleCount(), 12) << "the burst at 0";
        // About 0.32 s into the round: past the second burst, before the first deaths.
        rt.RunSeconds(0.3);
        EXPECT_EQ(ps->particleCount(), 15) << "and the one at 0.25";
        EXPECT_TRUE(ps->isPlaying());
        rt.RunSeconds(1.0);
        EXPECT_EQ(ps->particleCount(), 0);
        EXPECT_FALSE(ps->isPlaying()) << "done once the duration is over and the last one died";
    }
}

TEST_F(ParticleTest, ParticlesStartAtTheEmitterWhereverItIsThisFrameAndStayInTheWorld) {
    ps->main.rate = 0;
    ps->main.bursts = {{0, 1}};
    ps->main.loop = true;
    // Looping over a single frame repeats the burst at 0 on each step. With 5 s lives nothing dies
    // during the test, so index f is the particle born in step f.
    ps->main.duration = 1.0f / 60;  // one particle a frame
    ps->main.lifetime = {5, 5};
    ps->Stop(true);
    ps->Play();
    for (int f = 0; f < 5; ++f) {
        ps->shapePosition = {static_cast<float>(f), 0, static_cast<float>(-f)};
        rt.Step();
    }
    ASSERT_GE(ps->particleCount(), 5);
    for (int f = 0; f < 5; ++f) {
        EXPECT_NEAR(ps->particles()[static_cast<size_t>(f)].position.x, f, 1e-4f);
        EXPECT_NEAR(ps->particles()[static_cast<size_t>(f)].position.z, -f, 1e-4f);
    }
    // A copy, because the next step may add a particle and move the storage.
    const Vec3 first = ps->particles()[0].position;
    obj->transform().SetPosition({10, 0, 0});
    rt.Step();
    EXPECT_EQ(ps->particles()[0].position, first) << "world space: the emitter's move leaves them";
}

TEST_F(ParticleTest, SpeedGravityColourAndSizeFollowTheirSettingsOverLife) {
    ps->main.rate = 0;
    ps->main.bursts = {{0, 1}};
    ps->main.loop = false;
    ps->main.speed = {3, 3};
    ps->main.spread = 0;
    ps->main.direction = {1, 0, 0};
    ps->main.gravity = {0, -10, 0};
    ps->main.lifetime = {1, 1};
    ps->main.size = {2, 2};
    ps->main.startColor = {1, 0, 0, 1};
    ps->main.colorOverLife = {{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
    ps->main.sizeOverLife = {{0, 1}, {1, 0.5f}};
    ps->Stop(true);
    ps->Play();
    rt.RunFrames(30);  // 0.5 s
    ASSERT_EQ(ps->particleCount(), 1);
    const Particle& p = ps->particles()[0];
    // 3 units/s for 0.5 s is 1.5; the tolerance is just over one frame's travel (3/60 = 0.05). The
    // fall is about 10 * 0.5 * 0.5 / 2 = 1.25, hence the bound of -1 below.
    EXPECT_NEAR(p.position.x, 1.5f, 0.06f);
    EXPECT_LT(p.position.y, -1.0f) << "fell";
    EXPECT_NEAR(p.velocity.y, -5, 0.2f);
    const float life = p.age / p.lifetime;
    // Halfway through life, alpha is midway between 1 and 0, and size midway between 1 and 0.5.
    EXPECT_NEAR(ps->main.ColorAt(life).a, 0.5f, 0.03f);
    EXPECT_NEAR(ps->main.SizeAt(life), 0.75f, 0.02f);
    // 59 frames are about 0.98 s and 61 about 1.02 s, so the two checks sit on either side of the
    // 1 s lifetime.
    rt.RunFrames(29);
    EXPECT_EQ(ps->particleCount(), 1) << "still in its first second";
    rt.RunFrames(2);
    EXPECT_EQ(ps->particleCount(), 0) << "gone after its lifetime";
}

TEST(ParticleDeterminism, TheSameSeedGivesTheSameParticles) {
    auto run = [](uint64_t seed) {
        Random::Seed(seed);
        Runtime rt;
        auto* ps = rt.CreateObject("p")->AddComponent<ParticleSystem>();
        // Ranges with different ends, a spread and a radius make the particles depend on random
        // draws; with fixed values, different seeds could give equal lists.
        ps->main.speed = {1, 4};
        ps->main.spread = 180;
        ps->main.radius = 0.5f;
        ps->main.lifetime = {0.5f, 2};
        rt.RunFrames(90);
        std::vector<float> out;
        for (auto& p : ps->particles()) out.insert(out.end(), {p.position.x, p.position.y, p.lifetime});
        return out;
    };
    const auto a = run(42), b = run(42), c = run(43);
    // Two empty lists would also compare equal.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST(ParticleSettingsFile, ReadsItsFieldsAndKeepsDefaultsForTheRest) {
    const auto j = nlohmann::json::parse(R"({"format": "tinyzoo-particles 1", "loop": false, "rate": 0,
        "lifetime": [0.5, 1.5], "speed": 4, "gravity": [0, -9.8], "bursts": [{"time": 0, "count": 30}],
        "colorOverLife": [{"t": 0, "color": "#ffd447"}, {"t": 1, "color": "#ffd44700"}],
        "sprite": "Art/Particles/star"})");
    ParticleSettings s;
    ASSERT_TRUE(ParticleSettings::FromJson(j, s));
    EXPECT_FALSE(s.loop);
    EXPECT_EQ(s.lifetime.min, 0.5f);
    EXPECT_EQ(s.lifetime.max, 1.5f);
    // A single number stands for a range; the two-element gravity below leaves z at 0.
    EXPECT_EQ(s.speed.min, 4.0f);
    EXPECT_EQ(s.gravity, Vec3(0, -9.8f, 0));
    ASSERT_EQ(s.bursts.size(), 1u);
    EXPECT_EQ(s.bursts[0].count, 30);
    EXPECT_EQ(s.spread, ParticleSettings{}.spread) << "a default kept";
    // The first colour has no alpha digits and counts as opaque, the second ends in 00, so the
    // midpoint is half clear.
    EXPECT_NEAR(s.ColorAt(0.5f).a, 0.5f, 1e-3f);
    ParticleSettings untouched;
    // Valid JSON, but without the "format" entry the first text has, so it is refused.
    EXPECT_FALSE(ParticleSettings::FromJson(nlohmann::json::parse(R"({"rate": 3})"), untouched));
}

}  // namespace
