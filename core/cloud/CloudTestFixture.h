#pragma once
// Test support for the application core: a clean process state (saved settings in a fresh folder,
// the catalogue reloaded, the static managers as at process start) and a runtime whose services
// are fakes answering when the test says so.
#include <gtest/gtest.h>

#include "core/ads/AdManager.h"
#include "core/catalogue/CharactersContainer.h"
#include "core/cloud/CloudManager.h"
#include "core/cloud/CloudServices.h"
#include "core/notifications/NotificationManager.h"
#include "core/settings/GlobalManager.h"
#include "engine/core/Application.h"
#include "engine/core/Preferences.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/testing/TestScene.h"
#include "services/testing/Fakes.h"

namespace core::testing {

inline void ResetProcessState() {
    engine::Resources::ClearCache();
    GlobalManager::Reset();
    CloudManager::Reset();
    AdManager::timeBetween = 120;
}

struct CoreTest : ::testing::Test {
    engine::testing::TempDir dir;
    void SetUp() override {
        engine::Preferences::Open(dir.path());
        // Whatever the start-up writes beside the settings (the notification schedule) stays here too.
        engine::Application::SetDataDir(dir.path());
        NotificationManager::SetService(nullptr);
        ResetProcessState();
    }
    void TearDown() override {
        engine::Preferences::Close();
        NotificationManager::SetService(nullptr);
        engine::Application::SetDataDir({});
        ResetProcessState();
    }
    // A new process on the same saved settings.
    void Restart() {
        engine::Preferences::Close();
        ResetProcessState();
        engine::Preferences::Open(dir.path());
    }
    std::shared_ptr<GameData> Game(const std::string& gameID) {
        auto c = CharactersContainer::Load();
        if (c)
            for (auto& ch : c->data)
                for (auto& g : ch->games)
                    if (g->gameID == gameID) return g;
        ADD_FAILURE() << "no game " << gameID;
        return std::make_shared<GameData>();
    }
};

// A runtime on the fixed 60 Hz clock whose services are fakes.
struct FakeServicesTest : CoreTest {
    std::unique_ptr<engine::Runtime> rt;
    services::testing::FakeRemoteConfig* remote = nullptr;
    services::testing::FakeAnalytics* analytics = nullptr;
    services::testing::FakeMessaging* messaging = nullptr;
    services::testing::FakeServiceClient* client = nullptr;

    void SetUp() override {
        CoreTest::SetUp();
        SetUpServices();
    }
    // A fresh runtime with fresh fakes.
    void SetUpServices() {
        rt = std::make_unique<engine::Runtime>();
        auto& hub = rt->Service<CloudServices>();
        hub.settings.dataFolder = dir.path();
        // A fake that a test leaves unanswered is not waited for.
        hub.handOver.patience = 0.001;
        hub.remoteConfig = Own(remote);
        hub.analytics = Own(analytics);
        hub.messaging = Own(messaging);
        hub.client = Own(client);
    }
    void TearDown() override {
        rt.reset();
        CoreTest::TearDown();
    }
    CloudServices& hub() { return rt->Service<CloudServices>(); }
    // Runs frames until both fixed answer times have passed.
    void RunPastAnswers() { rt->RunSeconds(0.5); }

  private:
    template <class T>
    static std::unique_ptr<T> Own(T*& raw) {
        auto p = std::make_unique<T>();
        raw = p.get();
        return p;
    }
};

}  // namespace core::testing
