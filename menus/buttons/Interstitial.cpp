#include "menus/buttons/Interstitial.h"

#include "core/ads/AdManager.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace menus {
namespace {
// AD CALL SITE: the interstitial part of the ad manager is still on its way; until it lands the
// request is only counted and logged, and it calls ShowInterstitial as soon as that exists.
template <class Ads = core::AdManager>
void ShowAd() {
    if constexpr (requires { Ads::ShowInterstitial(); })
        Ads::ShowInterstitial();
    else
        engine::Log::Info("interstitial requested (no ad network in this build)");
}
}  // namespace

void RequestInterstitial() {
    if (auto* rt = engine::Runtime::CurrentOrNull()) ++rt->Service<InterstitialRequests>().count;
    ShowAd();
}

}  // namespace menus
