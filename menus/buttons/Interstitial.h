#pragma once
// The ad request of the way back to the menu. The buttons count their requests per runtime, so
// the rule "only the on-screen back button asks for an ad" can be checked without an ad network.
namespace engine {
class Runtime;
}

namespace menus {

struct InterstitialRequests {
    explicit InterstitialRequests(engine::Runtime&) {}
    int count = 0;
};

// Asks the ad manager for an interstitial (it decides whether one shows) and counts the request.
void RequestInterstitial();

}  // namespace menus
