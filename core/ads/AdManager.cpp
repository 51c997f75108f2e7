/*
 * Starts the ad network, keeps one interstitial on order and decides when it may be shown.
 * StartManager reads the identifiers, takes the network from the runtime's AdServices and requests
 * the first ad; ShowInterstitial then shows it or orders another. A close comes back through
 * HandleOnAdClosed, which raises a flag and orders the replacement, and the Checker turns the flag
 * into the time from which the interval counts. The state is static and outlives a runtime, so
 * ForgetNetwork and Reset have to drop it. No function here holds both locks at once.
 */
#include "core/ads/AdManager.h"

#include "core/ads/AdServices.h"
#include "core/cloud/CloudManager.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeSetup.h"

namespace core {
using engine::Log;

double AdManager::SecondsSinceStart() {
    // Read from the clock itself, not the frame's copy: real time runs on between frames.
    auto* rt = engine::Runtime::CurrentOrNull();
    return rt ? rt->clock().RealTime() : 0.0;
}

void AdManager::LoadSettings() {
    std::lock_guard lock(interstitialLock);
    if (settingsLoaded_) return;
    // Set before the read, so a missing or faulty asset is tried once and warned about once for
    // each key; only Reset makes a later start read it again.
    settingsLoaded_ = true;
    auto asset = engine::Resources::LoadJson(kSettingsPath);
    auto read = [&](const char* key) -> std::string {
        if (asset && asset->data.is_object())
            if (auto it = asset->data.find(key); it != asset->data.end() && it->is_string())
                return it->get<std::string>();
        Log::Warning("ad settings \"{}\" lack the string \"{}\"; no ad can load", kSettingsPath, key);
        return {};
    };
    appId_ = read("APP_ID");
    interstitialId_ = read("INTERSTITIAL_ID");
}

std::string AdManager::APP_ID() {
    std::lock_guard lock(interstitialLock);
    return appId_;
}

std::string AdManager::INTERSTITIAL_ID() {
    std::lock_guard lock(interstitialLock);
    return interstitialId_;
}

bool AdManager::CanShow() {
    // Strict: with 120 s and a close at 131, 251 s gives 120 < 120 and is refused, while 251.25 s
    // gives 120 < 120.25 and passes.
    return timeBetween < static_cast<float>(SecondsSinceStart()) - lastTimeIShow;
}

bool AdManager::InterstitialClose() {
    std::lock_guard lock(treadlocker);
    return interstitialClose;
}

void AdManager::InterstitialClose(bool value) {
    std::lock_guard lock(treadlocker);
    interstitialClose = value;
}

std::shared_ptr<services::Interstitial> AdManager::interstitial() {
    std::lock_guard lock(interstitialLock);
    return interstitial_;
}

void AdManager::StartManager() {
    if (!managerActive) return;
    LoadSettings();
    auto* rt = engine::Runtime::CurrentOrNull();
    if (!rt) {
        Log::Error("ads need a running program; no ad network is started");
        return;
    }
    auto& hub = rt->Service<AdServices>();
    hub.MakeMissingNetwork();
    {
        std::lock_guard lock(interstitialLock);
        network_ = hub.network;
    }
    // Must stay outside the block above: APP_ID takes interstitialLock itself, and a std::mutex
    // cannot be locked twice by one thread.
    hub.network->Initialize(APP_ID());
    RequestInterstitial();
}

void AdManager::RequestInterstitial() {
    std::shared_ptr<services::AdNetwork> network;
    std::string adUnit;
    {
        std::lock_guard lock(interstitialLock);
        network = network_;
        adUnit = interstitialId_;
    }
    if (!network) {
        Log::Warning("ads: no network started; no interstitial is requested");
        return;
    }
    auto ad = network->CreateInterstitial(adUnit);
    services::AdRequest request;
    request.tagForChildDirectedTreatment = true;
    ad->LoadAd(request);
    ad->AddClosedHandler(&HandleOnAdClosed);
    // Published only now, whole; the one it replaces lives on while anyone still uses it.
    std::lock_guard lock(interstitialLock);
    // If ForgetNetwork or Reset dropped the network while this ad was being made, the ad is
    // discarded, so an old network's ad cannot come back.
    if (network_ == network) interstitial_ = std::move(ad);
}

void AdManager::ShowInterstitial() {
    if (CloudManager::showAds != "true") return;
    if (!CanShow()) return;
    auto ad = interstitial();
    // Also the path when ads were switched off in the build from the start: nothing was ever
    // requested, and StartManager returns at once.
    if (!ad) {
        StartManager();
        return;
    }
    if (ad->IsLoaded()) {
        ad->Show();
    } else {
        Log::Info("{}", kLoadFailLine);
        RequestInterstitial();
    }
}

void AdManager::HandleOnAdClosed(const services::Interstitial&, const services::AdClosedArgs&) {
    InterstitialClose(true);
    RequestInterstitial();
}

void AdManager::Checker::OnFrame() {
    bool closed = false;
    {
        std::lock_guard lock(treadlocker);
        // Read and cleared under one lock, so a close that arrives later waits for the next frame.
        // Several closes before one frame count as one, stamped with this frame's time.
        if (interstitialClose) {
            interstitialClose = false;
            lastTimeIShow = static_cast<float>(SecondsSinceStart());
            closed = true;
        }
    }
    if (closed)
        Log::Info("ads: an ad was closed at {:.2f} s; the next one waits {} s", lastTimeIShow, timeBetween);
}

void AdManager::CrearSafeChecker() {
    auto* rt = engine::Runtime::CurrentOrNull();
    if (!rt) return;
    if (rt->FindObjectOfType<Checker>(true)) {
        Log::Warning("the ads checker exists already; no second one is made");
        return;
    }
    auto* object = rt->CreateObject("AdManager Checker");
    object->AddComponent<Checker>();
    rt->KeepAcrossLoads(object);
}

void AdManager::AddCheckerHook(engine::Runtime& rt) {
    rt.AddRunOnLoadHook([] { AdManager::CrearSafeChecker(); });
}

void AdManager::ForgetNetwork(const services::AdNetwork* network) {
    std::lock_guard lock(interstitialLock);
    // Only the current network is dropped; when another runtime has already started its own, that
    // one and its ad stay.
    if (network_.get() != network) return;
    network_.reset();
    interstitial_.reset();
}

void AdManager::Reset() {
    timeBetween = 120;
    lastTimeIShow = 0;
    managerActive = true;
    InterstitialClose(false);
    std::lock_guard lock(interstitialLock);
    network_.reset();
    interstitial_.reset();
    appId_.clear();
    interstitialId_.clear();
    settingsLoaded_ = false;
}

namespace {
// The checker is made by the run-on-load hook of every runtime the program makes.
const bool registered =
    (engine::RuntimeSetup::Register(
         "ads checker", 110,
         [](engine::Runtime& rt, const engine::ProgramContext&) { AdManager::AddCheckerHook(rt); }),
     true);
}  // namespace

}  // namespace core
