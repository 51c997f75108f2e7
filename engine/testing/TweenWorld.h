#pragma once
// Test support for tweens and sequences: two objects on a runtime on the fixed 60 Hz clock, and a
// log that callbacks write to.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace engine::testing {

struct TweenWorld {
    Runtime rt;
    SceneObject* a = rt.CreateObject("a");
    SceneObject* b = rt.CreateObject("b");
    Transform& A = a->transform();
    Transform& B = b->transform();
    std::vector<std::string> log;
    // A callback that writes `s` to the log.
    std::function<void()> Note(std::string s) {
        return [this, s] { log.push_back(s); };
    }
};

}  // namespace engine::testing
