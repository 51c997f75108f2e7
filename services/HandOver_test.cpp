/*
 * Drives a HandOver with made-up clock times passed to Drain, so real time matters only for the
 * worker's delay and the patience limit. Each case expects a ticket on the test's own thread,
 * posts work from a worker or from the same thread, then compares what Drain returns with what the
 * work did.
 */
#include "services/HandOver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Log.h"

namespace services {
namespace {

TEST(HandOver, WorkPostedOnAnotherThreadRunsOnTheDrainingThreadOnlyOnceDue) {
    HandOver h;
    auto ticket = h.Expect(0.3, false);
    std::thread::id ranOn;
    int runs = 0;
    std::thread worker([&] {
        HandOver::Post(ticket, [&] {
            ranOn = std::this_thread::get_id();
            ++runs;
        });
        HandOver::Post(ticket, [&] { runs += 100; });  // a second answer is ignored
    });
    // Joining first puts both posts in before the checks, so they do not depend on thread timing.
    worker.join();
    EXPECT_EQ(runs, 0) << "posting runs nothing";
    EXPECT_EQ(h.Drain(0.2), 0);
    EXPECT_EQ(runs, 0);
    // The due time is inclusive: 0.2 is too early, 0.3 is enough. Had the second post counted as
    // well, runs would be 101.
    EXPECT_EQ(h.Drain(0.3), 1);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(h.Drain(1.0), 0);
    EXPECT_EQ(h.pending(), 0u);
}

TEST(HandOver, AFixedTimeWaitsForALateWorkerSoTheSameFrameApplies) {
    HandOver h;
    auto ticket = h.Expect(0.5, true);
    bool ran = false;
    std::thread worker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        HandOver::Post(ticket, [&] { ran = true; });
    });
    EXPECT_EQ(h.Drain(0.4), 0);
    // The worker posts after about 30 ms, well within the default patience of 5 real seconds, so
    // this call blocks and then runs the work on this thread.
    EXPECT_EQ(h.Drain(0.5), 1);
    EXPECT_TRUE(ran);
    worker.join();
}

TEST(HandOver, WithoutAFixedTimeAnAbsentAnswerIsNotWaitedFor) {
    HandOver h;
    auto ticket = h.Expect(0.0, false);
    EXPECT_EQ(h.Drain(5.0), 0);
    EXPECT_EQ(h.pending(), 1u);
    bool ran = false;
    HandOver::Post(ticket, [&] { ran = true; });
    EXPECT_EQ(h.Drain(5.1), 1);
    EXPECT_TRUE(ran);
}

TEST(HandOver, AWorkerThatNeverAnswersIsWaitedForOnceThenLeftPending) {
    engine::LogCapture log;
    HandOver h;
    h.patience = 0.01;
    auto ticket = h.Expect(0.1, true);
    EXPECT_EQ(h.Drain(0.1), 0);
    EXPECT_EQ(log.Count("did not answer"), 1);
    EXPECT_EQ(h.Drain(0.2), 0);
    EXPECT_EQ(log.Count("did not answer"), 1) << "waited for only once";
    HandOver::Post(ticket, [] {});
    EXPECT_EQ(h.Drain(0.3), 1);
}

TEST(HandOver, WorkMayExpectMoreWhichWaitsForTheNextDrain) {
    HandOver h;
    int second = 0;
    auto first = h.Expect(0, false);
    HandOver::Post(first, [&] {
        auto next = h.Expect(0, false);
        HandOver::Post(next, [&] { ++second; });
    });
    // Returns 1, not 2: the inner hand-over is already due and posted, yet it is left for the next
    // call.
    EXPECT_EQ(h.Drain(0), 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(h.Drain(0), 1);
    EXPECT_EQ(second, 1);
}

}  // namespace
}  // namespace services
