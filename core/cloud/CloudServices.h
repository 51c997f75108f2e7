#pragma once
// The outside services of one runtime, and the hand-over of their answers to its main thread.
// CloudManager reaches them through the current runtime; tests put fakes in before start-up.
#include <filesystem>
#include <memory>

#include "engine/core/Runtime.h"
#include "services/Analytics.h"
#include "services/HandOver.h"
#include "services/Messaging.h"
#include "services/RemoteConfig.h"
#include "services/ServiceClient.h"

namespace core {

class CloudServices {
  public:
    struct Settings {
        // The remote configuration's source; empty: remote_config.json among the assets.
        std::filesystem::path remoteConfigFile;
        // Where the services keep their files; empty: the application's data folder.
        std::filesystem::path dataFolder;
        // On a virtual clock the answers are applied at these times after start-up, always.
        double dependencyCheckAt = 0.2;
        double fetchAt = 0.3;
    };

    static constexpr const char* kRemoteConfigAsset = "remote_config.json";
    static constexpr const char* kRemoteConfigCacheFile = "remote_config_cache.json";
    static constexpr const char* kAnalyticsFile = "analytics.jsonl";

    explicit CloudServices(engine::Runtime& rt);
    ~CloudServices();
    CloudServices(const CloudServices&) = delete;
    CloudServices& operator=(const CloudServices&) = delete;

    // The services of the current runtime, or nullptr when it has none (or there is no runtime).
    static CloudServices* Find();

    Settings settings;
    services::HandOver handOver;  // declared before the services: they may still post while closing
    // Left empty, each is made as the local implementation by MakeMissingServices.
    std::unique_ptr<services::RemoteConfig> remoteConfig;
    std::unique_ptr<services::Analytics> analytics;
    std::unique_ptr<services::Messaging> messaging;
    std::unique_ptr<services::ServiceClient> client;

    void MakeMissingServices();
    // Seconds on the runtime's clock (virtual in headless runs and tests).
    double Now() const;
    // A virtual clock: answers come at the fixed times of `settings`, whatever the worker does.
    bool virtualClock() const;
    std::filesystem::path dataFolder() const;
    std::filesystem::path remoteConfigFile() const;

  private:
    engine::Runtime& rt_;
    engine::Runtime::SystemId drain_ = 0;
};

}  // namespace core
