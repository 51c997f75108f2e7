#pragma once
// Test fakes of the service interfaces. Their answers come from a real second thread, when the
// test says so, so that tests see the same hand-over to the main thread as the program.
#include <mutex>
#include <optional>
#include <thread>

#include "services/Analytics.h"
#include "services/Messaging.h"
#include "services/RemoteConfig.h"
#include "services/ServiceClient.h"

namespace services::testing {

// Runs `fn` on a fresh thread and waits for it.
template <class F>
void OnAnotherThread(F&& fn) {
    std::thread t(std::forward<F>(fn));
    t.join();
}

class FakeRemoteConfig final : public RemoteConfig {
  public:
    // What the "server" holds; a fetch that succeeds makes it the fetched values.
    nlohmann::json server = nlohmann::json::object();
    // Values of an earlier successful fetch, as if kept from a previous run.
    std::optional<nlohmann::json> fetched;
    std::map<std::string, nlohmann::json> defaults;
    int fetchCalls = 0;
    std::thread::id activatedOn;
    double lastCacheExpiration = -1;

    void SetDefaults(std::map<std::string, nlohmann::json> d) override { defaults = std::move(d); }
    void Fetch(double cacheExpirationSeconds, std::function<void(FetchResult)> done) override {
        ++fetchCalls;
        lastCacheExpiration = cacheExpirationSeconds;
        done_ = std::move(done);
    }
    bool fetchPending() const { return static_cast<bool>(done_); }
    // Finishes the fetch from another thread.
    void Complete(FetchResult::Status status, std::string error = {}) {
        if (status == FetchResult::Status::Succeeded) fetched = server;
        auto done = std::move(done_);
        done_ = nullptr;
        OnAnotherThread([&] {
            if (done) done(FetchResult{status, error});
        });
    }
    bool Activate() override {
        activatedOn = std::this_thread::get_id();
        if (!fetched) return false;
        active_ = *fetched;
        return true;
    }
    ConfigValue GetValue(const std::string& key) const override {
        if (auto it = active_.find(key); it != active_.end()) return ConfigValue(*it);
        if (auto it = defaults.find(key); it != defaults.end()) return ConfigValue(it->second);
        return {};
    }

  private:
    std::function<void(FetchResult)> done_;
    nlohmann::json active_ = nlohmann::json::object();
};

class FakeAnalytics final : public Analytics {
  public:
    struct Event {
        std::string name;
        Parameters parameters;
    };
    void LogEvent(const std::string& name, const Parameters& parameters) override {
        std::lock_guard lock(mutex_);
        events_.push_back({name, parameters});
    }
    std::vector<Event> events() const {
        std::lock_guard lock(mutex_);
        return events_;
    }

  private:
    mutable std::mutex mutex_;
    std::vector<Event> events_;
};

class FakeMessaging final : public Messaging {
  public:
    void Register(TokenHandler onToken, MessageHandler onMessage) override {
        ++registrations;
        onToken_ = std::move(onToken);
        onMessage_ = std::move(onMessage);
    }
    void DeliverToken(const std::string& token) {
        OnAnotherThread([&] {
            if (onToken_) onToken_(token);
        });
    }
    void DeliverMessage(const PushMessage& m) {
        OnAnotherThread([&] {
            if (onMessage_) onMessage_(m);
        });
    }
    int registrations = 0;

  private:
    TokenHandler onToken_;
    MessageHandler onMessage_;
};

class FakeServiceClient final : public ServiceClient {
  public:
    void CheckDependencies(std::function<void(DependencyStatus)> done) override {
        ++checks;
        done_ = std::move(done);
    }
    void Answer(bool available, std::string name = {}) {
        DependencyStatus s;
        s.available = available;
        s.name = name.empty() ? (available ? "Available" : "UnavailableOther") : name;
        if (available) s.app = std::make_shared<ServiceApp>(ServiceApp{"[DEFAULT]", {}});
        auto done = std::move(done_);
        done_ = nullptr;
        OnAnotherThread([&] {
            if (done) done(s);
        });
    }
    bool checkPending() const { return static_cast<bool>(done_); }
    int checks = 0;

  private:
    std::function<void(DependencyStatus)> done_;
};

}  // namespace services::testing
