#pragma once
// The ad network of one runtime. AdManager reaches it through the current runtime at start-up;
// tests put a fake in before that. At the start of every frame the network is told the real time,
// so a network on a virtual clock answers at fixed times.
#include <memory>

#include "engine/core/Runtime.h"
#include "services/ads/AdNetwork.h"
#include "services/ads/HouseAdNetwork.h"

namespace core {

class AdServices {
  public:
    explicit AdServices(engine::Runtime& rt);
    ~AdServices();
    AdServices(const AdServices&) = delete;
    AdServices& operator=(const AdServices&) = delete;

    // Left empty, it is made as the house network (settings from the ads data asset).
    std::shared_ptr<services::AdNetwork> network;
    // Where the house network puts its card; left empty, the runtime's card is used.
    std::shared_ptr<services::AdCardPresenter> presenter;

    services::AdNetwork& MakeMissingNetwork();
    // A virtual clock (headless runs, tests): the house network answers at fixed virtual times.
    bool virtualClock() const;
    static services::HouseAdSettings HouseSettings();

  private:
    engine::Runtime& rt_;
    engine::Runtime::SystemId advance_ = 0;
};

}  // namespace core
