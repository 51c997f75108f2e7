#pragma once
// One piece of the stacking character. It waits at `initialPos` (straight above its place in the
// stack), falls in, then glides to its scatter place and may be taken once there. Carried within
// kSnapDistance of its place it snaps onto the stack, but only when it is the next one in order;
// otherwise, let go, it glides back. The fox's second piece drags its tail along, drawn behind it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "play/glide/Glide.h"
#include "play/grab/IGrababble.h"

namespace games::stack {

class StackManager;

class ItemStack final : public engine::Cloneable<ItemStack>, public play::IGrababble {
  public:
    static constexpr float kSnapDistance = 1;  // world units
    static constexpr float kGlideRate = 5;
    static constexpr float kFallTime = 0.7f;

    int myOrder = 0;
    engine::Ref<StackManager> myManager;
    engine::Ref<engine::SceneObject> initialPos;
    engine::Ref<engine::SceneObject> mySpot;
    engine::Ref<engine::SceneObject> stackedParent;
    std::string myType;
    bool grabbed = false;
    bool _active = false;
    engine::Vec3 finalPos{0, 0, 0};
    engine::Ref<engine::SceneObject> _foxTail;
    engine::Vec3 _dif{0, 0, 0};

    bool isActive() override { return _active; }
    void OnGrabb() override;
    void OnRelease() override;
    void InitialAnimation();
    void FoxTailFollow();
    void SetSpot(engine::SceneObject* spot);

    // Read-only views for tests and the autoplayer.
    engine::Vec3 currentPosition() const;
    bool stacked() const { return glide_.settled(); }
    bool isActiveNow() const { return _active; }

  protected:
    void OnFirstFrame() override;
    void OnFrame() override;

  private:
    void Stack();
    play::Glide glide_;
};

}  // namespace games::stack
