#pragma once
// Interstitial ads on the way out of a game (the back button, the win popup's replay). One is shown
// only when the remote switch allows it and more than the interval has passed, in real time, since
// the last one was closed. Every request is tagged as directed at children.
//
// Threads: the network reports a close on its own thread (HandleOnAdClosed). The only value it
// shares with the main thread is the closed flag, under `treadlocker`; the main-thread Checker
// moves it into `lastTimeIShow` at its next frame. The interstitial object is replaced from both
// threads, so it is held by a shared pointer under its own lock and used through a copy.
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "services/ads/AdNetwork.h"

namespace core {

class AdManager {
  public:
    static constexpr const char* kSettingsPath = "Data/AdSettings";
    static constexpr const char* kLoadFailLine = "Ad Load fail";

    AdManager() = delete;

    // Minimum seconds between the close of one ad and the showing of the next. Written by the remote
    // configuration's completion, which runs on the main thread.
    static inline float timeBetween = 120;
    // Real seconds since start when the last ad was closed, as seen by the Checker. Main thread only.
    static inline float lastTimeIShow = 0;
    // Ads switched on in this build.
    static inline bool managerActive = true;

    // The network's application identifier and the interstitial ad unit: settings of the build, read
    // from the data asset at the first start. Empty when the asset lacks them (then nothing loads).
    static std::string APP_ID();
    static std::string INTERSTITIAL_ID();

    // More than `timeBetween` real seconds since `lastTimeIShow` (strictly).
    static bool CanShow();
    static bool IsActive() { return managerActive; }
    static bool InterstitialClose();
    static void InterstitialClose(bool value);

    // Start-up: initialise the network with APP_ID, then request the first interstitial.
    static void StartManager();
    // A new interstitial for INTERSTITIAL_ID replaces the current one, is loaded with a child-directed
    // request, and reports its close to HandleOnAdClosed. Any thread.
    static void RequestInterstitial();
    // Called on the way out of a game; never waits.
    static void ShowInterstitial();
    // The network's closed callback, on the network's thread.
    static void HandleOnAdClosed(const services::Interstitial& sender, const services::AdClosedArgs& args);

    static void SetTimeFromCloud(float time) { timeBetween = time; }
    static float GetTimeBetween() { return timeBetween; }

    // The object that carries a close over to the main thread: kept across scene loads. Run once by
    // the run-on-load hook; a second call finds the first checker and makes none.
    static void CrearSafeChecker();
    // Adds the run-on-load hook that calls CrearSafeChecker to `rt` (the program's set-up does this).
    static void AddCheckerHook(engine::Runtime& rt);

    class Checker : public engine::Component {
      protected:
        void OnFrame() override;
    };

    // The interstitial currently loading or loaded (a copy: safe to use while it is replaced).
    static std::shared_ptr<services::Interstitial> interstitial();
    // The runtime's services are going away: drop the network and its interstitial.
    static void ForgetNetwork(const services::AdNetwork* network);
    // Back to the state of a fresh process (tests).
    static void Reset();

  private:
    static double SecondsSinceStart();
    static void LoadSettings();

    static inline std::mutex treadlocker;
    static inline bool interstitialClose = false;  // under treadlocker

    // The network, its interstitial and the identifiers, as used from both threads.
    static inline std::mutex interstitialLock;
    static inline std::shared_ptr<services::AdNetwork> network_;
    static inline std::shared_ptr<services::Interstitial> interstitial_;
    static inline std::string appId_, interstitialId_;
    static inline bool settingsLoaded_ = false;
};

}  // namespace core
