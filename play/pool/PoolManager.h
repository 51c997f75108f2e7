#pragma once
// A grow-on-demand pool of copies of one template. Copies are children of the pool's object; a copy
// is free when it is not active in the hierarchy (no other bookkeeping). The pool never shrinks.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace play {

class PoolManager final : public engine::Cloneable<PoolManager> {
  public:
    static constexpr const char* kMissingContractLine =
        "El objeto a poolear no contiene la interface correspondiente.";

    engine::Ref<engine::SceneObject> objectToInstance;  // a template carrying an IPooleable
    std::vector<engine::Ref<engine::SceneObject>> myObjects;
    int amountToInstance = 0;

    // A ready object: the first free copy in creation order, reactivated, or a new copy.
    engine::SceneObject* onPool();

  protected:
    void OnFirstFrame() override;

  private:
    engine::SceneObject* MakeCopy();
};

}  // namespace play
