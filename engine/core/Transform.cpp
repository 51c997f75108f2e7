/*
 * World values are worked out on demand by walking up the parents, and nothing is cached, so a
 * change to a parent shows in its children at the next read. World setters go the other way: they
 * convert the value into the parent's space and store only the local one.
 */
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/SceneObject.h"

namespace engine {

Transform* Transform::parent() const {
    SceneObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1), localPosition_);
    // The product is translation, rotation, scale, so a point is scaled first, then turned, then
    // moved.
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

glm::mat4 Transform::LocalToWorld() const {
    const Transform* p = parent();
    return p ? p->LocalToWorld() * LocalMatrix() : LocalMatrix();
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vec3& world) {
    const Transform* p = parent();
    localPosition_ = p ? p->InverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(const Quat& world) {
    const Transform* p = parent();
    // World rotation is parent times local, so the parent's inverse goes on the left to leave the
    // local part.
    localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    // Multiplies per axis and ignores rotations in between, so it is only approximate below a
    // turned, unevenly scaled parent.
    return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::SetRight(const Vec3& dir) {
    // A direction this short cannot be normalized reliably, so the rotation is left alone.
    if (glm::length(dir) < 1e-6f) return;
    const Vec3 from = right(), to = glm::normalize(dir);
    SetRotation(glm::normalize(glm::rotation(from, to) * rotation()));
}

void Transform::SetUp(const Vec3& dir) {
    if (glm::length(dir) < 1e-6f) return;
    const Vec3 from = up(), to = glm::normalize(dir);
    SetRotation(glm::normalize(glm::rotation(from, to) * rotation()));
}

void Transform::Translate(const Vec3& delta, Space space) {
    if (space == Space::World)
        SetPosition(position() + delta);
    else
        SetPosition(position() + rotation() * delta);
}

void Transform::Rotate(const Vec3& eulerDelta, Space space) {
    const Quat d = EulerToQuat(eulerDelta);
    // Multiplying on the right turns about the object's own axes; on the left, about the world's.
    if (space == Space::Self)
        localRotation_ = glm::normalize(localRotation_ * d);
    else
        SetRotation(glm::normalize(d * rotation()));
}

}  // namespace engine
