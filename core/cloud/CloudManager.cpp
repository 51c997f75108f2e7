/*
 * Runs the start-up exchange with the outside services and applies what they answer. StartManager
 * puts the catalogue on its defaults and requests the fetch, then requests the dependency check;
 * both answers pass through the hand-over before they touch the shared static fields. The fetch
 * completion stores the decoded table and then has the catalogue read it back through GetGameData.
 * The dependency completion sets isReady, which opens the analytics calls.
 */
#include "core/cloud/CloudManager.h"

#include <cfloat>
#include <cmath>

#include "core/ads/AdManager.h"
#include "core/cloud/CloudServices.h"
#include "engine/core/Log.h"

namespace core {
using engine::Log;
using services::HandOver;

namespace {
// The services of the current runtime, made on first use; nullptr without a runtime.
CloudServices* Hub() {
    auto* rt = engine::Runtime::CurrentOrNull();
    if (!rt) return nullptr;
    auto& hub = rt->Service<CloudServices>();
    hub.MakeMissingServices();
    return &hub;
}

// On a virtual clock the answer is held until a fixed time after now and waited for there; on the
// wall clock it is applied as soon as it arrives.
HandOver::Ticket ExpectAnswer(CloudServices& hub, double fixedDelay) {
    const bool fixed = hub.virtualClock();
    return hub.handOver.Expect(hub.Now() + (fixed ? fixedDelay : 0.0), fixed);
}

// Clamps before narrowing, because converting a double beyond float's range is undefined: 1e300
// becomes FLT_MAX with a log line, while -5 passes unchanged.
float ToInterval(double seconds) {
    if (seconds > FLT_MAX || seconds < -FLT_MAX) {
        const float clamped = seconds > 0 ? FLT_MAX : -FLT_MAX;
        Log::Warning("remote \"{}\" of {} does not fit a float; {} is used",
                     CloudManager::KEY_TIME_BETWEEN_ADS, seconds, clamped);
        return clamped;
    }
    return static_cast<float>(seconds);
}

// Takes the operation as a member pointer, so one loop serves both switching everything on and
// applying remote values. A null container is a no-op.
void ApplyToCatalogue(const std::shared_ptr<CharactersContainer>& container, void (CharacterData::*op)()) {
    if (!container) return;
    for (auto& character : container->data) ((*character).*op)();
}
}  // namespace

void CloudManager::StartManager() {
    if (!activeManager) {
        ApplyToCatalogue(CharactersContainer::Load(), &CharacterData::SetAllAvailable);
        return;
    }
    // Comes before the hub is looked up, so the catalogue gets its defaults even without a
    // runtime.
    StartRemoteConfig();
    CloudServices* hub = Hub();
    if (!hub) return;
    auto ticket = ExpectAnswer(*hub, hub->settings.dependencyCheckAt);
    // The callback may run on a service thread, so it only posts; the inner closure owns the
    // status until the main thread runs it.
    hub->client->CheckDependencies([ticket](services::DependencyStatus status) {
        HandOver::Post(ticket, [status = std::move(status)] { OnDependenciesChecked(status); });
    });
}

void CloudManager::StartRemoteConfig() {
    // Emptied first, so that nothing collected by an earlier start is handed to the service again.
    defaultValues.clear();
    auto container = CharactersContainer::Load();
    if (container)
        for (auto& character : container->data) character->SetDefaultAvailables(defaultValues);
    CloudServices* hub = Hub();
    if (!hub) {
        Log::Error("remote configuration needs a running program; the catalogue stays on its defaults");
        return;
    }
    hub->remoteConfig->SetDefaults(defaultValues);
    // The ticket is taken before the fetch begins, so even an immediate answer has its place in
    // the hand-over. The callback shares ownership of the container, which keeps the records alive
    // until the answer is applied.
    auto ticket = ExpectAnswer(*hub, hub->settings.fetchAt);
    hub->remoteConfig->Fetch(0, [ticket, container](services::FetchResult result) {
        HandOver::Post(ticket,
                       [result = std::move(result), container] { OnFetchCompleted(result, container); });
    });
}

// Runs the same steps after a good and a failed fetch, so values kept from an earlier fetch still
// count without a network. When there are none, the catalogue keeps its defaults, the interval
// becomes 0 and showAds becomes "false".
void CloudManager::OnFetchCompleted(const services::FetchResult& result,
                                    const std::shared_ptr<CharactersContainer>& container) {
    if (!result.ok()) {
        Log::Warning("remote configuration fetch {}: {}",
                     result.status == services::FetchResult::Status::Cancelled ? "cancelled" : "failed",
                     result.error);
        Log::Warning("{}", kFetchFailedLine);
    } else {
        Log::Info("{}", kFetchSucceededLine);
    }
    // Activation precedes the reads below, which take their values from the same service.
    if (CloudServices* hub = CloudServices::Find(); hub && hub->remoteConfig) hub->remoteConfig->Activate();

    // No table (empty, broken, not an object) leaves the catalogue as it is; the reader said why.
    if (auto table = RemoteConfigGame::DecodeTable(GetStringValueFromKey(KEY_GAMES))) {
        // Stored before the catalogue is walked, because each game finds its entry in dicValues
        // through GetGameData.
        dicValues = std::move(table);
        ApplyToCatalogue(container, &CharacterData::SetValuesFromCloud);
    }
    AdManager::SetTimeFromCloud(ToInterval(GetNumberValueFromKey(KEY_TIME_BETWEEN_ADS)));
    showAds = GetStringValueFromKey(KEY_SHOW_ADS) == "true" ? "true" : "false";
}

void CloudManager::OnDependenciesChecked(const services::DependencyStatus& status) {
    if (!status.available) {
        Log::Error("analytics services unavailable, dependency status: {}", status.name);
        isReady = false;
        return;
    }
    app = status.app;
    // Has to be set before SetCurrentScreen, which otherwise records the scene but sends no event.
    isReady = true;
    SetCurrentScreen("MainMenu");
    StartMessaging();
}

namespace {
services::ConfigValue Value(const std::string& key) {
    CloudServices* hub = CloudServices::Find();
    // Without a hub or a service a default-built value stands in, so the three getters need no
    // null checks.
    return hub && hub->remoteConfig ? hub->remoteConfig->GetValue(key) : services::ConfigValue();
}
services::Analytics* Analytics() {
    // A null result is how the callers below drop an event while the services are not ready;
    // nothing is queued.
    if (!CloudManager::isReady) return nullptr;
    CloudServices* hub = CloudServices::Find();
    return hub ? hub->analytics.get() : nullptr;
}
}  // namespace

bool CloudManager::GetBooleanValueFromKey(const std::string& key) {
    return Value(key).BooleanValue();
}
std::string CloudManager::GetStringValueFromKey(const std::string& key) {
    return Value(key).StringValue();
}
double CloudManager::GetNumberValueFromKey(const std::string& key) {
    return Value(key).NumberValue();
}

// An absent table and an unknown id give the same fresh record, whose absent type reads as
// available. That is why the catalogue is walked only after a table has been decoded.
RemoteConfigGame CloudManager::GetGameData(const std::string& key) {
    if (dicValues)
        if (auto it = dicValues->find(key); it != dicValues->end()) return it->second;
    return RemoteConfigGame{};
}

void CloudManager::SetCurrentScreen(const std::string& sceneName) {
    // Updated before readiness is tested, since later level and scene events send this name as
    // their level parameter.
    currentScene = sceneName;
    if (auto* a = Analytics()) {
        Log::Info("current screen: {}", sceneName);
        a->SetCurrentScreen(sceneName);
    }
}

void CloudManager::AddLevelBegin() {
    if (auto* a = Analytics()) {
        a->LogEvent(services::Analytics::EventLevelStart,
                    {{services::Analytics::ParameterLevelName, currentScene}});
        Log::Info("level start: {}", currentScene);
    }
}

void CloudManager::AddLevelEnd() {
    if (auto* a = Analytics())
        a->LogEvent(services::Analytics::EventLevelEnd,
                    {{services::Analytics::ParameterLevelName, currentScene}});
}

void CloudManager::AddEventWithScene(const std::string& param) {
    if (auto* a = Analytics()) a->LogEvent(param, {{services::Analytics::ParameterLevelName, currentScene}});
}

void CloudManager::AddEventBasic(const std::string& param) {
    if (auto* a = Analytics()) a->LogEvent(param, {});
}

void CloudManager::StartMessaging() {
    CloudServices* hub = CloudServices::Find();
    if (!hub || !hub->messaging) return;
    // Both handlers may run on the messaging service's thread; they only log.
    hub->messaging->Register(
        [](const std::string&) { Log::Info("push messaging: a registration token has arrived"); },
        [](const services::PushMessage& m) {
            // The sender text comes from outside, so at most 120 characters of it reach the log.
            Log::Info("received a new message from: {}", m.from.substr(0, 120));
        });
    Log::Info("push messaging: handlers registered");
}

// The fields are static and outlive a runtime, so they have to be put back one by one. The values
// repeat the initialisers in the class and must be kept in step with them.
void CloudManager::Reset() {
    app.reset();
    activeManager = true;
    isReady = false;
    currentScene = "MainMenu";
    showAds = "true";
    defaultValues.clear();
    dicValues.reset();
}

}  // namespace core
