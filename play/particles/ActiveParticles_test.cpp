/*
 * Loads a small scene with one wired trigger and one left empty, and checks that Active() starts
 * the wired system and does nothing on the other.
 */
#include "play/particles/ActiveParticles.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"

using namespace engine;

TEST(ActiveParticles, ActivePlaysTheWiredSystemAndIsHarmlessWithoutOne) {
    Runtime rt;
    play::ActiveParticles* trigger = nullptr;
    play::ActiveParticles* unwired = nullptr;
    ParticleSystem* ps = nullptr;
    SceneRegistry::Register("ActiveParticlesTest", [&](Runtime& r) {
        SceneObject* o = r.CreateObject("Sparkles");
        ps = o->AddComponent<ParticleSystem>();
        // With this off the system is still idle after two frames, so its playing later can only
        // come from Active().
        ps->main.playOnEnable = false;
        ps->main.bursts = {{0, 12}};
        trigger = o->AddComponent<play::ActiveParticles>();
        trigger->particles = ps;
        unwired = r.CreateObject("Nothing")->AddComponent<play::ActiveParticles>();
    });
    ASSERT_TRUE(rt.LoadSceneNow("ActiveParticlesTest"));
    rt.RunFrames(2);
    EXPECT_FALSE(ps->isPlaying());
    trigger->Active();
    unwired->Active();
    rt.RunFrames(2);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_GT(ps->particleCount(), 0);
}
