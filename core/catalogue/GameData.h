#pragma once
// One game of a character: which scene plays it, its icon, and whether it can be played now.
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/catalogue/LaunchDate.h"

namespace core {

struct GameData {
    std::string gameID;    // key of the remote table and of the saved opened flag
    std::string gameName;  // the scene that plays the game
    std::string gameIcon;  // sprite resource path
    LaunchDate launchDate;
    // Current availability. The empty string: not available; any other value, absent included: available.
    std::optional<std::string> type;
    std::string defaultType;
    std::string defaultTypeIOS;  // kept for the other platform's builds; not read here
    bool isOpened = false;

    // The availability rule every displayer uses: the type allows it and this build has the
    // game's scene (a game switched on remotely before its scene ships shows "coming soon"; the
    // first time that is found costs one log line).
    bool IsAvailable() const;
    // The type alone: the empty string locks, anything else (absent included) allows.
    bool TypeAllowsPlay() const { return !(type && type->empty()); }
    bool HasScene() const;

    // `type` becomes `defaultType`; the dictionary is passed through untouched.
    void SetDefaultAvailables(std::map<std::string, nlohmann::json>& dic);
    // `type` and the launch date from this game's entry of the remote table. An entry that cannot
    // be read, or a date that is not day_month, keeps what the game had (one log line).
    void SetValuesFromCloud();
    void SetMeAsAvailable() { type = "free"; }
    void SetMeAsLocked() { type = std::string(); }
    // Marks the first-open ceremony as played, for this run and in the saved settings.
    void SetGameAsOpen();

  private:
    mutable bool missingSceneLogged_ = false;
};

}  // namespace core
