/*
 * Makes sure a character is selected and returns its data, and builds the paths of the spoken
 * compliments. The characters and the selection live in GlobalManager, so what the first call
 * fills in is reused by later calls and seen by the rest of the program.
 */
#include "play/win/CurrentCharacter.h"

#include "core/audio/AudioPaths.h"
#include "core/catalogue/CharactersContainer.h"
#include "core/settings/GlobalManager.h"

namespace play {

std::shared_ptr<core::CharacterData> EnsureCurrentCharacter(const std::string& sceneName) {
    using core::GlobalManager;
    auto container = core::CharactersContainer::Load();
    if (GlobalManager::characterData.empty() && container)
        for (auto& c : container->data) GlobalManager::characterData[c->characterID] = c;
    if (!GlobalManager::actualGame) {
        std::shared_ptr<core::CharacterData> owner;
        if (container) {
            for (auto& c : container->data) {
                for (auto& g : c->games)
                    if (g && g->gameName == sceneName) owner = c;
                if (owner) break;
            }
            if (!owner && !container->data.empty()) owner = container->data.front();
        }
        if (owner) GlobalManager::actualGame = owner->characterID;
    }
    if (!GlobalManager::actualGame) return nullptr;
    auto it = GlobalManager::characterData.find(*GlobalManager::actualGame);
    // A selected ID that is not among the characters gives nullptr, so callers must check the
    // result.
    return it == GlobalManager::characterData.end() ? nullptr : it->second;
}

std::string ComplimentPath(const std::string& languageCode, int n) {
    return "Audio/Voices/" + std::string(audiopaths::ComplimentFolder) + "/" + languageCode + "/" +
           std::string(audiopaths::ComplimentPrefix) + std::to_string(n);
}

}  // namespace play
