/*
 * Owns the ad network of one runtime, feeds it the real time each frame and makes the house
 * network when none was put in. AdManager asks for it at start-up through MakeMissingNetwork and
 * keeps its own shared pointer, so the destructor must make AdManager let go as well as dropping
 * its own.
 */
#include "core/ads/AdServices.h"

#include "core/ads/AdManager.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "services/ads/HouseAdCard.h"

namespace core {

AdServices::AdServices(engine::Runtime& rt) : rt_(rt) {
    // First in the frame, so that what the network did by now is seen by the whole frame.
    advance_ = rt_.AddSystem(engine::Phase::Input, [this] {
        // Checked each frame, because the network is put in or made after this object exists.
        if (network) network->Advance(rt_.time().realTime);
    });
}

AdServices::~AdServices() {
    // The system captures `this`, so it must be gone before the object is.
    rt_.RemoveSystem(advance_);
    if (!network) return;
    // The network's thread stops first, so no close arrives while the application lets go of it.
    network->Shutdown();
    AdManager::ForgetNetwork(network.get());
    network.reset();
}

bool AdServices::virtualClock() const {
    return dynamic_cast<engine::RealClock*>(&rt_.clock()) == nullptr;
}

services::HouseAdSettings AdServices::HouseSettings() {
    services::HouseAdSettings s;
    auto asset = engine::Resources::LoadJson(AdManager::kSettingsPath);
    if (!asset || !asset->data.is_object()) return s;
    auto house = asset->data.find("houseNetwork");
    if (house == asset->data.end() || !house->is_object()) return s;
    auto seconds = [&](const char* key, double fallback) {
        auto it = house->find(key);
        if (it == house->end()) return fallback;
        // A missing key falls back silently; a negative or non-numeric one, such as -1 or "5",
        // also logs a warning.
        if (!it->is_number() || it->get<double>() < 0) {
            engine::Log::Warning("ad settings: \"{}\" is not a number of seconds; {} is used", key, fallback);
            return fallback;
        }
        return it->get<double>();
    };
    s.loadSeconds = seconds("loadSeconds", s.loadSeconds);
    s.closeSeconds = seconds("closeSeconds", s.closeSeconds);
    return s;
}

services::AdNetwork& AdServices::MakeMissingNetwork() {
    // A second call returns the same network, so starting again does not replace it.
    if (!network) {
        const auto pacing =
            virtualClock() ? services::TimedWorker::Pacing::Virtual : services::TimedWorker::Pacing::Wall;
        if (!presenter) presenter = std::make_shared<services::HouseAdCardPresenter>();
        network = std::make_shared<services::HouseAdNetwork>(pacing, HouseSettings(), presenter);
    }
    return *network;
}

}  // namespace core
