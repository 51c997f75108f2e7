#pragma once
// The root of the application: the selected character, the characters by identifier, and the one
// start-up entry that brings up the application's managers in a fixed order.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/catalogue/CharacterData.h"

namespace engine {
class Runtime;
}

namespace core {

class GlobalManager {
  public:
    static constexpr const char* kStartLine =
        "***********************Iniciando Managers***********************";
    static constexpr const char* kEndLine =
        "***********************Managers Iniciados***********************";

    GlobalManager() = delete;

    // characterID of the character selected in the main menu; absent at process start.
    static inline std::optional<std::string> actualGame;
    // Every character by characterID; filled once by the main menu from its own list.
    static inline std::map<std::string, std::shared_ptr<CharacterData>> characterData;

    // The start-up sequence. Called by the engine's run-on-load hook, once per process; later calls
    // log and do nothing.
    static void StartManager();
    // Adds the run-on-load hook that calls StartManager to `rt` (the program's set-up does this).
    static void AddStartupHook(engine::Runtime& rt);

    // Back to the state of a fresh process (tests).
    static void Reset();

  private:
    static inline bool started_ = false;
};

}  // namespace core
