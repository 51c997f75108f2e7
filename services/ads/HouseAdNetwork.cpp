/*
 * Moves each interstitial through a one-way sequence of states, with the slow steps posted as
 * tasks to a TimedWorker. LoadAd posts FinishLoad; Show hands the presenter a callback that posts
 * FinishClose once the card is gone, and FinishClose calls the closed handlers. The network and
 * its interstitials share one Core, which holds the worker, the application identifier and the
 * records. Initialize must run before a load finishes rather than before it is requested, because
 * FinishLoad is what checks the identifier. Core and each interstitial have their own mutex, and
 * no method holds both at once.
 */
#include "services/ads/HouseAdNetwork.h"

#include "engine/core/Log.h"

namespace services {
using engine::Log;

// Shared by the network and its interstitials, which may outlive it (the application keeps the
// last one); once shut down, nothing more is posted.
struct HouseAdNetwork::Core {
    Core(TimedWorker::Pacing pacing, HouseAdSettings s, std::shared_ptr<AdCardPresenter> p)
        : settings(s), presenter(std::move(p)), worker(pacing) {}

    const HouseAdSettings settings;
    const std::shared_ptr<AdCardPresenter> presenter;  // main thread only
    TimedWorker worker;

    // Guards the four fields below. The settings never change and the worker locks itself, so
    // neither needs it.
    mutable std::mutex mutex;
    std::string appId;  // empty until initialised
    std::vector<RequestRecord> requests;
    int shows = 0;
    int closes = 0;
};

namespace {

// Tasks and the card's callback hold a shared reference, so the object lives until they have run
// even if the caller lets go of it. It must therefore be owned by a shared_ptr, as
// CreateInterstitial arranges; otherwise shared_from_this throws.
class HouseInterstitial final : public Interstitial, public std::enable_shared_from_this<HouseInterstitial> {
  public:
    // Unloaded goes to Loading, then to Loaded or Failed; Loaded goes to Shown, then Closed.
    // Nothing leads back, so one object serves one request and at most one show.
    enum class State { Unloaded, Loading, Loaded, Failed, Shown, Closed };

    HouseInterstitial(std::shared_ptr<HouseAdNetwork::Core> core, std::string adUnitId)
        : core_(std::move(core)), adUnitId_(std::move(adUnitId)) {}

    void LoadAd(const AdRequest& request) override {
        {
            std::lock_guard lock(mutex_);
            if (state_ != State::Unloaded) {
                Log::Warning("house ads: '{}' is already requested; one request per interstitial", adUnitId_);
                return;
            }
            // Claimed under the lock before anything is recorded, so of two simultaneous calls
            // only one gets past the check.
            state_ = State::Loading;
        }
        {
            std::lock_guard lock(core_->mutex);
            core_->requests.push_back({adUnitId_, request.tagForChildDirectedTreatment, core_->worker.Now()});
        }
        Log::Info("house ads: request for '{}' (child-directed: {})", adUnitId_,
                  request.tagForChildDirectedTreatment);
        // A request at 0.25 with loadSeconds 1.0 is due at 1.25. After Shutdown the post is
        // dropped and the state stays Loading.
        core_->worker.Post(core_->settings.loadSeconds, [self = shared_from_this()] { self->FinishLoad(); });
    }

    bool IsLoaded() const override {
        std::lock_guard lock(mutex_);
        return state_ == State::Loaded;
    }

    void Show() override {
        {
            std::lock_guard lock(mutex_);
            if (state_ != State::Loaded) {
                Log::Warning("house ads: '{}' cannot be shown, it is not loaded", adUnitId_);
                return;
            }
            // Set before the presenter is called, so FinishClose finds Shown even when the
            // callback runs at once.
            state_ = State::Shown;
        }
        {
            std::lock_guard lock(core_->mutex);
            ++core_->shows;
        }
        Log::Info("house ads: showing '{}'", adUnitId_);
        auto closed = [self = shared_from_this()] { self->OnCardClosed(); };
        if (core_->presenter)
            core_->presenter->Present(std::move(closed));
        else
            closed();
    }

