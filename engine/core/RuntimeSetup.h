#pragma once
// Layers that need to hook into every runtime the program makes (input, tweens, rendering, the
// system's start-up) register here; the program runs them in order right after making its runtime.
#include <functional>
#include <string>

namespace engine {

class Runtime;

struct ProgramContext {
    bool headless = true;
    int width = 1280, height = 720;
    std::string firstScene;
    std::string remoteConfig;  // --remote-config: the file the remote-configuration service fetches
};

class RuntimeSetup {
  public:
    using Fn = std::function<void(Runtime&, const ProgramContext&)>;
    // Lower `order` runs first.
    static void Register(const std::string& name, int order, Fn fn);
    static void RunAll(Runtime& rt, const ProgramContext& ctx);
};

}  // namespace engine
