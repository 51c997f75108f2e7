// The ads with the house network and its card, as the program runs them: loads and closes on the
// network's own thread at fixed virtual times, the card taking the input, the checker on the main
// thread.
#include <gtest/gtest.h>

#include "core/ads/AdManager.h"
#include "core/ads/AdServices.h"
#include "core/cloud/CloudTestFixture.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/window/Screen.h"
#include "services/ads/FakeAdNetwork.h"
#include "services/ads/HouseAdCard.h"

namespace core {
namespace {
using engine::LogCapture;
using services::HouseAdCard;
using services::HouseAdNetwork;

// Runs the ads with no fake: the load's hooks make the checker and then start the manager, which
// finds no network and makes the house network. The hand-moved clock is not a RealClock, so that
// network runs on virtual time and its loads and closes fall in the frame that FrameAt picks.
struct HouseAds : core::testing::CoreTest {
    engine::ManualClock* clock = nullptr;
    std::unique_ptr<engine::Runtime> rt;

    void SetUp() override {
        CoreTest::SetUp();
        AdManager::Reset();
        auto c = std::make_unique<engine::ManualClock>();
        clock = c.get();
        rt = std::make_unique<engine::Runtime>(std::move(c));
        // CloseButton computes the button's place for this same size; the two must agree or the
        // press misses.
        rt->Service<engine::Screen>().SetSize(1280, 720);
        engine::SceneRegistry::Register("house-ads-empty", [](engine::Runtime&) {});
        AdManager::AddCheckerHook(*rt);
        rt->AddRunOnLoadHook([] { AdManager::StartManager(); });
        ASSERT_TRUE(rt->LoadSceneNow("house-ads-empty"));
    }
    void TearDown() override {
        rt.reset();
        AdManager::Reset();
        CoreTest::TearDown();
    }
    void FrameAt(double seconds) {
        clock->real = seconds;
        rt->Step();
    }
    HouseAdNetwork& network() {
        auto* n = dynamic_cast<HouseAdNetwork*>(rt->Service<AdServices>().network.get());
        EXPECT_TRUE(n) << "the program's network is the house network";
        return *n;
    }
    HouseAdCard* card() { return rt->FindObjectOfType<HouseAdCard>(true); }
    engine::ScriptedInput& input() { return rt->Service<engine::InputSystem>().Scripted(); }
    engine::Vec2 CloseButton() {
        auto r = services::HouseAdCardLayout::CloseButton(1280, 720);
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
};

TEST_F(HouseAds, FromStartThroughAShownCardAndItsCloseToTheNextAd) {
    LogCapture log;
    EXPECT_EQ(network().appId(), AdManager::APP_ID());
    ASSERT_EQ(network().requests().size(), 1u);
    // The first request was made at time 0, during the load in SetUp.
    FrameAt(0.5);
    EXPECT_FALSE(AdManager::interstitial()->IsLoaded());
    FrameAt(1.0);
    EXPECT_TRUE(AdManager::interstitial()->IsLoaded()) << "loaded one virtual second after the request";

    FrameAt(60);
    // Loaded, but 60 s is inside the 120 s interval, so neither a show nor a card follows.
    AdManager::ShowInterstitial();
    EXPECT_EQ(network().shows(), 0);
    EXPECT_EQ(card(), nullptr);

    FrameAt(130);
    AdManager::ShowInterstitial();
    EXPECT_EQ(network().shows(), 1);
    ASSERT_TRUE(card());
    EXPECT_TRUE(card()->isOpen());
    AdManager::ShowInterstitial();  // the card is up; the same ad is not shown twice
    EXPECT_EQ(network().shows(), 1);

    input().Down(CloseButton());
    // The card closes in this frame, after the network was already told the time at its start. The
    // next frame's Advance delivers the close, and the Checker runs later in that same frame,
    // hence 131.5 and not 131.
    FrameAt(131);
    EXPECT_FALSE(card()->isOpen()) << "the close button works at once";
    EXPECT_EQ(network().closes(), 0) << "the network's thread learns of it at the next frame";
    EXPECT_EQ(AdManager::lastTimeIShow, 0.0f);
    input().Up(CloseButton());
    FrameAt(131.5);
    EXPECT_EQ(network().closes(), 1);
    EXPECT_EQ(AdManager::lastTimeIShow, 131.5f) << "taken by the checker in the frame the close arrived";
    const auto requests = network().requests();
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests.back().time, 131.5) << "the next ad is asked for on the close";
    for (auto& r : requests) EXPECT_TRUE(r.childDirected);

    FrameAt(200);
    AdManager::ShowInterstitial();
    // 251.5 - 131.5 is exactly 120 and is refused; 251.75 gives 120.25 and passes.
    FrameAt(251.5);
    AdManager::ShowInterstitial();
    EXPECT_EQ(network().shows(), 1) << "not before more than 120 s after the close";
    FrameAt(251.75);
    AdManager::ShowInterstitial();
    EXPECT_EQ(network().shows(), 2);
    input().Back();
    // Two frames for the same reason as with the button: the card closes at 252, the network
    // reports it at 252.25.
    FrameAt(252);
    FrameAt(252.25);
    EXPECT_EQ(network().closes(), 2) << "the back key closes the card too";
    EXPECT_EQ(AdManager::lastTimeIShow, 252.25f);

    EXPECT_EQ(log.Count("house ads: showing"), 2);
    EXPECT_EQ(log.Count("house ads: request for"), static_cast<int>(network().requests().size()) - 1)
        << "one line per request (the first came before the capture)";
}

TEST_F(HouseAds, TheCheckerHookMakesOneCheckerAtTheFirstLoadOnly) {
    EXPECT_EQ(rt->FindObjectsOfType<AdManager::Checker>().size(), 1u);
    // The second and third load of the same scene; a checker that was not kept would be lost, and
    // one made per load would add up.
    rt->LoadScene("house-ads-empty");
    FrameAt(1);
    rt->LoadScene("house-ads-empty");
    FrameAt(2);
    EXPECT_EQ(rt->FindObjectsOfType<AdManager::Checker>().size(), 1u);
}

// The whole start-up starts the ads (between the opened flags and the remote services).
using StartUpWithAds = core::testing::FakeServicesTest;

TEST_F(StartUpWithAds, TheStartUpInitialisesTheNetworkAndRequestsTheFirstAd) {
    AdManager::Reset();
    auto fake = std::make_shared<services::testing::FakeAdNetwork>();
    // In place before the start-up, since MakeMissingNetwork keeps a network it finds; otherwise
    // the house network would be made.
    rt->Service<AdServices>().network = fake;
    GlobalManager::StartManager();
    EXPECT_EQ(fake->appIds().size(), 1u);
    ASSERT_EQ(fake->created().size(), 1u);
    EXPECT_TRUE(fake->last()->requests().at(0).tagForChildDirectedTreatment);
    // The runtime goes before the reset, so that its AdServices first shuts the network down and
    // makes AdManager forget it.
    rt.reset();
    AdManager::Reset();
}

}  // namespace
}  // namespace core
