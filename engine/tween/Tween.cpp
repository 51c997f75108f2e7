/*
 * Builds tween records and hands them to the engine that plays them. Each factory fills a shared
 * record with target, timing, ease and the functions that read and write the value, adds it to a
 * TweenEngine service, and returns a handle to that same record, so chained settings act on what
 * the engine was given. Transform tweens reach the engine through their object's runtime, while
 * values, delayed calls, sequences and control by target use the current runtime. Sequences start
 * empty and take further records or callbacks as items through their handle.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

TweenSequence& TweenSequence::Place(const std::shared_ptr<TweenCore>& t, SequenceCore::Place place,
                                    double at) {
    // An empty handle on either side is skipped silently, so a chain carries on; only a refused
    // tween is logged.
    if (!seq_ || !t) return *this;
    // The parent check must come before Add: a tween already held by one sequence would otherwise
    // be placed in a second one too.
    if (t.get() == seq_.get() || t->parent) {
        Log::Warning("a tween can sit in one sequence only, and not in itself; not added");
        return *this;
    }
    SequenceCore::Item item;
    item.place = place;
    // Times before the start are pulled to it, so an insert at -0.5 lands at 0.
    item.at = at < 0 ? 0 : at;
    item.tween = t;
    seq_->Add(std::move(item));
    return *this;
}

// Shares the item layout with Place, but fills in the callback and leaves the tween unset.
TweenSequence& TweenSequence::Call(std::function<void()> fn, SequenceCore::Place place, double at) {
    if (!seq_) return *this;
    SequenceCore::Item item;
    item.place = place;
    item.at = at < 0 ? 0 : at;
    item.callback = std::move(fn);
    seq_->Add(std::move(item));
    return *this;
}

namespace tween {
namespace {

// Goes through the object's own runtime rather than the current one, so the tween lands in the
// engine of the runtime its transform belongs to.
TweenEngine& EngineOf(Transform& t) {
    return t.object().runtime().Service<TweenEngine>();
}

// Callers name T explicitly because a lambda can't be deduced as a std::function. The record is
// complete before it is added, and c is moved only in the return, after Add has used it.
template <class T>
Tween Prop(TweenEngine& e, Transform& t, std::function<T()> get, std::function<void(const T&)> set,
           const T& end, float duration, bool angles = false, RotateMode mode = RotateMode::Shortest) {
    auto c = std::make_shared<PropertyTween<T>>();
    c->target = TweenTarget(t);
    c->get = std::move(get);
    c->set = std::move(set);
    c->end = end;
    // A negative duration becomes 0, so -2 gives a pass of no length.
    c->duration = duration < 0 ? 0 : duration;
    // Only the rotation factories pass true here; moves and scales keep the plain default.
    c->angles = angles;
    c->rotateMode = mode;
    c->ease = e.defaultEase;
    e.Add(c);
    return Tween(std::move(c));
}

// The transform pointer is only used while its object is alive: the engine checks first.
template <int Axis>
Tween MoveAxis(Transform& t, float to, float duration) {
    Transform* p = &t;
    return Prop<float>(
        EngineOf(t), t, [p] { return p->position()[Axis]; },
        [p](const float& v) {
            // The whole position is read again on each write, so tweens on different axes can
            // overlap. With x going to 5 while other code sets y to 3, the last write is (5, 3,
            // z); a position stored at creation would put the old y back.
            Vec3 pos = p->position();
            pos[Axis] = v;
            p->SetPosition(pos);
        },
        to, duration);
}

template <int Axis>
Tween MoveLocalAxis(Transform& t, float to, float duration) {
    Transform* p = &t;
    return Prop<float>(
        EngineOf(t), t, [p] { return p->localPosition()[Axis]; },
        [p](const float& v) {
            // Same read, change one axis, write back as for world position, but on the local
            // position.
            Vec3 pos = p->localPosition();
            pos[Axis] = v;
            p->SetLocalPosition(pos);
        },
        to, duration);
}

template <int Axis>
Tween ScaleAxis(Transform& t, float to, float duration) {
    Transform* p = &t;
    return Prop<float>(
        EngineOf(t), t, [p] { return p->localScale()[Axis]; },
        [p](const float& v) {
            // ScaleX and ScaleY can run together for the same reason: each write keeps the other
            // axes as they are now.
            Vec3 s = p->localScale();
            s[Axis] = v;
            p->SetLocalScale(s);
        },
        to, duration);
}

// Common builder for shakes and punches. Unlike Prop it takes no end value: the motion is
// described by kind, strength and vibrato. For a punch, strength carries the punch vector.
Tween Path(Transform& t, PathTween::Kind kind, std::function<Vec3()> get,
           std::function<void(const Vec3&)> set, float duration, const Vec3& strength, int vibrato,
           float randomness, bool snap, bool fadeOut, float elasticity) {
    TweenEngine& e = EngineOf(t);
    auto c = std::make_shared<PathTween>();
    c->target = TweenTarget(t);
    c->get = std::move(get);
    c->set = std::move(set);
    c->kind = kind;
    c->duration = duration < 0 ? 0 : duration;
    c->strength = strength;
    // At least 1, so 0 and -3 both become 1.
    c->vibrato = vibrato < 1 ? 1 : vibrato;
    c->randomness = randomness;
    c->snap = snap;
    c->fadeOut = fadeOut;
    // Limited to the range 0 to 1: 1.5 becomes 1 and -0.2 becomes 0.
    c->elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    c->ease = e.defaultEase;
    e.Add(c);
    return Tween(std::move(c));
}

// This helper and those below capture the pointer by value, since a reference to the parameter
// would dangle as soon as the helper returns.
std::function<Vec3()> LocalPos(Transform* p) {
    return [p] { return p->localPosition(); };
}
std::function<void(const Vec3&)> SetLocalPos(Transform* p) {
    return [p](const Vec3& v) { p->SetLocalPosition(v); };
}
// Rotation offsets are applied to the angles read at the start, written back as a rotation.
std::function<Vec3()> LocalEuler(Transform* p) {
    return [p] { return p->localEulerAngles(); };
}
std::function<void(const Vec3&)> SetLocalEuler(Transform* p) {
    return [p](const Vec3& v) { p->SetLocalEulerAngles(v); };
}
std::function<Vec3()> LocalScale(Transform* p) {
    return [p] { return p->localScale(); };
}
std::function<void(const Vec3&)> SetLocalScale(Transform* p) {
    return [p](const Vec3& v) { p->SetLocalScale(v); };
}

}  // namespace

TweenEngine& Engine() {
    return Runtime::Current().Service<TweenEngine>();
}

Tween Move(Transform& t, const Vec3& to, float duration) {
    Transform* p = &t;
    return Prop<Vec3>(
        EngineOf(t), t, [p] { return p->position(); }, [p](const Vec3& v) { p->SetPosition(v); }, to,
        duration);
}
Tween MoveX(Transform& t, float to, float duration) {
    return MoveAxis<0>(t, to, duration);
}
Tween MoveY(Transform& t, float to, float duration) {
    return MoveAxis<1>(t, to, duration);
}
Tween MoveZ(Transform& t, float to, float duration) {
    return MoveAxis<2>(t, to, duration);
}

Tween MoveLocal(Transform& t, const Vec3& to, float duration) {
    Transform* p = &t;
    return Prop<Vec3>(EngineOf(t), t, LocalPos(p), SetLocalPos(p), to, duration);
}
Tween MoveLocalX(Transform& t, float to, float duration) {
    return MoveLocalAxis<0>(t, to, duration);
}
Tween MoveLocalY(Transform& t, float to, float duration) {
    return MoveLocalAxis<1>(t, to, duration);
}
Tween MoveLocalZ(Transform& t, float to, float duration) {
    return MoveLocalAxis<2>(t, to, duration);
}

// The true marks the values as angles, which is what makes the rotation mode matter.
Tween Rotate(Transform& t, const Vec3& to, float duration, RotateMode mode) {
    Transform* p = &t;
    return Prop<Vec3>(
        EngineOf(t), t, [p] { return p->eulerAngles(); }, [p](const Vec3& v) { p->SetEulerAngles(v); }, to,
        duration, true, mode);
}
Tween RotateLocal(Transform& t, const Vec3& to, float duration, RotateMode mode) {
    Transform* p = &t;
    return Prop<Vec3>(EngineOf(t), t, LocalEuler(p), SetLocalEuler(p), to, duration, true, mode);
}
Tween RotateZ(Transform& t, float to, float duration, RotateMode mode) {
    Transform* p = &t;
    return Prop<float>(
        EngineOf(t), t, [p] { return p->eulerAngles().z; },
        [p](const float& z) {
            // Reads all three angles and replaces z alone, so x and y come from the current
            // rotation and not from the one at the start.
            Vec3 e = p->eulerAngles();
            e.z = z;
            p->SetEulerAngles(e);
        },
        to, duration, true, mode);
}
Tween RotateLocalZ(Transform& t, float to, float duration, RotateMode mode) {
    Transform* p = &t;
    return Prop<float>(
        EngineOf(t), t, [p] { return p->localEulerAngles().z; },
        [p](const float& z) {
            Vec3 e = p->localEulerAngles();
            e.z = z;
            p->SetLocalEulerAngles(e);
        },
        to, duration, true, mode);
}

Tween Scale(Transform& t, float to, float duration) {
    // Spreads the number over the three axes, so 2 becomes (2, 2, 2).
    return Scale(t, Vec3(to), duration);
}
Tween Scale(Transform& t, const Vec3& to, float duration) {
    Transform* p = &t;
    return Prop<Vec3>(EngineOf(t), t, LocalScale(p), SetLocalScale(p), to, duration);
}
Tween ScaleX(Transform& t, float to, float duration) {
    return ScaleAxis<0>(t, to, duration);
}
Tween ScaleY(Transform& t, float to, float duration) {
    return ScaleAxis<1>(t, to, duration);
}
Tween ScaleZ(Transform& t, float to, float duration) {
    return ScaleAxis<2>(t, to, duration);
}

Tween Shake(Transform& t, float duration, float strength, int vibrato, float randomness, bool snap,
            bool fadeOut) {
    // A strength of 0.5 becomes (0.5, 0.5, 0), which leaves z without amplitude.
    return Shake(t, duration, ShakeSettings{Vec3(strength, strength, 0), vibrato, randomness, snap, fadeOut});
}
Tween Shake(Transform& t, float duration, const ShakeSettings& s) {
    Transform* p = &t;
    // The closing 1 is the elasticity, for which ShakeSettings has no field.
    return Path(t, PathTween::Kind::ShakePlane, LocalPos(p), SetLocalPos(p), duration, s.strength, s.vibrato,
                s.randomness, s.snap, s.fadeOut, 1);
}
Tween ShakeRotation(Transform& t, float duration, const ShakeSettings& s) {
    Transform* p = &t;
    // Uses the per-axis kind, where the position shake uses the plane kind.
    return Path(t, PathTween::Kind::ShakeAxes, LocalEuler(p), SetLocalEuler(p), duration, s.strength,
                s.vibrato, s.randomness, s.snap, s.fadeOut, 1);
}
Tween ShakeScale(Transform& t, float duration, const ShakeSettings& s) {
    Transform* p = &t;
    return Path(t, PathTween::Kind::ShakeAxes, LocalScale(p), SetLocalScale(p), duration, s.strength,
                s.vibrato, s.randomness, s.snap, s.fadeOut, 1);
}
Tween Punch(Transform& t, const Vec3& punch, float duration, int vibrato, float elasticity) {
    Transform* p = &t;
    // Punches fix the shake settings: no randomness, no snapping, and fade-out on.
    return Path(t, PathTween::Kind::Punch, LocalPos(p), SetLocalPos(p), duration, punch, vibrato, 0, false,
                true, elasticity);
}
Tween PunchRotation(Transform& t, const Vec3& punch, float duration, int vibrato, float elasticity) {
    Transform* p = &t;
    return Path(t, PathTween::Kind::Punch, LocalEuler(p), SetLocalEuler(p), duration, punch, vibrato, 0,
                false, true, elasticity);
}
Tween PunchScale(Transform& t, const Vec3& punch, float duration, int vibrato, float elasticity) {
    Transform* p = &t;
    return Path(t, PathTween::Kind::Punch, LocalScale(p), SetLocalScale(p), duration, punch, vibrato, 0,
                false, true, elasticity);
}

Tween Value(float from, float to, float duration, std::function<void(float)> set, TweenTarget target) {
    auto c = std::make_shared<PropertyTween<float>>();
    c->target = std::move(target);
    c->start = from;
    // There is no getter to read a start from, so the given one is marked as fixed.
    c->fixedStart = true;
    c->end = to;
    // Calling an empty std::function throws, so the wrapper lets a caller pass no setter.
    c->set = [fn = std::move(set)](const float& v) {
        if (fn) fn(v);
    };
    c->duration = duration < 0 ? 0 : duration;
    // There is no transform to lead to a runtime here, so one must be current when this is called.
    TweenEngine& e = Engine();
    c->ease = e.defaultEase;
    e.Add(c);
    return Tween(std::move(c));
}

Tween DelayedCall(float seconds, std::function<void()> fn, bool unscaled) {
    return DelayedCall(TweenTarget{}, seconds, std::move(fn), unscaled);
}

Tween DelayedCall(TweenTarget owner, float seconds, std::function<void()> fn, bool unscaled) {
    // A plain record that only keeps time; its completion is the call.
    auto c = std::make_shared<TweenCore>();
    c->target = std::move(owner);
    c->duration = seconds < 0 ? 0 : seconds;
    c->ease = Ease::Linear;
    c->unscaled = unscaled;
    // The call sits in the completion slot, so using OnComplete on the returned handle replaces fn
    // instead of adding to it. Killing the tween first means fn doesn't run.
    c->onComplete = std::move(fn);
    Engine().Add(c);
    return Tween(std::move(c));
}

TweenSequence Sequence() {
    auto c = std::make_shared<SequenceCore>();
    TweenEngine& e = Engine();
    // Linear instead of the engine's default ease, which tweens from the factories above already
    // carry themselves.
    c->ease = Ease::Linear;
    e.Add(c);
    return TweenSequence(std::move(c));
}

// Like the controls below, this asks the current runtime's engine, so it reaches a transform's
// tweens when that object's runtime is the current one.
int Kill(const TweenTarget& target) {
    return Engine().Kill(target);
}
int Pause(const TweenTarget& target) {
    return Engine().Pause(target);
}
int Play(const TweenTarget& target) {
    return Engine().Play(target);
}
bool IsTweening(const TweenTarget& target) {
    return Engine().IsTweening(target);
}
void KillAll() {
    Engine().KillAll();
}

}  // namespace tween
}  // namespace engine
