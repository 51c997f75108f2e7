/*
 * Drives the static AdManager through a real runtime with a fake ad network and a clock the test
 * sets by hand. A typical test starts the ads, lets the fake finish loading, moves real time with
 * FrameAt and then counts shows, requests and log lines. A close runs on another thread and needs
 * one more frame before the interval counts from it. AdManager's state outlives the runtime, so
 * the fixture resets it around every test, and tests that loop over cases reset it for each case
 * too.
 */
#include "core/ads/AdManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "core/ads/AdServices.h"
#include "core/cloud/CloudTestFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "services/ads/FakeAdNetwork.h"

namespace core {
namespace {
using engine::LogCapture;
using services::testing::FakeAdNetwork;
using services::testing::FakeInterstitial;

// A runtime on a hand-moved real clock with a fake ad network; the checker is made as the
// run-on-load hook makes it, and the ads start as the start-up starts them.
struct Ads : core::testing::CoreTest {
    // Owned by the runtime, so valid only until `rt` is reset; MakeRuntime sets it anew.
    engine::ManualClock* clock = nullptr;
    std::unique_ptr<engine::Runtime> rt;
    std::shared_ptr<FakeAdNetwork> network;

    void SetUp() override {
        CoreTest::SetUp();
        AdManager::Reset();
        MakeRuntime();
    }
    void TearDown() override {
        // The runtime goes first: its AdServices shuts the network down, so no close can reach
        // AdManager after the reset.
        rt.reset();
        AdManager::Reset();
        CoreTest::TearDown();
    }
    void MakeRuntime() {
        rt.reset();
        auto c = std::make_unique<engine::ManualClock>();
        clock = c.get();
        rt = std::make_unique<engine::Runtime>(std::move(c));
        network = std::make_shared<FakeAdNetwork>();
        // Put in before any start: MakeMissingNetwork keeps a network it finds, so the house
        // network is never made here.
        rt->Service<AdServices>().network = network;
        engine::SceneRegistry::Register("ads-empty", [](engine::Runtime&) {});
        rt->AddRunOnLoadHook([] { AdManager::CrearSafeChecker(); });
        ASSERT_TRUE(rt->LoadSceneNow("ads-empty"));
    }
    // One frame at `seconds` of real time since start.
    void FrameAt(double seconds) {
        clock->real = seconds;
        rt->Step();
    }
    std::shared_ptr<FakeInterstitial> Loaded() {
        auto ad = network->last();
        if (!ad) {
            ADD_FAILURE() << "nothing requested";
            return std::make_shared<FakeInterstitial>("none");
        }
        ad->FinishLoading();
        return ad;
    }
    // The close as the network reports it, then the frame in which the checker takes it.
    void CloseShownAdAt(double seconds) {
        // Held before the close, because the close requests a new ad and last() then returns that
        // one.
        auto ad = network->last();
        ASSERT_TRUE(ad);
        ASSERT_GT(ad->shows(), 0);
        ad->CloseFromAnotherThread();
        FrameAt(seconds);
    }
};

TEST_F(Ads, StartInitialisesWithTheAppIdAndRequestsOneChildDirectedInterstitial) {
    AdManager::StartManager();
    ASSERT_EQ(network->appIds().size(), 1u);
    EXPECT_FALSE(network->appIds()[0].empty());
    EXPECT_EQ(network->appIds()[0], AdManager::APP_ID());
    ASSERT_EQ(network->created().size(), 1u);
    auto ad = network->last();
    EXPECT_EQ(ad->adUnitId(), AdManager::INTERSTITIAL_ID());
    EXPECT_NE(ad->adUnitId(), AdManager::APP_ID());
    ASSERT_EQ(ad->requests().size(), 1u);
    EXPECT_TRUE(ad->requests()[0].tagForChildDirectedTreatment);
    EXPECT_EQ(ad->handlerCount(), 1u);
    EXPECT_EQ(AdManager::interstitial(), ad);
}

TEST_F(Ads, IdentifiersComeFromTheSettingsAsset) {
    engine::testing::TempDir assets;
    std::filesystem::create_directories(assets.path() / "Data");
    std::ofstream(assets.path() / "Data" / "AdSettings.json")
        << R"({"APP_ID": "app-from-file", "INTERSTITIAL_ID": "unit-from-file"})";
    const auto oldRoot = engine::Resources::Root();
    engine::Resources::SetRoot(assets.path());
    // Without this an AdSettings asset read earlier could be served from the cache instead of the
    // file just written.
    engine::Resources::ClearCache();
    AdManager::StartManager();
    // Put back before the checks, since a failing ASSERT leaves the test at once and would keep
    // the temporary root for later tests.
    engine::Resources::SetRoot(oldRoot);
    engine::Resources::ClearCache();
    EXPECT_EQ(network->appIds(), std::vector<std::string>{"app-from-file"});
    ASSERT_TRUE(network->last());
    EXPECT_EQ(network->last()->adUnitId(), "unit-from-file");
}

TEST_F(Ads, SwitchedOffInTheBuildNothingStartsAndNothingShows) {
    AdManager::managerActive = false;
    EXPECT_FALSE(AdManager::IsActive());
    AdManager::StartManager();
    FrameAt(130);
    // With 130 s passed the call gets as far as finding no ad and calls StartManager again, which
    // managerActive stops.
    AdManager::ShowInterstitial();
    EXPECT_TRUE(network->appIds().empty());
    EXPECT_TRUE(network->created().empty());
}

// The interval rule on real time, from start (lastTimeIShow starts at 0), with a loaded ad.
TEST_F(Ads, AnAdShowsOnlyOnceMoreThanTheIntervalHasPassedSinceStart) {
    struct Case {
        float interval;
        double at;
        bool shows;
    };
    // From a last close of 0 the test is interval < time: 120 < 120 and 0 < 0 are refused, 120 <
    // 120.25 and 0 < 0.5 pass.
    const Case cases[] = {
        {120, 60, false},    {120, 130, true}, {120, 120, false},  // strictly more
        {120, 120.25, true}, {30, 29, false},  {30, 31, true},    {0, 0, false}, {0, 0.5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "interval " << c.interval << ", at " << c.at << " s");
        // Reset puts the interval back to 120, so the case's value is set only after it.
        AdManager::Reset();
        MakeRuntime();
        AdManager::SetTimeFromCloud(c.interval);
        EXPECT_EQ(AdManager::GetTimeBetween(), c.interval);
        AdManager::StartManager();
        Loaded();
        FrameAt(c.at);
        EXPECT_EQ(AdManager::CanShow(), c.shows);
        AdManager::ShowInterstitial();
        EXPECT_EQ(network->totalShows(), c.shows ? 1 : 0);
    }
}

TEST_F(Ads, RealTimeCountsNotGameTime) {
    // Frames of game time are short and the game may be paused; the ad clock is the real one.
    rt->time().timeScale = 0;
    AdManager::StartManager();
    Loaded();
    FrameAt(130);
    // Game time has hardly moved while 130 real seconds passed, so the show below can only come
    // from the real clock.
    EXPECT_LT(rt->time().time, 1.0);
    AdManager::ShowInterstitial();
    EXPECT_EQ(network->totalShows(), 1);
}

TEST_F(Ads, NoAdWithinTheIntervalAfterACloseHoweverOftenAsked) {
    AdManager::StartManager();
    Loaded();
    FrameAt(130);
    AdManager::ShowInterstitial();
    ASSERT_EQ(network->totalShows(), 1);
    CloseShownAdAt(131);
    EXPECT_EQ(AdManager::lastTimeIShow, 131.0f);
    // The close asked for the next ad at once; it has loaded long before the interval ends.
    ASSERT_EQ(network->created().size(), 2u);
    Loaded();
    // 240 frames with two calls each. The last is at 251 s, exactly 120 s after the close taken at
    // 131, which the strict rule still refuses; 251.25 s is past it.
    for (double t = 131.5; t <= 251.0; t += 0.5) {
        FrameAt(t);
        AdManager::ShowInterstitial();
        AdManager::ShowInterstitial();
    }
    EXPECT_EQ(network->totalShows(), 1);
    EXPECT_EQ(network->created().size(), 2u) << "a loaded ad is kept while it waits";
    FrameAt(251.25);
    AdManager::ShowInterstitial();
    EXPECT_EQ(network->totalShows(), 2);
    for (auto& ad : network->created()) {
        ASSERT_EQ(ad->requests().size(), 1u);
        EXPECT_TRUE(ad->requests()[0].tagForChildDirectedTreatment);
    }
}

TEST_F(Ads, WithTheRemoteSwitchOffNoAdShowsAndTheCloseTimeNeverMoves) {
    // Only the exact text "true" passes; "True" and "1" count as off just like "false".
    for (const char* value : {"false", "True", "TRUE", "", "1"}) {
        SCOPED_TRACE(value);
        AdManager::Reset();
        MakeRuntime();
        CloudManager::showAds = value;
        AdManager::StartManager();
        Loaded();
        // Frames at 1, 8, 15 and so on up to 400 s. From 127 s the 120 s interval has passed, so
        // for the last 40 frames the switch alone holds the ad back.
        for (double t = 1; t <= 400; t += 7) {
            FrameAt(t);
            AdManager::ShowInterstitial();
        }
        EXPECT_EQ(network->totalShows(), 0);
        EXPECT_EQ(AdManager::lastTimeIShow, 0.0f);
        EXPECT_EQ(network->created().size(), 1u) << "nor is anything requested";
    }
    // Static, so it would stay off for the tests that follow.
    CloudManager::showAds = "true";
}

TEST_F(Ads, IntervalZeroShowsAtEveryRequestOnceLoaded) {
    LogCapture log;
    AdManager::SetTimeFromCloud(0);
    AdManager::StartManager();
    Loaded();
    FrameAt(1);
    AdManager::ShowInterstitial();
    EXPECT_EQ(network->totalShows(), 1);
    CloseShownAdAt(1.5);
    // The next press, a moment later: the fresh request has not loaded yet, so no ad, a note, and
    // another fresh request. (At the very instant of the close the strict rule still says no.)
    AdManager::ShowInterstitial();
    // At 1.5 s, 0 < 1.5 - 1.5 is false, so the call returned before it looked at the ad and wrote
    // no line.
    EXPECT_EQ(log.Count(AdManager::kLoadFailLine), 0);
    FrameAt(1.75);
    AdManager::ShowInterstitial();
    EXPECT_EQ(network->totalShows(), 1);
    EXPECT_EQ(log.Count(AdManager::kLoadFailLine), 1);
    Loaded();
    AdManager::ShowInterstitial();
    EXPECT_EQ(network->totalShows(), 2);
    CloseShownAdAt(2);
    Loaded();
    FrameAt(2.0625);
    AdManager::ShowInterstitial();
    EXPECT_EQ(network->totalShows(), 3);
}

TEST_F(Ads, NotLoadedWhenWantedLogsAndReplacesTheRequest) {
    LogCapture log;
    AdManager::StartManager();
    auto first = network->last();
    FrameAt(130);
    // No ad is closed in this test, so lastTimeIShow stays 0 and every call at 130 s passes the
    // interval.
    AdManager::ShowInterstitial();
    EXPECT_EQ(log.Count(AdManager::kLoadFailLine), 1);
    EXPECT_EQ(network->totalShows(), 0);
    ASSERT_EQ(network->created().size(), 2u);
    auto fresh = network->last();
    EXPECT_NE(fresh, first);
    EXPECT_EQ(AdManager::interstitial(), fresh);
    ASSERT_EQ(fresh->requests().size(), 1u);
    EXPECT_TRUE(fresh->requests()[0].tagForChildDirectedTreatment);
    // The old object loading late does not count: only the current one is shown.
    first->FinishLoading();
    AdManager::ShowInterstitial();
    EXPECT_EQ(network->totalShows(), 0);
    EXPECT_EQ(log.Count(AdManager::kLoadFailLine), 2);
    // Asks for last() again, as the second failed show replaced `fresh` too.
    network->last()->FinishLoading();
    AdManager::ShowInterstitial();
    EXPECT_EQ(network->totalShows(), 1);
    EXPECT_EQ(network->last()->shows(), 1);
}

TEST_F(Ads, WithoutAnInterstitialYetAShowStartsTheNetworkAndShowsNothing) {
    LogCapture log;
    FrameAt(130);
    // No StartManager was called, so there is no interstitial; this call starts the network and
    // returns before the loaded check, which is why no fail line is logged.
    AdManager::ShowInterstitial();
    EXPECT_EQ(network->appIds().size(), 1u);
    ASSERT_EQ(network->created().size(), 1u);
    EXPECT_EQ(network->totalShows(), 0);
    EXPECT_EQ(log.Count(AdManager::kLoadFailLine), 0);
    Loaded();
    AdManager::ShowInterstitial();
    EXPECT_EQ(network->totalShows(), 1);
}

TEST_F(Ads, TheCloseIsTakenOverByTheCheckerAtTheNextFrame) {
    AdManager::StartManager();
    Loaded();
    FrameAt(130);
    AdManager::ShowInterstitial();
    auto shown = network->last();
    // Only the clock moves and no frame runs, so the Checker cannot take the close yet.
    clock->real = 140;
    shown->CloseFromAnotherThread();
    // Set on the network's thread; nothing on the main thread has moved yet.
    EXPECT_TRUE(AdManager::InterstitialClose());
    EXPECT_EQ(AdManager::lastTimeIShow, 0.0f);
    EXPECT_NE(network->last(), shown) << "the close asks for the next ad at once";
    clock->real = 141;
    rt->Step();
    EXPECT_FALSE(AdManager::InterstitialClose());
    // The frame's time, not the 140 s at which the ad was closed: the interval counts from when
    // the Checker saw it.
    EXPECT_EQ(AdManager::lastTimeIShow, 141.0f);
    FrameAt(150);
    EXPECT_EQ(AdManager::lastTimeIShow, 141.0f) << "taken once";
}

TEST_F(Ads, TheCheckerIsMadeOnceAndKeptAcrossSceneLoads) {
    EXPECT_EQ(rt->FindObjectsOfType<AdManager::Checker>().size(), 1u);
    AdManager::CrearSafeChecker();
    EXPECT_EQ(rt->FindObjectsOfType<AdManager::Checker>().size(), 1u);
    engine::SceneRegistry::Register("ads-other", [](engine::Runtime& r) { r.CreateObject("thing"); });
    rt->LoadScene("ads-other");
    FrameAt(1);
    ASSERT_EQ(rt->activeSceneName(), "ads-other");
    EXPECT_EQ(rt->FindObjectsOfType<AdManager::Checker>().size(), 1u);
    // Set by hand to show that the checker that survived the load still runs its frames.
    AdManager::InterstitialClose(true);
    FrameAt(2);
    EXPECT_FALSE(AdManager::InterstitialClose());
    EXPECT_EQ(AdManager::lastTimeIShow, 2.0f);
}

// Closes arrive on another thread while the main thread runs frames and asks for ads: the flag and
// the interstitial object are the only things both touch (ThreadSanitizer watches this one).
TEST_F(Ads, ClosesOnAnotherThreadWhileTheMainThreadShowsAndRequests) {
    AdManager::SetTimeFromCloud(0);
    AdManager::StartManager();
    auto first = Loaded();
    FrameAt(1);
    AdManager::ShowInterstitial();
    ASSERT_EQ(first->shows(), 1);
    std::atomic<bool> done = false;
    std::thread network_thread([&] {
        // The same ad reports 200 closes, and each handler call requests one new ad; with the
        // first request that makes at least 201. Shows that find no loaded ad add more.
        for (int i = 0; i < 200; ++i) first->RaiseClosed();
        done = true;
    });
    double t = 1;
    while (!done) {
        t += 0.25;
        FrameAt(t);
        if (auto ad = network->last()) ad->FinishLoading();
        AdManager::ShowInterstitial();
    }
    network_thread.join();
    // Takes a close that was flagged after the loop's last frame. Even if the loop never ran, this
    // frame is at 2 s, so lastTimeIShow ends above 1.
    FrameAt(t + 1);
    EXPECT_FALSE(AdManager::InterstitialClose());
    EXPECT_GT(AdManager::lastTimeIShow, 1.0f);
    auto all = network->created();
    EXPECT_GE(all.size(), 201u);
    for (auto& ad : all) {
        ASSERT_EQ(ad->requests().size(), 1u);
        EXPECT_TRUE(ad->requests()[0].tagForChildDirectedTreatment);
        EXPECT_EQ(ad->handlerCount(), 1u);
    }
    auto current = AdManager::interstitial();
    EXPECT_TRUE(std::find(all.begin(), all.end(), current) != all.end());
}

TEST_F(Ads, TheRuntimeGoingAwayDropsTheNetwork) {
    AdManager::StartManager();
    std::weak_ptr<services::Interstitial> ad = AdManager::interstitial();
    rt.reset();
    // The test's own reference to the fake goes too, since the fake keeps the ads it created; then
    // `expired` shows that nothing else holds one.
    network.reset();
    EXPECT_EQ(AdManager::interstitial(), nullptr);
    EXPECT_TRUE(ad.expired());
}

}  // namespace
}  // namespace core
