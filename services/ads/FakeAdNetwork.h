#pragma once
// A test fake of the ad network. Nothing happens by itself: the test says when an interstitial has
// loaded and when the shown one is closed, and the close is reported from a real second thread, as
// the network does.
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "services/ads/AdNetwork.h"

namespace services::testing {

class FakeInterstitial final : public Interstitial {
  public:
    explicit FakeInterstitial(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}

    void LoadAd(const AdRequest& request) override {
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
    }
    bool IsLoaded() const override {
        std::lock_guard lock(mutex_);
        return loaded_;
    }
    void Show() override {
        std::lock_guard lock(mutex_);
        ++shows_;
        loaded_ = false;  // a shown ad is used up
    }
    void AddClosedHandler(ClosedHandler handler) override {
        std::lock_guard lock(mutex_);
        handlers_.push_back(std::move(handler));
    }
    const std::string& adUnitId() const override { return adUnitId_; }

    void FinishLoading() {
        std::lock_guard lock(mutex_);
        if (!requests_.empty()) loaded_ = true;
    }
    // Runs the closed handlers on the calling thread.
    void RaiseClosed() {
        std::vector<ClosedHandler> handlers;
        {
            std::lock_guard lock(mutex_);
            handlers = handlers_;
        }
        const AdClosedArgs args{adUnitId_};
        for (auto& h : handlers) h(*this, args);
    }
    // The close as the network reports it: from a second thread, waited for.
    void CloseFromAnotherThread() {
        std::thread t([this] { RaiseClosed(); });
        t.join();
    }
    std::vector<AdRequest> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    int shows() const {
        std::lock_guard lock(mutex_);
        return shows_;
    }
    size_t handlerCount() const {
        std::lock_guard lock(mutex_);
        return handlers_.size();
    }

  private:
    const std::string adUnitId_;
    mutable std::mutex mutex_;
    std::vector<AdRequest> requests_;
    std::vector<ClosedHandler> handlers_;
    bool loaded_ = false;
    int shows_ = 0;
};

class FakeAdNetwork final : public AdNetwork {
  public:
    void Initialize(const std::string& appId, std::function<void()> done) override {
        {
            std::lock_guard lock(mutex_);
            appIds_.push_back(appId);
        }
        if (done) {
            std::thread t(std::move(done));
            t.join();
        }
    }
    std::shared_ptr<Interstitial> CreateInterstitial(const std::string& adUnitId) override {
        auto i = std::make_shared<FakeInterstitial>(adUnitId);
        std::lock_guard lock(mutex_);
        created_.push_back(i);
        return i;
    }

    // The newest interstitial, or nullptr.
    std::shared_ptr<FakeInterstitial> last() const {
        std::lock_guard lock(mutex_);
        return created_.empty() ? nullptr : created_.back();
    }
    std::vector<std::shared_ptr<FakeInterstitial>> created() const {
        std::lock_guard lock(mutex_);
        return created_;
    }
    std::vector<std::string> appIds() const {
        std::lock_guard lock(mutex_);
        return appIds_;
    }
    int totalShows() const {
        int n = 0;
        for (auto& i : created()) n += i->shows();
        return n;
    }

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> appIds_;
    std::vector<std::shared_ptr<FakeInterstitial>> created_;
};

}  // namespace services::testing
