#pragma once
// Where the win popup asks for an interstitial ad. The ads layer (AdManager::ShowInterstitial) has
// not reached this branch yet; until it does, the request goes through this hook, which the program
// or a test may set. With no hook set the request is only counted.
#include <functional>

namespace play {

struct Interstitial {
    static inline std::function<void()> hook;
    static inline int requests = 0;
    static void Request() {
        ++requests;
        if (hook) hook();
    }
};

}  // namespace play
