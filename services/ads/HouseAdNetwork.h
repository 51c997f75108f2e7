#pragma once
// The house-ad network: its only advertisement is a full-screen card of the app's own. Loads and
// closes happen on the network's own thread (TimedWorker); the card itself is put up and taken down
// on the main thread by a presenter (HouseAdCard in a runtime). Every request is recorded with its
// child-directed flag, and every request, load, show and close writes a log line.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "services/ads/AdNetwork.h"
#include "services/ads/TimedWorker.h"

namespace services {

// Puts the card over the application (main thread). `closed` runs on the main thread, once, when
// the child has closed the card.
class AdCardPresenter {
  public:
    virtual ~AdCardPresenter() = default;
    virtual void Present(std::function<void()> closed) = 0;
};

struct HouseAdSettings {
    double loadSeconds = 1.0;   // a load completes this long after its request
    double closeSeconds = 0.0;  // the network's thread learns of a close this long after the tap
};

class HouseAdNetwork final : public AdNetwork {
  public:
    struct RequestRecord {
        std::string adUnitId;
        bool childDirected = false;
        double time = 0;  // on the network's clock
    };

    // `presenter` may be empty: the card then closes at once (nothing to show it on).
    HouseAdNetwork(TimedWorker::Pacing pacing, HouseAdSettings settings,
                   std::shared_ptr<AdCardPresenter> presenter);
    ~HouseAdNetwork() override;

    void Initialize(const std::string& appId, std::function<void()> done = {}) override;
    std::shared_ptr<Interstitial> CreateInterstitial(const std::string& adUnitId) override;
    void Advance(double now) override;
    void Shutdown() override;

    // What happened, for tests and tools (any thread).
    std::vector<RequestRecord> requests() const;
    int shows() const;
    int closes() const;
    std::string appId() const;
    TimedWorker& worker();

    struct Core;

  private:
    std::shared_ptr<Core> core_;
};

}  // namespace services
