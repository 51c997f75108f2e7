#pragma once
// Interstitial ads. For now only the interval between two ads, which the remote configuration sets;
// showing ads, the network and the main-thread checker come with the ads work.
namespace core {

class AdManager {
  public:
    AdManager() = delete;

    // Minimum seconds between the close of one ad and the showing of the next.
    static inline float timeBetween = 120;

    static void SetTimeFromCloud(float time) { timeBetween = time; }
    static float GetTimeBetween() { return timeBetween; }
};

}  // namespace core
