#pragma once
// What the run loop shares with the layers that plug into it (window, screenshots, autoplay...).
#include <functional>
#include <string>
#include <vector>

#include "app/Program.h"

namespace engine {
class Runtime;
}

namespace app {

struct ProgramState {
    Options options;
    int exitStatus = 0;
    std::string exitReason;
    bool framePacedByDisplay = false;
    bool storming = false;  // an input storm is playing; the autoplay waits for its end  // set by a window
                            // whose presentation waits for the display
    std::vector<std::function<void(engine::Runtime&)>> atExit;

    static ProgramState& Get() {
        static ProgramState s;
        return s;
    }
    // Ends the run after this frame with a status and a one-line reason.
    void Fail(engine::Runtime& rt, int status, const std::string& reason);
};

}  // namespace app
