// The remote configuration file as a server could send it, through the whole start-up path: the
// local service reads it on its worker thread (as the fetched source, or as the cache a failed
// fetch falls back to), the completion is handed to the main thread, and CloudManager applies the
// "games" table, the ad interval and the ad switch to the catalogue.
#include <cfloat>
#include <cmath>

#include "core/ads/AdManager.h"
#include "core/catalogue/CharactersContainer.h"
#include "core/cloud/CloudManager.h"
#include "core/cloud/CloudServices.h"
#include "core/settings/GlobalManager.h"
#include "engine/core/Preferences.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "fuzz/FuzzSupport.h"
#include "services/LocalRemoteConfig.h"

using namespace core;
namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first byte chooses the path: the fetched source, or the cache of an earlier run.
    const bool asCache = size > 0 && (data[0] & 1);
    if (size > 0) ++data, --size;
    fuzz::ClearScratch();
    const fs::path source = fuzz::Scratch() / "remote.json";
    const fs::path cache = fuzz::Scratch() / CloudServices::kRemoteConfigCacheFile;
    fuzz::WriteBytes(asCache ? cache : source, data, size);

    engine::Resources::ClearCache();
    GlobalManager::Reset();
    CloudManager::Reset();
    AdManager::timeBetween = 120;
    engine::Preferences::Open(fuzz::Scratch());

    fuzz::LogCount log;
    {
        engine::Runtime rt;
        auto& hub = rt.Service<CloudServices>();
        hub.settings.dataFolder = fuzz::Scratch();
        hub.settings.remoteConfigFile = source;
        // The main thread waits at the fixed answer time however long the worker takes: a busy
        // machine must not make a late answer look like a lost one (a lost one hangs, and the
        // fuzzer's timeout reports it).
        hub.handOver.patience = 3600;
        CloudManager::StartRemoteConfig();
        rt.RunSeconds(0.5);
        FUZZ_REQUIRE(hub.handOver.pending() == 0, "the fetch answer was never applied");
        FUZZ_REQUIRE(
            log.Count(CloudManager::kFetchSucceededLine) + log.Count(CloudManager::kFetchFailedLine) == 1,
            "the completion did not say once how the fetch went");

        // Every value the file holds reads through the service's conversions without harm.
        std::string why;
        if (auto values = services::LocalRemoteConfig::ReadValues(asCache ? cache : source, why))
            for (auto& [key, value] : values->items()) {
                (void)CloudManager::GetStringValueFromKey(key);
                (void)CloudManager::GetBooleanValueFromKey(key);
                const double d = CloudManager::GetNumberValueFromKey(key);
                FUZZ_REQUIRE(!std::isnan(d), "a NaN number value");
            }
    }
    FUZZ_REQUIRE(CloudManager::showAds == "true" || CloudManager::showAds == "false", "showAds is \"%s\"",
                 CloudManager::showAds.c_str());
    FUZZ_REQUIRE(!std::isnan(AdManager::timeBetween) && std::abs(AdManager::timeBetween) <= FLT_MAX,
                 "the ad interval is not a finite number");
    // A game is either available or not; a launch date is a calendar day or none.
    if (auto container = CharactersContainer::Load())
        for (auto& character : container->data)
            for (auto& game : character->games) {
                const auto d = game->launchDate;
                FUZZ_REQUIRE(!d.HasDate() || (d.day >= 1 && d.day <= 31 && d.month >= 1 && d.month <= 12),
                             "game %s has launch date %d_%d", game->gameID.c_str(), d.day, d.month);
            }
    engine::Preferences::Close();
    return 0;
}
