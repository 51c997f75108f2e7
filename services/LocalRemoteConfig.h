#pragma once
// The remote configuration on a desktop: the "server" is a JSON file of key to value, read on a
// worker thread. The values of the last successful fetch are kept in a cache file, so that a run
// whose fetch fails activates them, as the real service does with its stored values.
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "services/RemoteConfig.h"

namespace services {

class LocalRemoteConfig final : public RemoteConfig {
  public:
    // Files larger than this are refused whole: the real table is a few kilobytes.
    static constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

    // `cacheFile` empty: nothing is kept between runs.
    LocalRemoteConfig(std::filesystem::path sourceFile, std::filesystem::path cacheFile);
    // Waits for a fetch in progress, which then reports itself cancelled.
    ~LocalRemoteConfig() override;

    void SetDefaults(std::map<std::string, nlohmann::json> defaults) override;
    void Fetch(double cacheExpirationSeconds, std::function<void(FetchResult)> done) override;
    bool Activate() override;
    ConfigValue GetValue(const std::string& key) const override;

    // Reads a source file as a fetch does: the object of values, or nothing with `why` set.
    static std::optional<nlohmann::json> ReadValues(const std::filesystem::path& file, std::string& why);

  private:
    FetchResult RunFetch(double cacheExpirationSeconds);

    const std::filesystem::path source_, cache_;
    mutable std::mutex mutex_;
    std::map<std::string, nlohmann::json> defaults_;
    std::optional<nlohmann::json> fetched_;  // last successful fetch, not yet necessarily active
    bool fetchedIsNew_ = false;
    nlohmann::json active_ = nlohmann::json::object();
    double lastFetchAt_ = -1;  // seconds on the steady clock, -1: never in this run
    bool cancelled_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace services
