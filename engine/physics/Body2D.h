#pragma once
// A dynamic 2D body: moved by gravity, impulses and contacts in the fixed physics step, and by its
// transform when code, tweens or parents move it. Its shapes are the Shape2D components on its
// object and on children without a body of their own.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Shape2D.h"

class b2Body;

namespace engine {

class Body2D final : public Cloneable<Body2D> {
  public:
    float mass = 1;              // whatever the shapes' areas
    bool fixedRotation = false;  // contacts never turn it
    float linearDamping = 0;

    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    // Changes the velocity at once by impulse / mass.
    void AddImpulse(Vec2 impulse);
    // True while the world simulates it (it has a finite pose and at least one usable shape).
    bool simulated() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    struct Link {
        b2Body* body = nullptr;
        Link() = default;
        Link(const Link&) {}
        Link& operator=(const Link&) { return *this; }
    };
    PhysicsHandle handle_;
    Link link_;
    Vec2 velocity_{0, 0};  // held while there is no simulated body
    float gravityScale_ = 1;
};

}  // namespace engine
