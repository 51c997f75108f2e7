/*
 * Decides whether a game can be played and moves its state between authored defaults, the remote
 * table and the saved settings. Availability hangs on `type`, which start-up resets to the default
 * and the remote entry later overwrites, so the reset has to come first.
 */
#include "core/catalogue/GameData.h"

#include "core/cloud/CloudManager.h"
#include "core/settings/DataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace core {

bool GameData::HasScene() const {
    return !gameName.empty() && engine::SceneRegistry::Find(gameName);
}

bool GameData::IsAvailable() const {
    if (!TypeAllowsPlay()) return false;
    if (HasScene()) return true;
    // Mutable, so that this const query can log once per record however often a displayer asks.
    if (!missingSceneLogged_) {
        missingSceneLogged_ = true;
        engine::Log::Warning(
            "game \"{}\" is switched on but this build has no scene \"{}\"; it shows as coming soon", gameID,
            gameName.substr(0, 60));
    }
    return false;
}

void GameData::SetDefaultAvailables(std::map<std::string, nlohmann::json>& /*dic*/) {
    type = defaultType;
}

void GameData::SetValuesFromCloud() {
    const RemoteConfigGame remote = CloudManager::GetGameData(gameID);
    if (remote.unreadable) return;  // the table reader has said why
    // An entry without a type clears the field, which makes the game available; a null date leaves
    // the launch date alone.
    type = remote.type;
    if (!remote.date) return;
    if (auto date = LaunchDate::Parse(*remote.date))
        launchDate = *date;
    else
        engine::Log::Warning("game \"{}\": remote date \"{}\" is not day_month; its launch date stays {}_{}",
                             gameID, remote.date->substr(0, 40), launchDate.day, launchDate.month);
}

void GameData::SetGameAsOpen() {
    isOpened = true;
    DataManager::SetGameOpened(gameID);
}

}  // namespace core
