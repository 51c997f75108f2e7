#include "play/grab/Grabber.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Shape2D.h"
#include "engine/render/Camera.h"

namespace play {
using namespace engine;

IGrababble* Grabber::GrababbleOn(SceneObject* o) {
    if (!o) return nullptr;
    // Enabled or not: a disabled draggable still carries the contract, and its isActive decides.
    for (auto& c : o->components())
        if (auto* g = dynamic_cast<IGrababble*>(c.get())) return g;
    return nullptr;
}

SceneObject* Grabber::GetDraggableObject() {
    const Vec2 screen = Input::pointerPosition();
    ui::EventSystem::RaycastAll(runtime(), screen, _hitObjects);
    std::vector<SceneObject*>& hits = _hits;  // kept: asked every frame a finger is down on nothing
    hits.clear();
    // A panel's or popup's backdrop ends the pick: nothing under it is picked, whatever it carries.
    const int blocker = ui::EventSystem::FirstBlocker(_hitObjects);
    const size_t uiHits = blocker < 0 ? _hitObjects.size() : static_cast<size_t>(blocker);
    for (size_t i = 0; i < uiHits; ++i)
        if (_hitObjects[i].gameObject) hits.push_back(_hitObjects[i].gameObject.Get());
    // Then the 2D shapes under the camera's ray, nearest first (the physics raycaster's part).
    Camera* cam = Camera::MainOf(runtime());
    if (PhysicsWorld* world = runtime().FindService<PhysicsWorld>(); cam && world && blocker < 0) {
        const Ray ray = cam->ScreenPointToRay(screen);
        world->RaycastAll(ray.origin, ray.direction, kAllLayers, _rayHits);
        for (const PhysicsWorld::RayHit& h : _rayHits) hits.push_back(&h.shape->object());
        _rayHits.clear();
    }
    for (SceneObject* o : hits)
        if (IGrababble* g = GrababbleOn(o)) return g->isActive() ? o : nullptr;
    return nullptr;
}

void Grabber::OnFrame() {
    if (Input::touchCount() > 0)
        if (Camera* cam = Camera::MainOf(runtime())) {
            const Vec3 w = cam->ScreenToWorldPoint(Input::GetTouch(0).position);
            mousePos = {w.x, w.y, 0};
        }

    // A held object that was destroyed is forgotten; the next hold starts afresh (no stale offset).
    if (!objectToDrag || objectToDrag->destroyPending()) {
        objectToDrag = nullptr;
        grabbing = false;
    }

    if (Input::PrimaryHeld()) {
        if (!objectToDrag) objectToDrag = GetDraggableObject();
        if (objectToDrag && !grabbing) {
            dif = mousePos - objectToDrag->transform().position();
            grabbing = true;
        }
    }

    if (grabbing && objectToDrag) {
        IGrababble* g = GrababbleOn(objectToDrag.Get());
        if (g && g->isActive()) {
            g->OnGrabb();
            // OnGrabb may have destroyed it.
            if (objectToDrag && !objectToDrag->destroyPending())
                objectToDrag->transform().SetPosition(mousePos - dif);
        } else {
            grabbing = false;
        }
    }

    if (Input::PrimaryReleased() && objectToDrag && !objectToDrag->destroyPending()) {
        if (IGrababble* g = GrababbleOn(objectToDrag.Get())) g->OnRelease();
        objectToDrag = nullptr;
        grabbing = false;
    } else if (Input::PrimaryReleased()) {
        objectToDrag = nullptr;
        grabbing = false;
    }
}

}  // namespace play
