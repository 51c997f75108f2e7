/*
 * Hands a component's timed calls, routines and transform lookups on to the scene object that owns
 * it and to the runtime reached through that object, which gets the component itself as the key to
 * whose calls and routines are meant. The enabled flag is the one piece of state changed here.
 */
#include "engine/core/Component.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}
Runtime& Component::runtime() const {
    return owner_->runtime();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // Without an owner there is no runtime to reach, so only the flag changes.
    if (owner_) runtime().OnComponentEnabled(*this, value);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

void Component::Schedule(const std::string& name, float delay, std::function<void()> fn) {
    runtime().ScheduleCall(*this, name, delay, -1, std::move(fn));
}
void Component::ScheduleRepeating(const std::string& name, float firstDelay, float interval,
                                  std::function<void()> fn) {
    runtime().ScheduleCall(*this, name, firstDelay, interval, std::move(fn));
}
void Component::CancelScheduled(const std::string& name) {
    runtime().CancelCalls(*this, &name);
}
void Component::CancelAllScheduled() {
    // A null name pointer means no name filter, so calls of every name are cancelled.
    runtime().CancelCalls(*this, nullptr);
}
bool Component::IsScheduled(const std::string& name) const {
    return runtime().HasCall(*this, name);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return runtime().StartRoutine(*this, std::move(routine));
}
void Component::StopRoutine(RoutineHandle& handle) {
    if (handle) runtime().StopRoutine(handle);
    // Resets the caller's own handle, so it stops referring to the ended routine.
    handle = {};
}
void Component::StopAllRoutines() {
    runtime().StopRoutinesOf(*this);
}

}  // namespace engine
