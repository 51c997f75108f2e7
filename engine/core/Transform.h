/*
 * Holds an object's placement relative to its parent and derives the world view from it. Only the
 * three local values are stored; world getters combine them with those of the parents at each
 * call, and world setters convert back to local. Parents are reached through the owning object, so
 * the hierarchy itself is not kept here.
 */
#pragma once
// Position, rotation and scale of a scene object, local to its parent.
#include "engine/core/Math.h"

namespace engine {

class SceneObject;

// Self means the object's own turned axes, not those of its parent.
enum class Space { Self, World };

class Transform {
  public:
    // Keeps a plain pointer without owning it, so the owner must outlive its transform.
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return *owner_; }
    Transform* parent() const;

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vec3& p) { localPosition_ = p; }
    Quat localRotation() const { return localRotation_; }
    // Normalized because the rest of the code treats the quaternion as a pure rotation.
    void SetLocalRotation(const Quat& q) { localRotation_ = glm::normalize(q); }
    Vec3 localEulerAngles() const { return QuatToEuler(localRotation_); }
    void SetLocalEulerAngles(const Vec3& e) { localRotation_ = EulerToQuat(e); }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(const Vec3& s) { localScale_ = s; }

    Vec3 position() const;
    void SetPosition(const Vec3& p);
    Quat rotation() const;
    void SetRotation(const Quat& q);
    Vec3 eulerAngles() const { return QuatToEuler(rotation()); }
    void SetEulerAngles(const Vec3& e) { SetRotation(EulerToQuat(e)); }
    Vec3 lossyScale() const;

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorld() const;
    // Inverts afresh at each call, and needs a nonzero scale on every axis up the chain.
    glm::mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
    // The w of 1 makes the translation count.
    Vec3 TransformPoint(const Vec3& p) const { return Vec3(LocalToWorld() * Vec4(p, 1)); }
    Vec3 InverseTransformPoint(const Vec3& p) const { return Vec3(WorldToLocal() * Vec4(p, 1)); }

    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    void SetRight(const Vec3& dir);  // turns so that the X axis points along dir
    void SetUp(const Vec3& dir);

    void Translate(const Vec3& delta, Space space = Space::Self);
    void Rotate(const Vec3& eulerDelta, Space space = Space::Self);

  private:
    SceneObject* owner_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
};

}  // namespace engine
