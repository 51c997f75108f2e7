/*
 * Drives start-up and both completions against fake services and checks the resulting catalogue,
 * ad settings, analytics events and log lines. Some tests go the whole way: StartManager, an
 * answer from a fake, then frames until the hand-over has run. Others fill the fake's fetched
 * values and call OnFetchCompleted directly, which leaves threads and timing out. The last test
 * builds its own runtime on the wall clock, where answers have no fixed time.
 */
#include "core/cloud/CloudManager.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <thread>

#include "core/cloud/CloudTestFixture.h"
#include "engine/core/Log.h"

namespace core {
namespace {
using engine::LogCapture;
using nlohmann::json;
using services::FetchResult;
using Cloud = core::testing::FakeServicesTest;

// Both entries differ from the catalogue's defaults, where piano's type is empty and skate's date
// is 20_2, so an applied table shows in each. balloons is left out to cover a game the table
// lacks.
const char* kGames = R"({"piano": {"type": "free", "date": "0_0"}, "skate": {"type": "", "date": "21_2"}})";

// Gives an expected value the same optional type as GameData::type, which keeps the empty string
// (locked) and an absent type (available) apart in comparisons.
std::optional<std::string> Type(const char* s) {
    return std::string(s);
}

TEST_F(Cloud, CatalogueStartsOnDefaultsAndTakesTheRemoteTableOnceFetched) {
    remote->server = {{"games", kGames}, {"timeBetweenAds", 30}, {"showAdsANDROID", "true"}};
    // Neither the default nor the remote value, so the empty type expected after StartManager
    // proves that the reset ran.
    Game("piano")->type = "authored";
    LogCapture log;
    CloudManager::StartManager();
    EXPECT_EQ(Game("piano")->type, Type(""));
    EXPECT_EQ(AdManager::GetTimeBetween(), 120);
    EXPECT_EQ(CloudManager::showAds, "true");

    remote->Complete(FetchResult::Status::Succeeded);
    RunPastAnswers();
    EXPECT_EQ(log.Count(CloudManager::kFetchSucceededLine), 1);
    EXPECT_EQ(Game("piano")->type, Type("free"));
    EXPECT_EQ(Game("skate")->type, Type(""));
    // A locked game still takes its date from the table; the two fields are applied independently.
    EXPECT_EQ(Game("skate")->launchDate, (LaunchDate{21, 2}));
    // A game the table lacks becomes available without a date.
    EXPECT_FALSE(Game("balloons")->type.has_value());
    EXPECT_EQ(Game("balloons")->launchDate, (LaunchDate{0, 0}));
    EXPECT_EQ(AdManager::GetTimeBetween(), 30);
    EXPECT_EQ(CloudManager::showAds, "true");
    EXPECT_EQ(CloudManager::GetGameData("piano").type, Type("free"));
    EXPECT_EQ(CloudManager::GetGameData("nothing").date, std::optional<std::string>("0_0"));
}

TEST_F(Cloud, TheFetchAnswerIsAppliedOnTheMainThreadAtItsFixedTime) {
    remote->server = {{"games", kGames}, {"timeBetweenAds", 30}};
    CloudManager::StartManager();
    // The fake answers from a thread of its own; by the time Complete returns it has posted.
    remote->Complete(FetchResult::Status::Succeeded);
    EXPECT_EQ(Game("piano")->type, Type("")) << "nothing is applied on the service's thread";
    // Both start-up tickets count: the fetch answer, already posted, and the dependency check,
    // which this test never answers.
    EXPECT_EQ(hub().handOver.pending(), 2u);
    // 0.3 s after start-up on the 60 Hz clock is frame 18; the frame before still shows defaults.
    rt->RunFrames(17);
    EXPECT_EQ(Game("piano")->type, Type(""));
    EXPECT_EQ(AdManager::GetTimeBetween(), 120);
    rt->Step();
    EXPECT_EQ(Game("piano")->type, Type("free"));
    EXPECT_EQ(AdManager::GetTimeBetween(), 30);
    // The test's own thread runs the frames, so this shows that activation was handed over along
    // with the catalogue changes.
    EXPECT_EQ(remote->activatedOn, std::this_thread::get_id());
}

TEST_F(Cloud, ShowAdsIsTrueOnlyForTheExactLowerCaseString) {
    const std::vector<std::pair<std::optional<json>, std::string>> cases = {
        {json("true"), "true"},
        {json("TRUE"), "false"},
        {json("True"), "false"},
        {json(" true"), "false"},
        {json("true "), "false"},
        {json("false"), "false"},
        {json(""), "false"},
        {std::nullopt, "false"},
        {json(1), "false"},
        {json(nullptr), "false"},
        {json::object(), "false"},
        // A boolean in a hand-written file is what the service would send as the text "true".
        {json(true), "true"},
        {json(false), "false"}};
    for (const auto& [value, expected] : cases) {
        // Filling `fetched` directly skips the fetch, since the completion activates these values
        // itself. The null container passed below keeps the catalogue out of the test.
        remote->fetched = json::object();
        if (value) (*remote->fetched)["showAdsANDROID"] = *value;
        // Matches neither expected result, so a completion that did not write the field would fail
        // the check.
        CloudManager::showAds = "unset";
        CloudManager::OnFetchCompleted({FetchResult::Status::Succeeded, {}}, nullptr);
        EXPECT_EQ(CloudManager::showAds, expected) << (value ? value->dump() : "missing");
    }
}

TEST_F(Cloud, TheIntervalIsTheRemoteNumberOrZero) {
    // Each case holds the remote value, the expected interval and the number of log lines naming
    // the key. Numeric text counts, with spaces around it too, but text that is not a plain
    // decimal number as a whole gives 0. Only values beyond float's range are clamped and logged.
    const std::vector<std::tuple<std::optional<json>, float, int>> cases = {
        {json(30), 30.f, 0},        {json(0.5), 0.5f, 0},      {json("45"), 45.f, 0},
        {json(" 45 "), 45.f, 0},    {json(-5), -5.f, 0},       {json("abc"), 0.f, 0},
        {json("45s"), 0.f, 0},      {json("nan"), 0.f, 0},     {json("0x10"), 0.f, 0},
        {json(true), 0.f, 0},       {json(nullptr), 0.f, 0},   {std::nullopt, 0.f, 0},
        {json::array(), 0.f, 0},    {json(1e300), FLT_MAX, 1}, {json("1e999"), FLT_MAX, 1},
        {json(-1e300), -FLT_MAX, 1}};
    for (const auto& [value, expected, lines] : cases) {
        remote->fetched = json{{"games", "{}"}};
        if (value) (*remote->fetched)["timeBetweenAds"] = *value;
        // 120 is not among the expected results, so an interval left untouched cannot pass.
        AdManager::timeBetween = 120;
        LogCapture log;
        CloudManager::OnFetchCompleted({FetchResult::Status::Succeeded, {}}, nullptr);
        EXPECT_EQ(AdManager::GetTimeBetween(), expected) << (value ? value->dump() : "missing");
        EXPECT_EQ(log.Count("timeBetweenAds"), lines) << (value ? value->dump() : "missing");
    }
}

TEST_F(Cloud, AGamesValueThatIsNoTableLeavesTheCatalogueAsItWas) {
    struct Case {
        std::optional<json> games;
        bool applied;
    };
    // The first six values decode to no table for different reasons: empty, missing, cut short, or
    // valid JSON that is not an object. The last two hold the same table, once as text and once as
    // nested JSON.
    const std::vector<Case> cases = {
        {json(""), false},
        {std::nullopt, false},
        {json("{\"puzzle\": {\"type\": \"free\""), false},  // cut short
        {json("[]"), false},
        {json(5), false},
        {json("null"), false},
        {json(kGames), true},
        {json::parse(kGames), true},  // a nested object, as a hand-written file may have it
    };
    for (const auto& c : cases) {
        // The static table and the cached catalogue records both outlive a pass of the loop.
        // Dropping them keeps an applied case from colouring the next one.
        CloudManager::Reset();
        engine::Resources::ClearCache();
        remote->fetched = json{{"timeBetweenAds", 10}, {"showAdsANDROID", "true"}};
        if (c.games) (*remote->fetched)["games"] = *c.games;
        // Only the defaults are wanted from this call. Its fetch is never completed; the
        // completion is run by hand below, after the log capture has begun, so start-up lines are
        // not counted.
        CloudManager::StartRemoteConfig();
        LogCapture log;
        CloudManager::OnFetchCompleted({FetchResult::Status::Succeeded, {}}, CharactersContainer::Load());
        const std::string what = c.games ? c.games->dump() : "missing";
        EXPECT_EQ(Game("piano")->type, Type(c.applied ? "free" : "")) << what;
        EXPECT_EQ(Game("skate")->launchDate, (c.applied ? LaunchDate{21, 2} : LaunchDate{20, 2})) << what;
        // balloons is not in kGames, so an applied table clears its type while an ignored one
        // leaves the default in place.
        EXPECT_EQ(Game("balloons")->type.has_value(), !c.applied) << what;
        EXPECT_EQ(CloudManager::dicValues.has_value(), c.applied) << what;
        // The rest of the completion applies either way.
        EXPECT_EQ(AdManager::GetTimeBetween(), 10) << what;
        EXPECT_EQ(CloudManager::showAds, "true") << what;
        EXPECT_EQ(log.Count("catalogue keeps its availability"), c.applied ? 0 : 1) << what;
    }
}

TEST_F(Cloud, AnEmptyTableSwitchesEveryGameOnWithoutADateButOnlyBuiltScenesPlay) {
    // Unlike empty text, an empty object is a table. Each game is therefore looked up, not found,
    // and given the fresh record: type absent, date 0_0.
    remote->fetched = json{{"games", "{}"}};
    CloudManager::StartRemoteConfig();
    CloudManager::OnFetchCompleted({FetchResult::Status::Succeeded, {}}, CharactersContainer::Load());
    LogCapture log;
    for (auto& ch : CharactersContainer::Load()->data)
        for (auto& g : ch->games) {
            EXPECT_TRUE(g->TypeAllowsPlay()) << g->gameID;
            // With the type allowing play, the scene registry alone decides, so the expectation is
            // computed from it rather than listed per game.
            EXPECT_EQ(g->IsAvailable(), engine::SceneRegistry::Find(g->gameName) != nullptr) << g->gameID;
            EXPECT_FALSE(g->launchDate.HasDate()) << g->gameID;
        }
    // The other two keys are not in the fetched values, so the interval falls to 0 and the ad
    // switch to "false".
    EXPECT_EQ(AdManager::GetTimeBetween(), 0);
    EXPECT_EQ(CloudManager::showAds, "false");
}

TEST_F(Cloud, AFailedFetchIsLoggedAndAppliesWhateverIsActive) {
    CloudManager::StartManager();
    {
        LogCapture log;
        remote->Complete(FetchResult::Status::Failed, "no network");
        RunPastAnswers();
        EXPECT_EQ(log.Count("no network"), 1);
        EXPECT_EQ(log.Count(CloudManager::kFetchFailedLine), 1);
        EXPECT_EQ(log.Count(CloudManager::kFetchSucceededLine), 0);
    }
    // First run without network: defaults stay, then the answers for keys without a value.
    EXPECT_EQ(Game("piano")->type, Type(""));
    EXPECT_EQ(AdManager::GetTimeBetween(), 0);
    EXPECT_EQ(CloudManager::showAds, "false");

    // With the values of an earlier good fetch, a failure activates them.
    rt.reset();
    Restart();
    SetUpServices();
    remote->fetched = json{{"games", kGames}, {"timeBetweenAds", 77}, {"showAdsANDROID", "true"}};
    CloudManager::StartManager();
    // Cancelled takes the same path as Failed: the completion logs the error, then activates the
    // values that were already fetched.
    remote->Complete(FetchResult::Status::Cancelled, "shutting down");
    RunPastAnswers();
    EXPECT_EQ(Game("piano")->type, Type("free"));
    EXPECT_EQ(AdManager::GetTimeBetween(), 77);
}

TEST_F(Cloud, AnalyticsIsSilentUntilReadyButTheSceneIsKept) {
    CloudManager::StartManager();
    CloudManager::SetCurrentScreen("Puzzle");
    CloudManager::AddLevelBegin();
    CloudManager::AddLevelEnd();
    CloudManager::AddEventWithScene(CloudManager::BACK_AT_GAME);
    CloudManager::AddEventBasic(CloudManager::BUTTON_SOUND);
    EXPECT_EQ(CloudManager::currentScene, "Puzzle");
    // The answer is posted, but no frame has run since, so the completion has not been applied and
    // isReady is still false.
    client->Answer(true);
    EXPECT_TRUE(analytics->events().empty()) << "dropped, not queued";
    EXPECT_FALSE(CloudManager::isReady) << "readiness arrives on the main thread";

    LogCapture log;
    RunPastAnswers();
    ASSERT_TRUE(CloudManager::isReady);
    ASSERT_TRUE(CloudManager::app);
    // At readiness the screen is "MainMenu", whatever is showing.
    auto events = analytics->events();
    // The five calls made before readiness left nothing behind; the single event comes from
    // OnDependenciesChecked, which also replaces "Puzzle" as the current scene.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "screen_view");
    EXPECT_EQ(events[0].parameters, (services::Analytics::Parameters{{"screen_name", "MainMenu"}}));
    EXPECT_EQ(CloudManager::currentScene, "MainMenu");
    EXPECT_EQ(log.Count("current screen: MainMenu"), 1);
    EXPECT_EQ(messaging->registrations, 1);

    CloudManager::SetCurrentScreen("Puzzle");
    CloudManager::AddLevelBegin();
    CloudManager::AddLevelEnd();
    CloudManager::AddEventWithScene(CloudManager::CONTINUE_AT_WIN);
    CloudManager::AddEventBasic(CloudManager::BUTTON_SOUND);
    events = analytics->events();
    // One event from readiness plus one for each of the five calls above. The level and scene
    // events carry the current scene as level_name, while the basic event has no parameters.
    ASSERT_EQ(events.size(), 6u);
    using P = services::Analytics::Parameters;
    EXPECT_EQ(events[1].name, "screen_view");
    EXPECT_EQ(events[1].parameters, (P{{"screen_name", "Puzzle"}}));
    EXPECT_EQ(events[2].name, "level_start");
    EXPECT_EQ(events[2].parameters, (P{{"level_name", "Puzzle"}}));
    EXPECT_EQ(events[3].name, "level_end");
    EXPECT_EQ(events[3].parameters, (P{{"level_name", "Puzzle"}}));
    EXPECT_EQ(events[4].name, "BtnPlayPopEnd");
    EXPECT_EQ(events[4].parameters, (P{{"level_name", "Puzzle"}}));
    EXPECT_EQ(events[5].name, "BtnClick_Sound");
    EXPECT_TRUE(events[5].parameters.empty());
    EXPECT_EQ(log.Count("level start: Puzzle"), 1);
}

TEST_F(Cloud, AFailedDependencyCheckSilencesAnalyticsButNotTheRemoteConfiguration) {
    remote->server = {{"games", kGames}};
    LogCapture log;
    CloudManager::StartManager();
    // Both services answer and only this check fails. The remote table is still applied, because
    // the fetch completion does not look at isReady.
    client->Answer(false, "UnavailableMissing");
    remote->Complete(FetchResult::Status::Succeeded);
    RunPastAnswers();
    EXPECT_EQ(log.Count("UnavailableMissing"), 1);
    EXPECT_FALSE(CloudManager::isReady);
    EXPECT_FALSE(CloudManager::app);
    CloudManager::AddLevelBegin();
    CloudManager::SetCurrentScreen("Piano");
    EXPECT_TRUE(analytics->events().empty());
    EXPECT_EQ(CloudManager::currentScene, "Piano");
    // Handlers are registered from the successful branch of the dependency completion, so a failed
    // check leaves the count at 0.
    EXPECT_EQ(messaging->registrations, 0);
    EXPECT_EQ(Game("piano")->type, Type("free"));
}

TEST_F(Cloud, PushMessagingLogsArrivalsButNeverTheToken) {
    CloudManager::StartManager();
    // Registration happens only after a good dependency check has been applied, so the answer and
    // the frames must come before anything is delivered.
    client->Answer(true);
    RunPastAnswers();
    ASSERT_EQ(messaging->registrations, 1);
    LogCapture log;
    // A recognisable token, so that its tail can be searched for in the captured lines; the
    // handler logs the arrival and ignores the text.
    messaging->DeliverToken("tok-SECRET-4242");
    messaging->DeliverMessage({"sender-7", {{"k", "v"}}});
    EXPECT_EQ(log.Count("registration token"), 1);
    EXPECT_EQ(log.Count("SECRET-4242"), 0);
    EXPECT_EQ(log.Count("received a new message from: sender-7"), 1);
}

}  // namespace
}  // namespace core

