// The Gallery's ball case: the balls land on its floor, every bounce begins a contact and starts
// the ball's click (heard on the virtual backend, for the clip's length), and the bounces come at
// the same frames on every run.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/audio/SoundSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsDemo.h"
#include "engine/physics/Shape2D.h"

using namespace engine;

namespace {

struct Bounce {
    int ball;
    uint64_t frame;
    std::string partner;
    bool playing;   // the ball's click plays as the contact is heard
    VoiceId voice;  // and it is a new play
};

// Listens after the ball's BounceClick (added later, so called later) and writes down each begin.
class BounceLog final : public Cloneable<BounceLog>, public ContactListener {
  public:
    int ball = 0;
    std::vector<Bounce>* out = nullptr;
    void OnCollisionBegin(const Contact& c) override {
        auto* source = object().GetComponent<SoundSource>();
        out->push_back({ball, runtime().time().frameCount, c.object ? c.object->name : "",
                        source->isPlaying(), source->voice()});
    }
};

constexpr int kFrames = 60 * 20;

struct CaseRun {
    std::vector<Bounce> bounces;
    std::vector<int> clicksCounted;  // BounceClick::bounces at the end, per ball
    int outside = 0;                 // frames a ball was seen outside the case
    int silentAfterClick = 0;        // checks that a click had ended 0.1 s after it began
    int stillPlaying = 0;            // and those where it had not
};

CaseRun PlayCase(uint64_t seed) {
    LogCapture quiet;
    Random::Seed(seed);
    Runtime rt;
    EXPECT_TRUE(rt.LoadSceneNow("Gallery"));
    CaseRun run;
    SceneObject* root = rt.Find("Ball case");
    if (!root) {
        ADD_FAILURE() << "no ball case in the Gallery";
        return run;
    }
    auto clickers = root->GetComponentsInChildren<BounceClick>();
    EXPECT_EQ(clickers.size(), 5u);
    for (size_t i = 0; i < clickers.size(); ++i) {
        auto* log = clickers[i]->object().AddComponent<BounceLog>();
        log->ball = static_cast<int>(i);
        log->out = &run.bounces;
    }
    // The inner faces of the case, from its blocks.
    auto edge = [&](const char* part, int axis, float side) {
        SceneObject* o = rt.Find(part);
        EXPECT_TRUE(o) << part;
        if (!o) return 0.0f;
        return o->transform().position()[axis] + side * o->GetComponent<BoxShape2D>()->size[axis] / 2;
    };
    const float left = edge("Left wall", 0, 1), right = edge("Right wall", 0, -1);
    const float floor = edge("Floor", 1, 1), lid = edge("Lid", 1, -1);
    EXPECT_LT(left, right);
    EXPECT_LT(floor, lid);

    std::map<int, uint64_t> lastBounce;
    size_t seen = 0;
    for (int f = 0; f < kFrames; ++f) {
        rt.Step();
        for (; seen < run.bounces.size(); ++seen)
            lastBounce[run.bounces[seen].ball] = run.bounces[seen].frame;
        const uint64_t now = rt.time().frameCount;
        for (size_t i = 0; i < clickers.size(); ++i) {
            const Vec3 p = clickers[i]->transform().position();
            const float r = clickers[i]->object().GetComponent<CircleShape2D>()->radius;
            const float slop = 0.02f;  // Box2D lets shapes sink this far into each other
            if (p.x - r < left - slop || p.x + r > right + slop || p.y - r < floor - slop ||
                p.y + r > lid + slop)
                ++run.outside;
            auto last = lastBounce.find(static_cast<int>(i));
            if (last != lastBounce.end() && now == last->second + 6) {
                if (clickers[i]->source->isPlaying())
                    ++run.stillPlaying;
                else
                    ++run.silentAfterClick;
            }
        }
    }
    for (auto* c : clickers) run.clicksCounted.push_back(c->bounces);
    return run;
}

TEST(GalleryBalls, BallsLandOnTheCaseFloorAndEveryBounceStartsItsClick) {
    const CaseRun run = PlayCase(42);
    ASSERT_EQ(run.clicksCounted.size(), 5u);
    EXPECT_EQ(run.outside, 0) << "the case holds its balls";

    std::map<int, int> begins, onFloor;
    std::map<int, VoiceId> lastVoice;
    for (const Bounce& b : run.bounces) {
        ++begins[b.ball];
        if (b.partner == "Floor") ++onFloor[b.ball];
        EXPECT_TRUE(b.playing) << "ball " << b.ball << " at frame " << b.frame;
        EXPECT_NE(b.voice, 0u);
        EXPECT_NE(b.voice, lastVoice[b.ball]) << "each bounce plays the click anew";
        lastVoice[b.ball] = b.voice;
    }
    for (int i = 0; i < 5; ++i) {
        EXPECT_GE(begins[i], 3) << "ball " << i;
        EXPECT_GE(onFloor[i], 1) << "ball " << i << " landed on the floor";
        EXPECT_EQ(run.clicksCounted[static_cast<size_t>(i)], begins[i]) << "ball " << i;
    }
    // A click is a short knock: a tenth of a second later it has ended (unless the ball
    // bounced again meanwhile, which starts a new one).
    EXPECT_GT(run.silentAfterClick, 10);
    EXPECT_EQ(run.stillPlaying, 0);
}

TEST(GalleryBalls, TheBouncesComeAtTheSameFramesOnEveryRun) {
    const CaseRun first = PlayCase(7);
    ASSERT_GT(first.bounces.size(), 15u);
    const CaseRun second = PlayCase(7);
    ASSERT_EQ(second.bounces.size(), first.bounces.size());
    for (size_t i = 0; i < first.bounces.size(); ++i) {
        // Voice ids count every play in the program, so runs compare by ball, frame and partner.
        EXPECT_EQ(second.bounces[i].ball, first.bounces[i].ball) << i;
        EXPECT_EQ(second.bounces[i].frame, first.bounces[i].frame) << i;
        EXPECT_EQ(second.bounces[i].partner, first.bounces[i].partner) << i;
    }
}

}  // namespace
