/*
 * Fills the pool with switched-off copies on the first frame, then lends out the first inactive
 * one, or a new copy when all are in use.
 */
#include "play/pool/PoolManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "play/pool/IPooleable.h"

namespace play {
using namespace engine;

SceneObject* PoolManager::MakeCopy() {
    SceneObject* copy = runtime().Instantiate(*objectToInstance, &object());
    myObjects.emplace_back(copy);
    return copy;
}

void PoolManager::OnFirstFrame() {
    if (!objectToInstance || !objectToInstance->GetComponent<IPooleable>()) {
        Log::Warning("{}", kMissingContractLine);
        return;
    }
    // An amount of zero makes no copies here; onPool() then creates them one by one.
    for (int i = 0; i < amountToInstance; ++i) {
        SceneObject* copy = MakeCopy();
        copy->GetComponent<IPooleable>()->Deactivate();
    }
}

SceneObject* PoolManager::onPool() {
    for (auto& o : myObjects)
        if (o && !o->activeInHierarchy()) {
            // IPooleable's Activate() need not switch the object on, so the pool does it first.
            o->SetActive(true);
            o->GetComponent<IPooleable>()->Activate();
            return o.Get();
        }
    if (!objectToInstance || !objectToInstance->GetComponent<IPooleable>()) return nullptr;
    SceneObject* copy = MakeCopy();
    copy->GetComponent<IPooleable>()->Activate();
    return copy;
}

}  // namespace play
