#pragma once
// The current runtime's clocks, for code that reads time the way game code does.
#include "engine/core/Runtime.h"

namespace engine {

struct Time {
    static float deltaTime() { return Runtime::Current().time().deltaTime; }
    static float unscaledDeltaTime() { return Runtime::Current().time().unscaledDeltaTime; }
    static float fixedDeltaTime() { return Runtime::Current().time().fixedDeltaTime; }
    static float time() { return static_cast<float>(Runtime::Current().time().time); }
    static float unscaledTime() { return static_cast<float>(Runtime::Current().time().unscaledTime); }
    static float realtimeSinceStartup() { return static_cast<float>(Runtime::Current().time().realTime); }
    static uint64_t frameCount() { return Runtime::Current().time().frameCount; }
};

}  // namespace engine
