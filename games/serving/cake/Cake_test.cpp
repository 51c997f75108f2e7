// The birthday cake as built for the game: the opening, blowing while a finger is down, flames put
// out by taps and sweeps, flames growing back more slowly each time, the win, and sound off.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/audio/AudioManager.h"
#include "core/audio/AudioPaths.h"
#include "core/cloud/CloudTestFixture.h"
#include "core/settings/DataManager.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/window/Screen.h"
#include "games/serving/cake/CakeManager.h"
#include "games/serving/cake/FireCake.h"
#include "play/win/WinManager.h"

using namespace engine;
using namespace games::cake;

namespace {

constexpr double kArrived = CakeManager::kWalkDelay + CakeManager::kWalkTime + 0.1;

struct CakeTest : core::testing::CoreTest {
    std::unique_ptr<Runtime> rt;

    void SetUp() override {
        CoreTest::SetUp();
        core::AudioManager::Reset();
    }
    void TearDown() override {
        rt.reset();
        core::AudioManager::Reset();
        CoreTest::TearDown();
    }
    void Start(uint64_t seed = 5, Vec2 screen = {1280, 720}) {
        Random::Seed(seed);
        rt = std::make_unique<Runtime>();
        rt->Service<engine::Screen>().SetSize(int(screen.x), int(screen.y));
        ASSERT_TRUE(rt->LoadSceneNow("Cake"));
        rt->Step();
    }
    ScriptedInput& in() { return rt->Service<InputSystem>().Scripted(); }
    CakeManager& M() { return *CakeManager::Manager.Get(); }
    std::vector<FireCake*> Flames() {
        std::vector<FireCake*> out;
        for (auto& f : M().fires) out.push_back(f.Get());
        return out;
    }
    Vec2 ScreenOf(const Transform& t) {
        const Vec3 s = Camera::MainOf(*rt)->WorldToScreenPoint(t.position());
        return {s.x, s.y};
    }
    Vec2 Beside(FireCake* f, float dx) { return ScreenOf(f->transform()) + Vec2{dx, 0}; }
    void Tap(Vec2 p, int heldFrames = 2) {
        in().Down(p);
        rt->Step();
        for (int k = 0; k < heldFrames; ++k) rt->Step();
        in().Up(p);
        rt->Step();
    }
    // A finger pressed at `from`, slid to `to` in `steps` moves, and lifted there.
    void Sweep(Vec2 from, Vec2 to, int steps = 24) {
        in().Down(from);
        rt->Step();
        for (int k = 1; k <= steps; ++k) {
            in().Move(from + (to - from) * (float(k) / steps));
            rt->Step();
        }
        in().Up(to);
        rt->Step();
    }
    int Count(std::string_view clip) {
        const auto& s = M().soundsPlayed();
        return int(std::count(s.begin(), s.end(), std::string(clip)));
    }
    void Arrive() { rt->RunSeconds(kArrived); }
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
    rt->RunSeconds(1.0);
    FireCake* first = Flames()[0];
    const int before = first->life();
    Tap(ScreenOf(first->transform()));
    EXPECT_FALSE(M().active);
    EXPECT_EQ(first->life(), before);
    EXPECT_EQ(M().animationState(), 0);
    EXPECT_EQ(Count(audiopaths::CakeCandleOut), 0);

    rt->RunSeconds(kArrived - 1.0);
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
        rt->RunSeconds(0.3);
        Tap(ScreenOf(f->transform()));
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
    rt->RunSeconds(0.3);
    // from left of the first flame across the first two, lifted between the second and third
    const Vec2 from = Beside(fl[0], -120);
    const Vec2 to = (ScreenOf(fl[1]->transform()) + ScreenOf(fl[2]->transform())) * 0.5f;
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
    rt->RunSeconds(0.3);
    Sweep(ScreenOf(f->transform()), Beside(f, -200), 10);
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
    Tap(ScreenOf(f->transform()));
    ASSERT_EQ(f->life(), 0);
    EXPECT_EQ(f->timeMax(), firstWait + 2);
    // its first regrowth still waits the old delay
    rt->RunSeconds(firstWait - 0.2);
    EXPECT_EQ(f->life(), 0);
    rt->RunSeconds(0.3);
    EXPECT_EQ(f->life(), 1);
    EXPECT_EQ(Count(audiopaths::CakeCandleLights), lit + 1);
    // then one size every (old delay + 2) seconds, up to 3
    rt->RunSeconds(firstWait + 2 - 0.2);
    EXPECT_EQ(f->life(), 1);
    rt->RunSeconds(0.3);
    EXPECT_EQ(f->life(), 2);
    rt->RunSeconds(2 * (firstWait + 2.0));
    EXPECT_EQ(f->life(), 3);
}

TEST_F(CakeTest, AFingerDownBlowsAndTheBlowingLastsAcrossQuickTouches) {
    Start();
    Arrive();
    SoundSource& loop = *M().audioLoop;
    Transform& rabbit = M().character->transform();
    const Vec2 air{1200, 690};  // the top-right corner: no flame, no button
    in().Down(air);
    rt->Step();
    rt->Step();
    EXPECT_EQ(M().animationState(), 1);
    EXPECT_EQ(M().characterAnimator->GetInteger("State"), 1);
    EXPECT_TRUE(loop.isPlaying());
    const float heldY = rabbit.localPosition().y;
    rt->RunSeconds(0.5);
    EXPECT_FLOAT_EQ(rabbit.localPosition().y, heldY) << "her bobbing holds still while she blows";

    in().Up(air);
    rt->RunSeconds(0.3);
    EXPECT_EQ(M().animationState(), 1) << "still blowing within half a second of the lift";
    in().Down(air);  // a new touch within 0.5 s cancels the rest
    rt->RunSeconds(0.4);
    EXPECT_EQ(M().animationState(), 1);
    in().Up(air);
    rt->RunSeconds(0.6);
    EXPECT_EQ(M().animationState(), 0);
    EXPECT_FALSE(loop.isPlaying());
    const float restY = rabbit.localPosition().y;
    rt->RunSeconds(0.3);
    EXPECT_NE(rabbit.localPosition().y, restY) << "the bobbing goes on";
}

TEST_F(CakeTest, AllFlamesOutAtOnceWinsOnceAndTheCharacterCelebrates) {
    Start();
    Arrive();
    auto fl = Flames();
    for (FireCake* f : fl) Tap(ScreenOf(f->transform()));
    EXPECT_TRUE(M().won());
    EXPECT_TRUE(M().partyManager->won());
    for (FireCake* f : fl) EXPECT_FALSE(f->object().activeInHierarchy());
    rt->RunSeconds(0.2);
    EXPECT_EQ(M().animationState(), 2);
    EXPECT_EQ(M().characterAnimator->currentState(), "Celebrate");
    EXPECT_EQ(Count(audiopaths::CakeWin), 1);
    EXPECT_FALSE(M().audioLoop->isPlaying());
    // taps after the win change nothing
    Tap(ScreenOf(fl[0]->transform()));
    EXPECT_EQ(Count(audiopaths::CakeWin), 1);
}

TEST_F(CakeTest, WithSoundOffTheBlowingLoopRunsSilently) {
    core::DataManager::SetSoundOn(false);
    Start();
    Arrive();
    in().Down({1200, 690});
    rt->RunSeconds(0.2);
    EXPECT_TRUE(M().audioLoop->isPlaying());
    EXPECT_FLOAT_EQ(M().audioLoop->volume(), 0);
    in().Up({1200, 690});
    rt->Step();
}

}  // namespace