namespace core {
namespace {

// On the wall clock there is no fixed time: an answer is applied at the first frame after it came.
using WallClock = core::testing::CoreTest;

TEST_F(WallClock, AnAnswerIsAppliedAtTheNextFrameAfterItCame) {
    engine::Runtime rt(std::make_unique<engine::RealClock>());
    auto& hub = rt.Service<CloudServices>();
    // Ownership moves to the hub, so the raw pointer is kept to steer the fake; it stays valid
    // while the hub holds that service.
    auto owned = std::make_unique<services::testing::FakeRemoteConfig>();
    auto* remote = owned.get();
    hub.remoteConfig = std::move(owned);
    hub.analytics = std::make_unique<services::testing::FakeAnalytics>();
    hub.messaging = std::make_unique<services::testing::FakeMessaging>();
    // The fakes go in before StartManager, which has the hub make whatever services it still
    // lacks. This client is never told to answer, and its open ticket must not hold up the
    // fetch's.
    hub.client = std::make_unique<services::testing::FakeServiceClient>();
    // Fixed answer times apply on a virtual clock only, so this precondition is checked before
    // anything starts.
    EXPECT_FALSE(hub.virtualClock());
    remote->server = {{"games", R"({"piano": {"type": "free"}})"}};
    CloudManager::StartManager();
    // A frame without an answer has to pass without waiting and leave the default in place.
    rt.Step();
    EXPECT_EQ(Game("piano")->type, std::optional<std::string>(""));
    remote->Complete(services::FetchResult::Status::Succeeded);
    // One frame is enough, because the answer has been posted by the time Complete returns.
    rt.Step();
    EXPECT_EQ(Game("piano")->type, std::optional<std::string>("free"));
}

}  // namespace
}  // namespace core
