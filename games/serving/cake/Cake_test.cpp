// The birthday cake as built for the game: the opening, blowing while a finger is down, flames put
// out by taps and sweeps, flames growing back more slowly each time, the win, and sound off.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/audio/AudioPaths.h"
#include "core/settings/DataManager.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/tween/Tween.h"
#include "games/serving/cake/CakeManager.h"
#include "games/serving/cake/FireCake.h"
#include "play/testing/GameSceneTest.h"
#include "play/win/WinManager.h"

using namespace engine;
using namespace games::cake;

namespace {

constexpr double kArrived = CakeManager::kWalkDelay + CakeManager::kWalkTime + 0.1;

struct CakeTest : play::testing::GameSceneTest {
    void Start(uint64_t seed = 5, Vec2 screen = kScreen) {
        ASSERT_TRUE(GameSceneTest::Start("Cake", seed, screen));
    }
    CakeManager& M() { return *CakeManager::Manager.Get(); }
    std::vector<FireCake*> Flames() {
        std::vector<FireCake*> out;
        for (auto& f : M().fires) out.push_back(f.Get());
        return out;
    }
    Vec2 At(FireCake* f) { return GameSceneTest::ScreenOf(f->transform().position()); }
    Vec2 Beside(FireCake* f, float dx) { return At(f) + Vec2{dx, 0}; }
    // A finger pressed at `from`, slid to `to` in `steps` moves, and lifted there.
    void Sweep(Vec2 from, Vec2 to, int steps = 24) { Drag(from, to, steps); }
    int Count(std::string_view clip) { return M().SoundCount(clip); }
    void Arrive() { Run(kArrived); }
};

TEST_F(CakeTest, TheCakeRisesAndTheCharacterWalksInBeforeAnyTouchCounts) {
    Start();
    Transform& cake = M().cake->transform();
    Transform& rabbit = M().character->transform();
    const float cakeRest = -250, rabbitRest = 450;
    EXPECT_LT(cake.localPosition().y, -540 - 200) << "the cake starts out of sight below";
    EXPECT_GT(rabbit.localPosition().x, 960) << "Razuza starts out of sight on the right";
    for (FireCake* f : Flames()) EXPECT_TRUE(f->life() >= 1 && f->life() <= 3);

    // A tap on a flame while she is still walking in blows nothing and puts nothing out.
    Run(1.0);
    FireCake* first = Flames()[0];
    const int before = first->life();
    Tap(At(first));
    EXPECT_FALSE(M().active);
    EXPECT_EQ(first->life(), before);
    EXPECT_EQ(M().animationState(), 0);
    EXPECT_EQ(Count(audiopaths::CakeCandleOut), 0);

    Run(kArrived - 1.0);
    EXPECT_TRUE(M().active);
    EXPECT_NEAR(cake.localPosition().y, cakeRest, 0.5f);
    EXPECT_NEAR(rabbit.localPosition().x, rabbitRest, 0.5f);
    EXPECT_EQ(Count(audiopaths::CakeCharacterIn), 1);
}

TEST_F(CakeTest, ATapPutsOutAFlameOfAnySize) {
    for (int size = 1; size <= 3; ++size) {
        SCOPED_TRACE(size);
        Start();
        Arrive();
        FireCake* f = Flames()[1];
        f->SetLife(size);
        Run(0.3);
        Tap(At(f));
        EXPECT_EQ(f->life(), 0);
        EXPECT_EQ(Count(audiopaths::CakeCandleOut), 1);
        rt.reset();
    }
}

TEST_F(CakeTest, ASweepTakesOneSizeOffEachFlameItCrosses) {
    Start();
    Arrive();
    auto fl = Flames();
    for (FireCake* f : fl) f->SetLife(3);
    Run(0.3);
    // from left of the first flame across the first two, lifted between the second and third
    const Vec2 from = Beside(fl[0], -120);
    const Vec2 to = (At(fl[1]) + At(fl[2])) * 0.5f;
    Sweep(from, to);
    EXPECT_EQ(fl[0]->life(), 2);
    EXPECT_EQ(fl[1]->life(), 2);
    EXPECT_EQ(fl[2]->life(), 3);
    EXPECT_EQ(fl[3]->life(), 3);
}

// The press that began on a flame puts it out when it ends, wherever the finger is then (after
// the sweep off it took one size).
TEST_F(CakeTest, APressThatBeganOnAFlameEndsItWhereverItIsLifted) {
    Start();
    Arrive();
    FireCake* f = Flames()[0];
    f->SetLife(3);
    Run(0.3);
    Sweep(At(f), Beside(f, -200), 10);
    EXPECT_EQ(f->life(), 0);
}

TEST_F(CakeTest, AFlameOutAloneLightsAgainEachTimeMoreSlowly) {
    Start();
    Arrive();
    for (FireCake* other : Flames()) other->SetLife(3);  // only this one will grow (and sound)
    FireCake* f = Flames()[2];
    const int firstWait = f->timeMax();
    ASSERT_TRUE(firstWait >= 2 && firstWait <= 4);
    f->SetLife(1);
    const int lit = Count(audiopaths::CakeCandleLights);  // flames grew during the opening too
    Tap(At(f));
    ASSERT_EQ(f->life(), 0);
    EXPECT_EQ(f->timeMax(), firstWait + 2);
    // its first regrowth still waits the old delay
    Run(firstWait - 0.2);
    EXPECT_EQ(f->life(), 0);
    Run(0.3);
    EXPECT_EQ(f->life(), 1);
    EXPECT_EQ(Count(audiopaths::CakeCandleLights), lit + 1);
    // then one size every (old delay + 2) seconds, up to 3
    Run(firstWait + 2 - 0.2);
    EXPECT_EQ(f->life(), 1);
    Run(0.3);
    EXPECT_EQ(f->life(), 2);
    Run(2 * (firstWait + 2.0));
    EXPECT_EQ(f->life(), 3);
}

TEST_F(CakeTest, AFingerDownBlowsAndTheBlowingLastsAcrossQuickTouches) {
    Start();
    Arrive();
    SoundSource& loop = *M().audioLoop;
    Transform& rabbit = M().character->transform();
    const Vec2 air{1200, 690};  // the top-right corner: no flame, no button
    Press(air);
    rt->Step();
    EXPECT_EQ(M().animationState(), 1);
    EXPECT_EQ(M().characterAnimator->GetInteger("State"), 1);
    EXPECT_TRUE(loop.isPlaying());
    const float heldY = rabbit.localPosition().y;
    Run(0.5);
    EXPECT_FLOAT_EQ(rabbit.localPosition().y, heldY) << "her bobbing holds still while she blows";

    in().Up(air);
    Run(0.3);
    EXPECT_EQ(M().animationState(), 1) << "still blowing within half a second of the lift";
    in().Down(air);  // a new touch within 0.5 s cancels the rest
    Run(0.4);
    EXPECT_EQ(M().animationState(), 1);
    in().Up(air);
    Run(0.6);
    EXPECT_EQ(M().animationState(), 0);
    EXPECT_FALSE(loop.isPlaying());
    const float restY = rabbit.localPosition().y;
    Run(0.3);
    EXPECT_NE(rabbit.localPosition().y, restY) << "the bobbing goes on";
}

TEST_F(CakeTest, AllFlamesOutAtOnceWinsOnceAndTheCharacterCelebrates) {
    Start();
    Arrive();
    auto fl = Flames();
    for (FireCake* f : fl) Tap(At(f));
    EXPECT_TRUE(M().won());
    EXPECT_TRUE(M().partyManager->won());
    for (FireCake* f : fl) EXPECT_FALSE(f->object().activeInHierarchy());
    Run(0.2);
    EXPECT_EQ(M().animationState(), 2);
    EXPECT_EQ(M().characterAnimator->currentState(), "Celebrate");
    EXPECT_EQ(Count(audiopaths::CakeWin), 1);
    EXPECT_FALSE(M().audioLoop->isPlaying());
    // taps after the win change nothing
    Tap(At(fl[0]));
    EXPECT_EQ(Count(audiopaths::CakeWin), 1);
}

TEST_F(CakeTest, WithSoundOffTheBlowingLoopRunsSilently) {
    core::DataManager::SetSoundOn(false);
    Start();
    Arrive();
    in().Down({1200, 690});
    Run(0.2);
    EXPECT_TRUE(M().audioLoop->isPlaying());
    EXPECT_FLOAT_EQ(M().audioLoop->volume(), 0);
    in().Up({1200, 690});
    rt->Step();
}

}  // namespace
