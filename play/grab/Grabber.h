#pragma once
// The scene's drag controller. Every frame, in this order:
//   1. pointer: touch 0 turned into a world point (z = 0) through the main camera, kept when no touch;
//   2. press (while held): pick when nothing is held (retried every held frame, so a finger sliding
//      onto a piece takes it), then take the finger's offset when the hold (re)starts;
//   3. carry: an active held object gets OnGrabb() and follows the finger by that offset; an
//      inactive one stays put (re-armed on the next held frame, so it resumes without a jump);
//   4. release: OnRelease() once on the held object, then nothing is held.
// The pick asks the UI raycast for what lies under the pointer, front-most first, then the 2D
// physics shapes under the camera's ray, nearest first; the first hit carrying an IGrababble decides: taken
// if active, otherwise nothing is taken (an inactive piece on top shields those under it).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/EventSystem.h"
#include "play/grab/IGrababble.h"

namespace play {

class Grabber final : public engine::Cloneable<Grabber> {
  public:
    engine::SceneObject* GetDraggableObject();

    // Read-only views for tests and tools.
    engine::SceneObject* heldObject() const { return objectToDrag.Get(); }
    bool isGrabbing() const { return grabbing; }
    engine::Vec3 pointerWorld() const { return mousePos; }

  protected:
    void OnFrame() override;

  private:
    static IGrababble* GrababbleOn(engine::SceneObject* o);

    bool grabbing = false;
    engine::Vec3 dif{0, 0, 0};
    engine::Ref<engine::SceneObject> objectToDrag;
    std::vector<engine::ui::RaycastResult> _hitObjects;
    std::vector<engine::SceneObject*> _hits;             // refilled by each search
    std::vector<engine::PhysicsWorld::RayHit> _rayHits;  // likewise
    engine::Vec3 mousePos{0, 0, 0};
};

}  // namespace play
