#pragma once
// What a component hears when its object's shapes touch others, and how it listens.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {

class Shape2D;
class BoxShape3D;

// The partner of a contact, seen from one side. Contacts ended by a partner's removal arrive at
// the next physics step, when the partner may be gone: its references then read empty, but its
// tag is the one it had when the contact ended.
struct Contact {
    Ref<Shape2D> shape;        // the other 2D shape (empty for a 3D contact)
    Ref<BoxShape3D> box3D;     // the other 3D box (empty for a 2D contact)
    Ref<SceneObject> object;   // the other shape's object
    std::string tag;           // that object's tag
    Ref<Shape2D> ownShape;     // which of this object's 2D shapes was touched (empty for 3D)
    Ref<BoxShape3D> ownBox3D;  // which of this object's 3D boxes was touched (empty for 2D)

    Transform* transform() const { return object ? &object->transform() : nullptr; }
    bool CompareTag(const std::string& t) const { return tag == t; }
};

// Mix into a component to hear the contacts of the shapes on its own object (and, for a body,
// of the shapes on its children that ride on it). Only enabled components on active objects hear.
class ContactListener {
  public:
    virtual ~ContactListener() = default;
    virtual void OnCollisionBegin(const Contact&) {}
    virtual void OnTriggerBegin(const Contact&) {}
    virtual void OnTriggerEnd(const Contact&) {}
};

}  // namespace engine
