#pragma once
// The application's one door to the outside services: the remote configuration (which games can be
// played, the ad interval and switch), analytics (screens, level begins and ends, button events) and
// push messaging (logged only). Answers come on service threads and are handed to the main thread,
// where they are applied in the order below; so every field here is used on the main thread only.
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/catalogue/CharactersContainer.h"
#include "core/catalogue/RemoteConfigGame.h"
#include "services/RemoteConfig.h"
#include "services/ServiceClient.h"

namespace core {

class CloudManager {
  public:
    // Analytics event names.
    static constexpr const char* BACK_AT_GAME = "BtnBackInGame";
    static constexpr const char* BACK_AT_WIN = "BtnBackPopEnd";
    static constexpr const char* CONTINUE_AT_WIN = "BtnPlayPopEnd";
    static constexpr const char* BUTTON_SOUND = "BtnClick_Sound";
    static constexpr const char* BUTTON_LIKE = "BtnClick_Like";                // reserved
    static constexpr const char* BUTTON_CALCULATION_DONE = "CalculationDone";  // reserved

    // Remote keys.
    static constexpr const char* KEY_GAMES = "games";
    static constexpr const char* KEY_TIME_BETWEEN_ADS = "timeBetweenAds";
    static constexpr const char* KEY_SHOW_ADS = "showAdsANDROID";

    // Log lines of the fetch completion.
    static constexpr const char* kFetchFailedLine = "Fail to load Data";
    static constexpr const char* kFetchSucceededLine = "Data load succesfull";

    CloudManager() = delete;

    static inline std::shared_ptr<const services::ServiceApp> app;  // kept once the services are ready
    static inline bool activeManager = true;  // false: no service is started and every game is available
    static inline bool isReady = false;       // analytics may be used
    static inline std::string currentScene = "MainMenu";
    static inline std::string showAds = "true";  // "true" or "false"
    static inline std::map<std::string, nlohmann::json> defaultValues;
    // The decoded remote games table; absent until a completion has decoded one.
    static inline std::optional<std::map<std::string, RemoteConfigGame>> dicValues;

    // Start-up: catalogue defaults, the fetch, and the dependency check in the background.
    static void StartManager();
    static void StartRemoteConfig();

    static bool GetBooleanValueFromKey(const std::string& key);
    static std::string GetStringValueFromKey(const std::string& key);
    static double GetNumberValueFromKey(const std::string& key);
    // This game's entry, or a fresh record (type absent, date "0_0") when the table lacks it.
    static RemoteConfigGame GetGameData(const std::string& key);

    // Analytics. All but SetCurrentScreen's scene update are dropped while not ready.
    static void SetCurrentScreen(const std::string& sceneName);
    static void AddLevelBegin();
    static void AddLevelEnd();
    static void AddEventWithScene(const std::string& param);
    static void AddEventBasic(const std::string& param);

    static void StartMessaging();

    // The two completions, as run on the main thread.
    static void OnFetchCompleted(const services::FetchResult& result,
                                 const std::shared_ptr<CharactersContainer>& container);
    static void OnDependenciesChecked(const services::DependencyStatus& status);

    // Back to the state of a fresh process (tests).
    static void Reset();
};

}  // namespace core
