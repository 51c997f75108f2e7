#pragma once
// Components: the behaviours attached to scene objects, and the steps the runtime calls on them.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class Runtime;

class Component : public EngineObject {
  public:
    Component() = default;
    // A copy (from a template) starts a life of its own: only the designer's values come along.
    Component(const Component& o) : EngineObject(o), enabled_(o.enabled_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override;

    SceneObject& object() const { return *owner_; }
    Transform& transform() const;
    Runtime& runtime() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }

    // Lower runs its first frame earlier; equal values keep scene order.
    virtual int FirstFramePriority() const { return 0; }
    // Copy for template instantiation; components built on Cloneable<> provide it.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }

    // Named delayed calls: several with one name are independent. They fire while the component
    // is disabled or its object inactive, and die with the component.
    void Schedule(const std::string& name, float delaySeconds, std::function<void()> fn);
    void ScheduleRepeating(const std::string& name, float firstDelay, float interval,
                           std::function<void()> fn);
    void CancelScheduled(const std::string& name);
    void CancelAllScheduled();
    bool IsScheduled(const std::string& name) const;

    // Routines run synchronously up to their first wait; they stop when the component is
    // destroyed or its object deactivated (not when the component is disabled).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

  protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnFixedStep() {}
    virtual void OnDestroyed() {}

  private:
    friend class SceneObject;
    friend class Runtime;
    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyPending_ = false;
    bool enabledHookSent_ = false;  // OnEnable delivered and OnDisable not yet
    uint64_t order_ = 0;
};

// The component whose code the engine is running now: a lifecycle step, a scheduled call, a
// routine, a touch, UI or contact handler, a tween's callback. Tweens and tween delayed calls made
// meanwhile are linked to it and die with it. Scopes nest; a component destroyed while it is in
// the chain (a scene loaded at once from its own code) is forgotten there at once.
class ActingComponent {
  public:
    explicit ActingComponent(Component* c) : c_(c), prev_(top_) { top_ = this; }
    ~ActingComponent() { top_ = prev_; }
    ActingComponent(const ActingComponent&) = delete;
    ActingComponent& operator=(const ActingComponent&) = delete;
    static Component* Current() { return top_ ? top_->c_ : nullptr; }
    static void Forget(const Component& c) {
        for (ActingComponent* s = top_; s; s = s->prev_)
            if (s->c_ == &c) s->c_ = nullptr;
    }

  private:
    Component* c_;
    ActingComponent* prev_;
    static inline ActingComponent* top_ = nullptr;
};

// Gives a component class the copy used when a template is instantiated.
template <class Derived, class Base = Component>
class Cloneable : public Base {
  public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
