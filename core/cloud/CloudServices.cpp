/*
 * Ties the outside services to one runtime: a system in the Input phase drains the hand-over, so
 * posted answers take effect inside the frame. Services put into the public fields before
 * MakeMissingServices are kept, and the gaps are filled with local implementations. Destruction
 * takes the drain away first and the services after it.
 */
#include "core/cloud/CloudServices.h"

#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "services/JsonLinesAnalytics.h"
#include "services/LocalRemoteConfig.h"

namespace core {

CloudServices::CloudServices(engine::Runtime& rt) : rt_(rt) {
    // Answers are applied at the start of a frame, before anything of the frame reads them.
    drain_ = rt_.AddSystem(engine::Phase::Input, [this] { handOver.Drain(Now()); });
}

CloudServices::~CloudServices() {
    // The drain callback captures this object, so it is unregistered before anything it uses is
    // torn down.
    rt_.RemoveSystem(drain_);
    // Workers are joined here, before the hand-over they post to goes away.
    remoteConfig.reset();
    client.reset();
    messaging.reset();
    analytics.reset();
}

CloudServices* CloudServices::Find() {
    auto* rt = engine::Runtime::CurrentOrNull();
    return rt ? rt->FindService<CloudServices>() : nullptr;
}

double CloudServices::Now() const {
    return rt_.time().realTime;
}

bool CloudServices::virtualClock() const {
    // Whatever is not a RealClock counts as virtual, so a new clock type gets the fixed answer
    // times unless it derives from RealClock.
    return dynamic_cast<engine::RealClock*>(&rt_.clock()) == nullptr;
}

std::filesystem::path CloudServices::dataFolder() const {
    return settings.dataFolder.empty() ? engine::Application::DataDir() : settings.dataFolder;
}

std::filesystem::path CloudServices::remoteConfigFile() const {
    return settings.remoteConfigFile.empty() ? engine::Resources::Root() / kRemoteConfigAsset
                                             : settings.remoteConfigFile;
}

// The paths are worked out here, so settings must be filled in before the call; a second call
// replaces nothing.
void CloudServices::MakeMissingServices() {
    const auto folder = dataFolder();
    if (!remoteConfig)
        remoteConfig = std::make_unique<services::LocalRemoteConfig>(remoteConfigFile(),
                                                                     folder / kRemoteConfigCacheFile);
    if (!analytics)
        analytics =
            std::make_unique<services::JsonLinesAnalytics>(folder / kAnalyticsFile, [this] { return Now(); });
    if (!messaging) messaging = std::make_unique<services::LocalMessaging>();
    if (!client) client = std::make_unique<services::LocalServiceClient>(folder);
}

}  // namespace core
