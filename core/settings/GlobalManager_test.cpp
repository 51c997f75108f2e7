/*
 * Runs the application's start-up sequence against fake cloud services and checks when it happens,
 * that it happens once, and what state it leaves. StartProbe samples that state from inside a
 * scene's creation step and first frame into static fields, which the first test reads after
 * stepping the runtime. The second test calls StartManager directly with the cloud switched off,
 * and the last one looks only at the static state of GlobalManager.
 */
#include "core/settings/GlobalManager.h"

#include <gtest/gtest.h>

#include "core/cloud/CloudTestFixture.h"
#include "core/settings/DataManager.h"
#include "engine/core/Log.h"

namespace core {
namespace {
using engine::LogCapture;
using engine::Preferences;
using StartUp = core::testing::FakeServicesTest;

// Notes what the managers had set up when the first scene's objects reach each step.
struct StartProbe final : engine::Cloneable<StartProbe> {
    // No count gives -1, so the 0 expected later also proves that OnCreate ran.
    static inline int startLinesAtCreate = -1;
    static inline bool openedAtFirstFrame = false;
    static inline std::optional<std::string> typeAtFirstFrame = "unset";
    // Borrowed from the test's stack. It must be set before the scene loads, because OnCreate
    // dereferences it without a check.
    static inline LogCapture* log = nullptr;

  protected:
    void OnCreate() override { startLinesAtCreate = log->Count(GlobalManager::kStartLine); }
    void OnFirstFrame() override {
        auto c = CharactersContainer::Load();
        auto piano = c->data.at(0)->games.at(1);  // a game whose scene is not built yet
        openedAtFirstFrame = piano->isOpened;
        typeAtFirstFrame = piano->type;
    }
};

TEST_F(StartUp, RunsOnceOnTheFirstLoadBetweenCreationStepsAndFirstFrames) {
    engine::SceneRegistry::Register(
        "startup-probe", [](engine::Runtime& rt) { rt.CreateObject("probe")->AddComponent<StartProbe>(); });
    Preferences::SetInt("opened_piano", 1);
    // The authored type differs from the default, so the first frame shows that defaults were applied.
    Game("piano")->type = "authored";
    // Capture begins only after the set-up above, because the first captured line has to be the
    // start line.
    LogCapture log;
    StartProbe::log = &log;
    GlobalManager::AddStartupHook(*rt);
    ASSERT_TRUE(rt->LoadSceneNow("startup-probe"));
    rt->Step();
    EXPECT_EQ(StartProbe::startLinesAtCreate, 0);
    EXPECT_TRUE(StartProbe::openedAtFirstFrame);
    EXPECT_EQ(StartProbe::typeAtFirstFrame, std::optional<std::string>(""));
    EXPECT_EQ(remote->fetchCalls, 1);
    EXPECT_EQ(remote->lastCacheExpiration, 0);
    EXPECT_EQ(client->checks, 1);
    EXPECT_TRUE(remote->defaults.empty()) << "no in-app defaults are registered";

    // The two lines bracket the whole sequence.
    ASSERT_GE(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines().front(), GlobalManager::kStartLine);
    EXPECT_EQ(log.Lines().back(), GlobalManager::kEndLine);

    // The hook is still registered and the probe is created again, yet neither this load nor the
    // direct call below may add a second start line or fetch.
    rt->LoadScene("startup-probe");
    rt->Step();
    GlobalManager::StartManager();
    EXPECT_EQ(log.Count(GlobalManager::kStartLine), 1);
    EXPECT_EQ(remote->fetchCalls, 1);
    StartProbe::log = nullptr;
}

TEST_F(StartUp, WithTheRemoteServicesSwitchedOffEveryGameIsFreeAndNoServiceIsTouched) {
    CloudManager::activeManager = false;
    LogCapture log;
    GlobalManager::StartManager();
    RunPastAnswers();
    for (auto& ch : CharactersContainer::Load()->data)
        for (auto& g : ch->games) EXPECT_EQ(g->type, std::optional<std::string>("free")) << g->gameID;
    EXPECT_EQ(remote->fetchCalls, 0);
    EXPECT_EQ(client->checks, 0);
    EXPECT_FALSE(CloudManager::isReady);
}

TEST_F(StartUp, SelectedCharacterAndCharactersStartEmpty) {
    EXPECT_FALSE(GlobalManager::actualGame.has_value());
    EXPECT_TRUE(GlobalManager::characterData.empty());
    // Filled from the container, the dictionary holds the same records.
    for (auto& ch : CharactersContainer::Load()->data) GlobalManager::characterData[ch->characterID] = ch;
    // The change is made through the map and read back through the fixture's lookup; that works
    // because the map holds shared pointers and not copies.
    GlobalManager::characterData.at("Blas")->games.at(1)->SetMeAsAvailable();
    EXPECT_EQ(Game("piano")->type, std::optional<std::string>("free"));
}

}  // namespace
}  // namespace core
