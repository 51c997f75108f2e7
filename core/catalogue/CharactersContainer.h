#pragma once
// The catalogue data asset: every character in carousel order. Loaded once through Resources, so
// every holder (this container, the menu's list, GlobalManager::characterData) shares the same
// records and sees every change made through any of them.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/catalogue/CharacterData.h"

namespace core {

struct CharactersContainer {
    static constexpr const char* kResourcePath = "Data/CharacterDataContainer";

    std::vector<std::shared_ptr<CharacterData>> data;

    // The shared container, loaded on first use; nullptr (with a log line) when the asset is missing.
    static std::shared_ptr<CharactersContainer> Load();
    // The character with that identifier, or nullptr.
    std::shared_ptr<CharacterData> Find(const std::string& characterID) const;

    // The typed-asset contract of Resources.
    static std::vector<std::string> Extensions() { return {".json"}; }
    static std::shared_ptr<CharactersContainer> LoadFile(const std::filesystem::path& file);
    // Reads the asset's JSON; fields of the wrong type keep their defaults with a log line, and a
    // character without an identifier is left out.
    static std::shared_ptr<CharactersContainer> FromJson(const nlohmann::json& j, const std::string& where);
};

}  // namespace core
