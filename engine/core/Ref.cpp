/*
 * Tracks the references copied while a hierarchy is cloned, so they can be pointed at the clone's
 * parts. Each thread has its own innermost scope; scopes nest and must close in reverse order.
 */
#include "engine/core/Ref.h"

#include <cstddef>

namespace engine {
namespace {
thread_local CloneScope* currentScope = nullptr;
}

RefBase::~RefBase() {
    // A reference that dies inside a clone (a temporary) must not be remapped later.
    if (currentScope) {
        auto& v = currentScope->copied_;
        // The search runs backwards because a temporary is usually among the latest entries.
        for (auto i = v.size(); i-- > 0;)
            if (v[i] == this) {
                v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
    }
}

void RefBase::NoteCopied(RefBase* ref) {
    if (currentScope) currentScope->copied_.push_back(ref);
}

CloneScope::CloneScope() : previous_(currentScope) {
    currentScope = this;
}
CloneScope::~CloneScope() {
    currentScope = previous_;
}
CloneScope* CloneScope::Current() {
    return currentScope;
}

void CloneScope::RemapAll(const std::unordered_map<const EngineObject*, EngineObject*>& map) {
    for (RefBase* r : copied_) r->Remap(map);
}

}  // namespace engine
