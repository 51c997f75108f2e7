/*
 * Holds the games in one map keyed by scene name, filled by GameRegistration objects and read by
 * the lookups. Registering also marks the scene as a game.
 */
#include "play/registry/GameRegistry.h"

#include <map>

#include "engine/core/Runtime.h"

namespace play {
namespace {
std::map<std::string, GameEntry>& Games() {
    // Created on first use, so registrations that run during static initialisation find a ready
    // map whatever order the source files are initialised in.
    static std::map<std::string, GameEntry> games;
    return games;
}
}  // namespace

void GameRegistry::Register(GameEntry entry) {
    engine::SceneRegistry::SetKind(entry.scene, engine::SceneKind::Game);
    std::string scene = entry.scene;
    Games()[scene] = std::move(entry);
}

// The pointer stays valid while other games are added, since map nodes do not move; registering
// the same scene again overwrites the entry behind it.
const GameEntry* GameRegistry::Find(const std::string& scene) {
    auto it = Games().find(scene);
    return it == Games().end() ? nullptr : &it->second;
}

std::vector<const GameEntry*> GameRegistry::All() {
    std::vector<const GameEntry*> out;
    for (auto& [name, entry] : Games()) out.push_back(&entry);
    return out;
}

std::vector<std::string> GameRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [name, entry] : Games()) out.push_back(name);
    return out;
}

void GameRegistry::ForgetRuns() {
    for (auto& [name, entry] : Games())
        if (entry.forgetRun) entry.forgetRun();
}

std::unique_ptr<GamePlayer> GameRegistry::PlayerFor(const std::string& scene, engine::Runtime& rt,
                                                    Finger& finger) {
    const GameEntry* entry = Find(scene);
    if (!entry || !entry->player) return nullptr;
    return entry->player(rt, finger);
}

// Lists the gaps in the order checked, so an entry lacking only its room and won gives "room,
// won". The optional ready and forgetRun are not reported.
std::string GameRegistry::Incomplete(const GameEntry& entry) {
    std::string missing;
    auto need = [&missing](bool present, const char* what) {
        if (present) return;
        if (!missing.empty()) missing += ", ";
        missing += what;
    };
    need(!entry.scene.empty(), "scene");
    need(!entry.room.empty(), "room");
    need(static_cast<bool>(entry.player), "player");
    need(static_cast<bool>(entry.touchTargets), "touchTargets");
    need(static_cast<bool>(entry.won), "won");
    need(engine::SceneRegistry::Find(entry.scene) != nullptr, "a scene builder of that name");
    return missing;
}

GameRegistration::GameRegistration(const char* scene, void (*fill)(GameEntry&)) {
    GameEntry entry;
    entry.scene = scene;
    fill(entry);
    // The fill function gets the whole entry and could change the name, which is also the map key.
    entry.scene = scene;  // the name it was declared with stays its name
    GameRegistry::Register(std::move(entry));
}

}  // namespace play
