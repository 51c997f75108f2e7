// A game manager reports its screen on its first frame, before its own set-up.
#include "play/game/GameBase.h"

#include <gtest/gtest.h>

#include "core/cloud/CloudTestFixture.h"

namespace {

// Copies the reported screen straight after the base call, which shows what a derived manager's
// own set-up would find there.
struct ToyGame final : play::GameBase {
    std::string screenAtSetUp;
    void OnFirstFrame() override {
        GameBase::OnFirstFrame();
        screenAtSetUp = core::CloudManager::currentScene;
    }
};

using GameBaseTest = core::testing::CoreTest;

TEST_F(GameBaseTest, ReportsTheScenesNameAsTheScreenOnItsFirstFrame) {
    engine::Runtime rt;
    ToyGame* game = nullptr;
    engine::SceneRegistry::Register("ToyGameScene", [&](engine::Runtime& r) {
        game = r.CreateObject("Manager")->AddComponent<ToyGame>();
    });
    ASSERT_TRUE(rt.LoadSceneNow("ToyGameScene"));
    // Loading alone must not report the screen; this also rules out a leftover value that would
    // let the last check pass without the first frame doing anything.
    EXPECT_NE(core::CloudManager::currentScene, "ToyGameScene");
    rt.Step();
    EXPECT_EQ(game->screenAtSetUp, "ToyGameScene");
}

}  // namespace
