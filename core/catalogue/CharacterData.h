#pragma once
// One character of the carousel, with its games in button order and its win-popup art.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/catalogue/GameData.h"
#include "engine/core/Math.h"

namespace core {

struct CharacterData {
    std::string characterSprite;                    // sprite resource path, for authors
    std::optional<std::string> animatorController;  // animation resource path, when the figure has one
    std::string characterID;
    std::vector<std::shared_ptr<GameData>> games;  // game i goes on button i
    std::string path_Win;                          // resource folder of the win-popup pictures
    std::vector<engine::Color> colors;

    // Each applies the game operation of the same name to every game, in list order.
    void SetDefaultAvailables(std::map<std::string, nlohmann::json>& dic);
    void SetValuesFromCloud();
    void SetAllAvailable();
    void SetAllLocked();
};

}  // namespace core
