#pragma once
// The marker of a string field that names a scene (GameData::gameName). C++ has no attributes that
// tools can read, so the marker is a type: a field is tagged by declaring a constexpr instance next
// to it, and an editing tool turns the scene it chose into the stored text with Store().
//
//   std::string gameName;
//   static constexpr play::SceneAssetPathAsStringAttribute gameNameIs{};  // scene name only
//
// Scenes are code registered by name, so the catalogue stores names only: a chosen path such as
// "Scenes/Games/Puzzle.scene" is stored as "Puzzle" unless `incluirTodoElPath` is set.
#include <string>
#include <string_view>

namespace play {

struct SceneAssetPathAsStringAttribute {
    bool incluirTodoElPath = false;

    constexpr SceneAssetPathAsStringAttribute() = default;
    constexpr explicit SceneAssetPathAsStringAttribute(bool includeWholePath)
        : incluirTodoElPath(includeWholePath) {}

    std::string Store(std::string_view chosenScenePath) const {
        if (incluirTodoElPath) return std::string(chosenScenePath);
        const size_t slash = chosenScenePath.find_last_of("/\\");
        std::string_view name =
            slash == std::string_view::npos ? chosenScenePath : chosenScenePath.substr(slash + 1);
        const size_t dot = name.find_last_of('.');
        if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
        return std::string(name);
    }
};

}  // namespace play
