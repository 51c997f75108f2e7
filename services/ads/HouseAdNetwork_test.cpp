/*
 * Tests the worker alone, then the network built on it. All but the wall-pacing test drive a
 * virtual clock through Advance, which returns once the due tasks have run; that is why plain
 * vectors filled on the worker can be read here without a lock. In the network tests HandPresenter
 * keeps the close callbacks, CloseAll stands for the child's tap, and a further Advance is needed
 * before the close is reported.
 */
#include "services/ads/HouseAdNetwork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/Log.h"
#include "services/ads/TimedWorker.h"

namespace services {
namespace {
using engine::LogCapture;
using Pacing = TimedWorker::Pacing;

// ---- the worker ------------------------------------------------------------------------------

TEST(TimedWorker, VirtualPacingRunsTasksOnlyWhenTheMainThreadLetsItInDueOrder) {
    TimedWorker worker(Pacing::Virtual);
    std::vector<std::string> ran;  // written by the worker only while Advance waits
    std::thread::id ranOn;
    worker.Post(2.0, [&] { ran.push_back("b@2"); });
    worker.Post(0.5, [&] {
        ran.push_back("a@0.5");
        ranOn = std::this_thread::get_id();
        // Posted by a task: due now, so it runs before this Advance returns; due later, it waits.
        worker.Post(0, [&] { ran.push_back("a2@0.5"); });
        // The clock stands at 0.5 while this task runs, so the new one is due at 1.5 and has to
        // wait for Advance(3.0).
        worker.Post(1.0, [&] { ran.push_back("c@1.5"); });
    });
    // Due at the same time as the first task but posted later; the posting number in the queue's
    // key keeps \"b@2\" ahead of \"b2@2\".
    worker.Post(2.0, [&] { ran.push_back("b2@2"); });
    worker.Advance(0.25);
    EXPECT_TRUE(ran.empty());
    worker.Advance(0.5);
    EXPECT_EQ(ran, (std::vector<std::string>{"a@0.5", "a2@0.5"}));
    EXPECT_NE(ranOn, std::this_thread::get_id());
    worker.Advance(3.0);
    EXPECT_EQ(ran, (std::vector<std::string>{"a@0.5", "a2@0.5", "c@1.5", "b@2", "b2@2"}));
    EXPECT_EQ(worker.queued(), 0u);
}

TEST(TimedWorker, APostBetweenAdvancesWaitsForTheNextOneEvenWhenDueAtOnce) {
    TimedWorker worker(Pacing::Virtual);
    worker.Advance(1.0);
    // Atomic because a task that ran too early would write this while the test is sleeping or
    // reading it.
    std::atomic<int> ran = 0;
    worker.Post(0, [&] { ++ran; });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(worker.queued(), 1u);
    // The time does not move, yet the task runs: it was due at 1.0 already and lacked only an
    // Advance to let it.
    worker.Advance(1.0);
    EXPECT_EQ(ran, 1);
}

TEST(TimedWorker, StopDropsWhatIsQueuedAndLaterPosts) {
    auto held = std::make_shared<int>(7);
    std::weak_ptr<int> watch = held;
    TimedWorker worker(Pacing::Virtual);
    int ran = 0;
    worker.Post(1, [&ran, held] { ran += *held; });
    // Leaves the queued task as the only owner, so `watch` expires exactly when that task is
    // destroyed.
    held.reset();
    worker.Stop();
    EXPECT_TRUE(watch.expired()) << "what a dropped task holds is let go";
    worker.Post(0, [&] { ++ran; });
    worker.Advance(5);
    EXPECT_EQ(ran, 0);
}

TEST(TimedWorker, WallPacingRunsByItself) {
    TimedWorker worker(Pacing::Wall);
    std::atomic<bool> ran = false;
    std::atomic<bool> onWorker = false;
    worker.Post(0.01, [&] {
        onWorker = worker.OnWorkerThread();
        ran = true;
    });
    // Waits at most 500 times 10 ms, about 5 s, and stops early once the task has run. The task
    // sets `onWorker` before `ran`, so seeing `ran` means the other value is ready.
    for (int i = 0; i < 500 && !ran; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(ran);
    EXPECT_TRUE(onWorker);
}

// ---- the network -----------------------------------------------------------------------------

// A presenter that shows nothing: the test closes the card by hand.
struct HandPresenter final : AdCardPresenter {
    std::vector<std::function<void()>> open;
    void Present(std::function<void()> closed) override { open.push_back(std::move(closed)); }
    void CloseAll() {
        // The callbacks are moved out first, so one that presents another card adds to `open` and
        // not to the list being walked. A moved-from vector has no promised content, hence the
        // clear.
        auto all = std::move(open);
        open.clear();
        for (auto& c : all) c();
    }
};

struct House : ::testing::Test {
    // Declared before the network because the network's initialiser reads it.
    std::shared_ptr<HandPresenter> presenter = std::make_shared<HandPresenter>();
    HouseAdNetwork network{Pacing::Virtual, HouseAdSettings{1.0, 0.0}, presenter};
};

TEST_F(House, ALoadCompletesOneVirtualSecondAfterItsRequest) {
    network.Initialize("app");
    // Moves the clock off zero, so the test can tell a delay counted from the request (due at
    // 1.25) from one counted from the start (due at 1.0).
    network.Advance(0.25);
    auto ad = network.CreateInterstitial("unit");
    ad->LoadAd({true});
    network.Advance(1.0);
    EXPECT_FALSE(ad->IsLoaded());
    // One millisecond early, which is far more than the worker's slack of a microsecond, so the
    // load must still be pending.
    network.Advance(1.25 - 1e-3);
    EXPECT_FALSE(ad->IsLoaded());
    network.Advance(1.25);
    EXPECT_TRUE(ad->IsLoaded());
}

TEST_F(House, EveryRequestIsRecordedWithItsChildDirectedFlagAndLogged) {
    LogCapture log;
    network.Initialize("app");
    auto a = network.CreateInterstitial("unit-a");
    auto b = network.CreateInterstitial("unit-b");
    a->LoadAd({true});
    network.Advance(0.5);
    b->LoadAd({false});
    a->LoadAd({true});  // one request per object: the second is refused
    const auto requests = network.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].adUnitId, "unit-a");
    EXPECT_TRUE(requests[0].childDirected);
    // The virtual clock reads 0 until the first Advance.
    EXPECT_EQ(requests[0].time, 0.0);
    EXPECT_EQ(requests[1].adUnitId, "unit-b");
    EXPECT_FALSE(requests[1].childDirected);
    EXPECT_EQ(requests[1].time, 0.5);
    EXPECT_EQ(log.Count("house ads: request for 'unit-a' (child-directed: true)"), 1);
    EXPECT_EQ(log.Count("house ads: request for 'unit-b' (child-directed: false)"), 1);
}

TEST_F(House, ShowPutsTheCardUpAndTheCloseIsReportedOnTheNetworksThread) {
    LogCapture log;
    network.Initialize("app");
    auto ad = network.CreateInterstitial("unit");
    std::vector<std::thread::id> closedOn;  // written on the worker inside Advance only
    std::vector<std::string> senders;
    ad->AddClosedHandler([&](const Interstitial& sender, const AdClosedArgs& args) {
        closedOn.push_back(std::this_thread::get_id());
        senders.push_back(sender.adUnitId() + "/" + args.adUnitId);
    });
    ad->LoadAd({true});
    network.Advance(1.0);
    ad->Show();
    EXPECT_FALSE(ad->IsLoaded()) << "a shown ad is used up";
    EXPECT_EQ(network.shows(), 1);
    ASSERT_EQ(presenter->open.size(), 1u);
    network.Advance(5.0);
    EXPECT_TRUE(closedOn.empty()) << "nothing closes until the child closes the card";
    presenter->CloseAll();
    EXPECT_TRUE(closedOn.empty()) << "the close goes through the network's thread";
    // The close was posted at 5.0 with no delay, so it is due at 5.0 and advancing to the same
    // time again is enough to deliver it.
    network.Advance(5.0);
    ASSERT_EQ(closedOn.size(), 1u);
    EXPECT_NE(closedOn[0], std::this_thread::get_id());
    EXPECT_EQ(senders, std::vector<std::string>{"unit/unit"});
    EXPECT_EQ(network.closes(), 1);
    ad->Show();  // closed: nothing more
    EXPECT_EQ(network.shows(), 1);
    EXPECT_EQ(log.Count("house ads: showing 'unit'"), 1);
    EXPECT_EQ(log.Count("house ads: 'unit' closed"), 1);
}

TEST_F(House, NothingLoadsWithoutAStartOrAnAdUnit) {
    struct Case {
        const char* appId;  // nullptr: not started
        const char* adUnit;
    };
    // The first two cases both leave the identifier empty, one by never calling Initialize and one
    // by passing an empty string; the third has an application but no ad unit.
    const Case cases[] = {{nullptr, "unit"}, {"", "unit"}, {"app", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.appId ? c.appId : "(not started)") << " / " << c.adUnit);
        HouseAdNetwork net(Pacing::Virtual, {}, presenter);
        LogCapture log;
        if (c.appId) net.Initialize(c.appId);
        auto ad = net.CreateInterstitial(c.adUnit);
        ad->LoadAd({true});
        // The default settings load in 1 s, so by 10 the attempt has finished and its failure is
        // logged.
        net.Advance(10);
        EXPECT_FALSE(ad->IsLoaded());
        EXPECT_EQ(log.Count("failed to load"), 1);
        ad->Show();
        EXPECT_EQ(net.shows(), 0);
    }
    EXPECT_TRUE(presenter->open.empty());
}

TEST_F(House, AnInterstitialOutlivingItsNetworkIsHarmless) {
    std::shared_ptr<Interstitial> ad;
    {
        HouseAdNetwork net(Pacing::Virtual, {}, presenter);
        net.Initialize("app");
        ad = net.CreateInterstitial("unit");
    }
    // The interstitial still holds the shared core, so the request is recorded there as usual;
    // only the posted task is dropped.
    ad->LoadAd({true});  // the network's thread is gone: the load never completes
    EXPECT_FALSE(ad->IsLoaded());
}

}  // namespace
}  // namespace services
