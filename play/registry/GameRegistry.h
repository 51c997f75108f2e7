#pragma once
// The games. Each game declares itself once, in its own room, with TINYZOO_GAME: its scene, its
// player for the autoplay, what it keeps for the whole run (decks, level counters) and how to
// forget it, the places a child is meant to touch, and how its own state tells it is won. The
// autoplay, the storms, `--list-games`, the contract suite and the tools all go through here, so
// adding a game touches no file outside its room.
//
//   TINYZOO_GAME("Puzzle") {
//       game.room = "games/puzzles/jigsaw";
//       game.player = play::PlayerOf<PuzzlePlayer>();
//       game.forgetRun = [] { PuzzleManager::ForgetDeck(); };
//       game.ready = [](engine::Runtime& rt) { ... };         // every touch target is out
//       game.touchTargets = [](engine::Runtime& rt) { ... };  // play::TouchTargetOf(...) each
//       game.won = [](engine::Runtime& rt) { ... };
//   }
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "play/autoplay/GamePlayer.h"

namespace engine {
class Runtime;
}

namespace play {

class Finger;

// A place a child is meant to touch, as it lies on the screen now (pixels, y up).
struct TouchTarget {
    std::string name;
    engine::Vec2 min{0, 0}, max{0, 0};
    engine::Vec2 size() const { return max - min; }
};

struct GameEntry {
    std::string scene;  // the scene's name, as the catalogue's gameName gives it
    std::string room;   // the game's folder, "games/<group>/<name>"
    // The player the autoplay and the contract suite win the game with (required).
    std::function<std::unique_ptr<GamePlayer>(engine::Runtime&, Finger&)> player;
    // Forgets what the game keeps for the whole run, so a test or a fresh run starts as the first
    // game of a run does (may be empty when it keeps nothing).
    std::function<void()> forgetRun;
    // The game is laid out and playable: every touch target it lists is out (empty: from the
    // first frame).
    std::function<bool(engine::Runtime&)> ready;
    // Every place a child is meant to touch now, the back button aside (the kit's, checked alike).
    std::function<std::vector<TouchTarget>(engine::Runtime&)> touchTargets;
    // The game's own state says it is over and won (required).
    std::function<bool(engine::Runtime&)> won;
};

class GameRegistry {
  public:
    // Adds a game (replacing one of the same scene) and marks its scene as a game.
    static void Register(GameEntry entry);
    static const GameEntry* Find(const std::string& scene);
    // Every game, by scene name.
    static std::vector<const GameEntry*> All();
    static std::vector<std::string> Names();
    // Each game forgets its run state: a fresh run for all of them.
    static void ForgetRuns();
    // The game's player, or none for a scene that is no game.
    static std::unique_ptr<GamePlayer> PlayerFor(const std::string& scene, engine::Runtime& rt,
                                                 Finger& finger);
    // What is missing from an entry ("" when it is whole).
    static std::string Incomplete(const GameEntry& entry);
};

template <class Player>
auto PlayerOf() {
    return [](engine::Runtime& rt, Finger& finger) -> std::unique_ptr<GamePlayer> {
        return std::make_unique<Player>(rt, finger);
    };
}

struct GameRegistration {
    GameRegistration(const char* scene, void (*fill)(GameEntry&));
};

}  // namespace play

#define TINYZOO_GAME_CAT2(a, b) a##b
#define TINYZOO_GAME_CAT(a, b) TINYZOO_GAME_CAT2(a, b)
// Declares a game at start-up; the body fills `game` (a play::GameEntry whose scene is NAME).
#define TINYZOO_GAME(NAME)                                                         \
    static void TINYZOO_GAME_CAT(tzGameFill_, __LINE__)(::play::GameEntry & game); \
    static const ::play::GameRegistration TINYZOO_GAME_CAT(tzGameReg_, __LINE__){  \
        NAME, &TINYZOO_GAME_CAT(tzGameFill_, __LINE__)};                           \
    static void TINYZOO_GAME_CAT(tzGameFill_, __LINE__)([[maybe_unused]] ::play::GameEntry & game)
