#pragma once
// The ad network: started once with the application's identifier, it makes interstitial objects
// for an ad unit. An interstitial loads on the network's own thread, is shown on the main thread,
// and reports its close on the network's thread again.
#include <functional>
#include <memory>
#include <string>

namespace services {

struct AdRequest {
    // Every request of this application is for an audience of children.
    bool tagForChildDirectedTreatment = false;
};

struct AdClosedArgs {
    std::string adUnitId;
};

class Interstitial {
  public:
    using ClosedHandler = std::function<void(const Interstitial& sender, const AdClosedArgs& args)>;

    virtual ~Interstitial() = default;
    // Any thread. Starts loading; the result comes later on the network's thread. A failed load
    // leaves the object unloaded for good.
    virtual void LoadAd(const AdRequest& request) = 0;
    // Any thread.
    virtual bool IsLoaded() const = 0;
    // Main thread: shows a loaded ad over the application; the caller does not wait.
    virtual void Show() = 0;
    // Any thread. Handlers run on the network's thread, once per close of this object.
    virtual void AddClosedHandler(ClosedHandler handler) = 0;
    virtual const std::string& adUnitId() const = 0;
};

class AdNetwork {
  public:
    virtual ~AdNetwork() = default;
    // Main thread, once; `done` (if any) runs on the network's thread.
    virtual void Initialize(const std::string& appId, std::function<void()> done = {}) = 0;
    // Any thread: a new, unloaded interstitial for `adUnitId`.
    virtual std::shared_ptr<Interstitial> CreateInterstitial(const std::string& adUnitId) = 0;
    // Main thread, at the start of every frame, with the runtime's real seconds. A network whose
    // answers come at fixed virtual times runs what is due here; others ignore it.
    virtual void Advance(double /*now*/) {}
    // Main thread: no answer comes after this returns (the runtime is going away).
    virtual void Shutdown() {}
};

}  // namespace services
