/*
 * Stores a failure's status and reason, then asks the runtime to quit.
 */
#include "app/ProgramState.h"

#include "engine/core/Runtime.h"

namespace app {

void ProgramState::Fail(engine::Runtime& rt, int status, const std::string& reason) {
    exitStatus = status;
    exitReason = reason;
    rt.Quit();
}

}  // namespace app