    void AddClosedHandler(ClosedHandler handler) override {
        std::lock_guard lock(mutex_);
        handlers_.push_back(std::move(handler));
    }

    const std::string& adUnitId() const override { return adUnitId_; }

  private:
    // The network's thread.
    void FinishLoad() {
        // Worked out under the core's lock and used under the interstitial's, so the two locks
        // never nest.
        std::string why;
        {
            std::lock_guard lock(core_->mutex);
            if (core_->appId.empty())
                why = "the network is not initialised";
            else if (adUnitId_.empty())
                why = "no ad unit identifier";
        }
        std::lock_guard lock(mutex_);
        if (state_ != State::Loading) return;
        state_ = why.empty() ? State::Loaded : State::Failed;
        if (why.empty())
            Log::Info("house ads: '{}' loaded", adUnitId_);
        else
            Log::Warning("house ads: '{}' failed to load: {}", adUnitId_, why);
    }

    // Main thread: the child closed the card; the network's thread learns of it and tells the handlers.
    void OnCardClosed() {
        core_->worker.Post(core_->settings.closeSeconds,
                           [self = shared_from_this()] { self->FinishClose(); });
    }

    // The network's thread.
    void FinishClose() {
        std::vector<ClosedHandler> handlers;
        {
            std::lock_guard lock(mutex_);
            // A callback run twice posts two tasks; the second finds Closed and stops here, so the
            // close is counted and reported once.
            if (state_ != State::Shown) return;
            state_ = State::Closed;
            // The handlers run from a copy with no lock held, because one that calls IsLoaded or
            // AddClosedHandler on this object would otherwise deadlock. A handler added after this
            // point is not called.
            handlers = handlers_;
        }
        {
            std::lock_guard lock(core_->mutex);
            ++core_->closes;
        }
        Log::Info("house ads: '{}' closed", adUnitId_);
        const AdClosedArgs args{adUnitId_};
        for (auto& h : handlers) h(*this, args);
    }

    const std::shared_ptr<HouseAdNetwork::Core> core_;
    const std::string adUnitId_;
    mutable std::mutex mutex_;
    State state_ = State::Unloaded;
    std::vector<ClosedHandler> handlers_;
};

}  // namespace

HouseAdNetwork::HouseAdNetwork(TimedWorker::Pacing pacing, HouseAdSettings settings,
                               std::shared_ptr<AdCardPresenter> presenter)
    : core_(std::make_shared<Core>(pacing, settings, std::move(presenter))) {}

HouseAdNetwork::~HouseAdNetwork() {
    Shutdown();
}

void HouseAdNetwork::Initialize(const std::string& appId, std::function<void()> done) {
    {
        std::lock_guard lock(core_->mutex);
        core_->appId = appId;
    }
    if (appId.empty())
        Log::Warning("house ads: started without an application identifier; no ad will load");
    else
        Log::Info("house ads: started for application '{}'", appId);
    // Even with no delay, `done` runs on the worker; under virtual pacing that means during the
    // next Advance.
    if (done) core_->worker.Post(0, std::move(done));
}

std::shared_ptr<Interstitial> HouseAdNetwork::CreateInterstitial(const std::string& adUnitId) {
    return std::make_shared<HouseInterstitial>(core_, adUnitId);
}

void HouseAdNetwork::Advance(double now) {
    core_->worker.Advance(now);
}

void HouseAdNetwork::Shutdown() {
    core_->worker.Stop();
}

std::vector<HouseAdNetwork::RequestRecord> HouseAdNetwork::requests() const {
    std::lock_guard lock(core_->mutex);
    return core_->requests;
}
int HouseAdNetwork::shows() const {
    std::lock_guard lock(core_->mutex);
    return core_->shows;
}
int HouseAdNetwork::closes() const {
    std::lock_guard lock(core_->mutex);
    return core_->closes;
}
std::string HouseAdNetwork::appId() const {
    std::lock_guard lock(core_->mutex);
    return core_->appId;
}
TimedWorker& HouseAdNetwork::worker() {
    return core_->worker;
}

}  // namespace services
