/*
 * Holds a body's velocity and gravity scale in the component and passes changes on to the Box2D
 * body while one is linked. Enabling adds the component to the physics world and disabling removes
 * it. Values that are not finite are logged and dropped, leaving the earlier state untouched.
 */
#include "engine/physics/Body2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
}  // namespace

// Gravity and contacts change the linked body without updating velocity_, so the live value has to
// come from Box2D.
Vec2 Body2D::velocity() const {
    if (link_.body) {
        const b2Vec2 v = link_.body->GetLinearVelocity();
        return {v.x, v.y};
    }
    return velocity_;
}

void Body2D::SetVelocity(Vec2 v) {
    if (!Finite(v)) {
        Log::Warning("velocity ({}, {}) refused on '{}': not a finite number", v.x, v.y, object().name);
        return;
    }
    velocity_ = v;
    if (link_.body) link_.body->SetLinearVelocity({v.x, v.y});
}

void Body2D::SetGravityScale(float scale) {
    if (!std::isfinite(scale)) {
        Log::Warning("gravity scale refused on '{}': not a finite number", object().name);
        return;
    }
    gravityScale_ = scale;
    if (link_.body) link_.body->SetGravityScale(scale);
}

void Body2D::AddImpulse(Vec2 impulse) {
    if (!Finite(impulse)) {
        Log::Warning("impulse ({}, {}) refused on '{}': not a finite number", impulse.x, impulse.y,
                     object().name);
        return;
    }
    if (link_.body) {
        // The true wakes a sleeping body, which would otherwise ignore the impulse.
        link_.body->ApplyLinearImpulseToCenter({impulse.x, impulse.y}, true);
        return;
    }
    // Not simulated yet: the same change of velocity, applied when it is.
    velocity_ += impulse / (mass > 0 ? mass : 1.0f);
}

bool Body2D::simulated() const {
    // A linked body can still be disabled, so the link alone is not enough.
    return link_.body && link_.body->IsEnabled();
}

void Body2D::OnEnable() {
    PhysicsWorld::Of(runtime()).Add(*this);
}
void Body2D::OnDisable() {
    if (auto* w = runtime().FindService<PhysicsWorld>()) w->Remove(*this);
}

}  // namespace engine
