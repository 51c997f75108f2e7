#pragma once
// Tweens as game code writes them:
//
//   tween::MoveY(transform, 5.0f, 1.2f).SetEase(Ease::OutBack).SetDelay(0.3f)
//       .SetLoops(2, LoopType::Yoyo).OnComplete([this] { Next(); });
//   tween::To(renderer, [r] { return r->alpha(); }, [r](float a) { r->SetAlpha(a); }, 0.0f, 1.5f);
//   auto seq = tween::Sequence();
//   seq.AppendInterval(0.5f).Append(tween::ScaleX(t, 1.2f, 0.3f)).AppendCallback([] { ... });
//   tween::Kill(transform); tween::Pause(transform); tween::Play(transform);
//   tween::DelayedCall(2.0f, [] { ... }, /*unscaled=*/true);
//
// A tween is linked to the component whose code made it (see ActingComponent): when that component
// is destroyed the tween ends quietly, so a [this] callback never runs into a destroyed component.
// `.LinkTo(component)` links it elsewhere, `.Unlink()` lets it outlive its maker.
//
// Sections: handles · sequences · transforms · any value · delayed calls · control by target.
// The rules (timing, loops, order, kill and pause) are in engine/README.md, "Tweens".
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class Transform;

// ---- handles --------------------------------------------------------------------------------

// Settings and controls shared by tweens and sequences; setters return the handle for chaining.
// A default handle, or one whose tween has ended, takes every call harmlessly.
template <class Self>
class TweenControls {
  public:
    Self& SetEase(Ease e) {
        return Do([&](TweenCore& c) { c.ease = e; });
    }
    // Once, before the first pass; has no effect on a tween that has started.
    Self& SetDelay(float seconds) {
        return Do([&](TweenCore& c) {
            if (c.started) return;
            c.delay = seconds < 0 ? 0 : seconds;
            c.TimingChanged();
        });
    }
    // `count` passes including the first; -1 is endless.
    Self& SetLoops(int count, LoopType type = LoopType::Restart) {
        return Do([&](TweenCore& c) {
            c.loops = count < 0 ? -1 : count;
            c.loopType = type;
            c.TimingChanged();
        });
    }
    // Runs on unscaled (real) frame time, ignoring the time scale.
    Self& SetUnscaled(bool unscaled = true) {
        return Do([&](TweenCore& c) { c.unscaled = unscaled; });
    }
    // What kill, pause, play and is-tweening find it by; also ends it when the target is destroyed.
    Self& SetTarget(TweenTarget target) {
        return Do([&](TweenCore& c) { c.target = std::move(target); });
    }
    // Links it to `owner` instead of the component whose code made it: it ends quietly when
    // `owner` is destroyed, and its callbacks act for `owner`.
    Self& LinkTo(const Component& owner) {
        return Do([&](TweenCore& c) { c.link = owner.Life(); });
    }
    // The opt-out: it outlives the component that made it (its target still ends it).
    Self& Unlink() {
        return Do([](TweenCore& c) { c.link.reset(); });
    }
    // After the delay, before the first value is applied.
    Self& OnStart(std::function<void()> fn) {
        return Do([&](TweenCore& c) { c.onStart = std::move(fn); });
    }
    // Every update that applies a value, after applying it.
    Self& OnUpdate(std::function<void()> fn) {
        return Do([&](TweenCore& c) { c.onUpdate = std::move(fn); });
    }
    // After the last pass's final value is applied; never for a killed tween.
    Self& OnComplete(std::function<void()> fn) {
        return Do([&](TweenCore& c) { c.onComplete = std::move(fn); });
    }

    void Kill() {
        if (core_) core_->Kill();
    }
    void Pause() {
        if (core_) core_->paused = true;
    }
    void Play() {
        if (core_) core_->paused = false;
    }
    bool IsActive() const { return core_ && !core_->finished && !core_->orphaned(); }
    bool IsPlaying() const { return IsActive() && !core_->paused; }
    bool IsComplete() const { return core_ && core_->finished && !core_->killed; }
    bool IsStarted() const { return core_ && core_->started; }
    // Seconds of one pass, and of all passes (infinite when endless), without the delay.
    float Duration() const { return core_ ? static_cast<float>(core_->PassLength()) : 0.0f; }
    double TotalDuration() const { return core_ ? core_->TotalLength() : 0.0; }
    // Seconds played since the delay ended.
    double Elapsed() const { return core_ ? core_->elapsed : 0.0; }

    const std::shared_ptr<TweenCore>& core() const { return core_; }

  protected:
    TweenControls() = default;
    explicit TweenControls(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}
    template <class F>
    Self& Do(F&& f) {
        if (core_) f(*core_);
        return static_cast<Self&>(*this);
    }
    std::shared_ptr<TweenCore> core_;
};

class Tween : public TweenControls<Tween> {
  public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : TweenControls(std::move(core)) {}
};

// ---- sequences ------------------------------------------------------------------------------

class TweenSequence : public TweenControls<TweenSequence> {
  public:
    TweenSequence() = default;
    explicit TweenSequence(std::shared_ptr<SequenceCore> core) : TweenControls(core), seq_(std::move(core)) {}

    // After everything so far.
    TweenSequence& Append(const Tween& t) { return Place(t.core(), SequenceCore::Place::Append, 0); }
    TweenSequence& Append(const TweenSequence& s) { return Place(s.core(), SequenceCore::Place::Append, 0); }
    // Alongside the last appended item, starting with it.
    TweenSequence& Join(const Tween& t) { return Place(t.core(), SequenceCore::Place::Join, 0); }
    TweenSequence& Join(const TweenSequence& s) { return Place(s.core(), SequenceCore::Place::Join, 0); }
    // At `time` seconds into the sequence.
    TweenSequence& Insert(float time, const Tween& t) {
        return Place(t.core(), SequenceCore::Place::Insert, time);
    }
    TweenSequence& Insert(float time, const TweenSequence& s) {
        return Place(s.core(), SequenceCore::Place::Insert, time);
    }
    TweenSequence& AppendCallback(std::function<void()> fn) {
        return Call(std::move(fn), SequenceCore::Place::Append, 0);
    }
    TweenSequence& InsertCallback(float time, std::function<void()> fn) {
        return Call(std::move(fn), SequenceCore::Place::Insert, time);
    }
    TweenSequence& AppendInterval(float seconds) {
        if (seq_) {
            SequenceCore::Item item;
            item.place = SequenceCore::Place::Interval;
            item.at = seconds < 0 ? 0 : seconds;
            seq_->Add(std::move(item));
        }
        return *this;
    }

    operator Tween() const { return Tween(core_); }

  private:
    TweenSequence& Place(const std::shared_ptr<TweenCore>& t, SequenceCore::Place place, double at);
    TweenSequence& Call(std::function<void()> fn, SequenceCore::Place place, double at);
    std::shared_ptr<SequenceCore> seq_;
};

namespace tween {

// The tween service of the current runtime.
TweenEngine& Engine();

// ---- transforms ------------------------------------------------------------------------------
// End values are absolute. Per-axis tweens write only their axis and read the others live.
// World position:
Tween Move(Transform& t, const Vec3& to, float duration);
Tween MoveX(Transform& t, float to, float duration);
Tween MoveY(Transform& t, float to, float duration);
Tween MoveZ(Transform& t, float to, float duration);
// Local position:
Tween MoveLocal(Transform& t, const Vec3& to, float duration);
Tween MoveLocalX(Transform& t, float to, float duration);
Tween MoveLocalY(Transform& t, float to, float duration);
Tween MoveLocalZ(Transform& t, float to, float duration);
// Rotation as Euler angles in degrees (world or local), or about Z only.
Tween Rotate(Transform& t, const Vec3& to, float duration, RotateMode mode = RotateMode::Shortest);
Tween RotateLocal(Transform& t, const Vec3& to, float duration, RotateMode mode = RotateMode::Shortest);
Tween RotateZ(Transform& t, float to, float duration, RotateMode mode = RotateMode::Shortest);
Tween RotateLocalZ(Transform& t, float to, float duration, RotateMode mode = RotateMode::Shortest);
// Local scale: uniform, a vector, or one axis.
Tween Scale(Transform& t, float to, float duration);
Tween Scale(Transform& t, const Vec3& to, float duration);
Tween ScaleX(Transform& t, float to, float duration);
Tween ScaleY(Transform& t, float to, float duration);
Tween ScaleZ(Transform& t, float to, float duration);

struct ShakeSettings {
    Vec3 strength{1, 1, 0};  // amplitude per axis
    int vibrato = 10;        // direction changes per second (points = vibrato x duration)
    float randomness = 90;   // degrees of random deviation between successive directions
    bool snap = false;       // whole units on the shaken axes
    bool fadeOut = true;     // amplitude falls to zero over the shake
};
// Shakes the local position in the XY plane around where it is when the shake starts, and ends
// exactly there. A uniform strength shakes X and Y.
Tween Shake(Transform& t, float duration, float strength, int vibrato = 10, float randomness = 90,
            bool snap = false, bool fadeOut = true);
Tween Shake(Transform& t, float duration, const ShakeSettings& settings);
// Swings the local rotation (degrees per axis) or local scale back and forth about its start.
Tween ShakeRotation(Transform& t, float duration, const ShakeSettings& settings);
Tween ShakeScale(Transform& t, float duration, const ShakeSettings& settings);
// Springs out along `punch` and back, swinging past the start by `elasticity` of each swing.
Tween Punch(Transform& t, const Vec3& punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchRotation(Transform& t, const Vec3& punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchScale(Transform& t, const Vec3& punch, float duration, int vibrato = 10, float elasticity = 1);

// ---- any value --------------------------------------------------------------------------------

// Builds a property tween on the current runtime's engine (other layers' fades use this).
template <class T>
Tween MakeProperty(TweenTarget target, std::function<T()> get, std::function<void(const T&)> set,
                   const T& end, float duration) {
    auto c = std::make_shared<PropertyTween<T>>();
    c->target = std::move(target);
    c->get = std::move(get);
    c->set = std::move(set);
    c->end = end;
    c->duration = duration < 0 ? 0 : duration;
    TweenEngine& e = Engine();
    c->ease = e.defaultEase;
    e.Add(c);
    return Tween(std::move(c));
}

// Any float, vector or colour from its value at the start to `end`, through a getter and setter,
// belonging to `target` (kill, pause, is-tweening; ends quietly when the target is destroyed).
template <class T, class Get, class Set>
Tween To(TweenTarget target, Get&& get, Set&& set, const T& end, float duration) {
    return MakeProperty<T>(std::move(target), std::function<T()>(std::forward<Get>(get)),
                           std::function<void(const T&)>(std::forward<Set>(set)), end, duration);
}
template <class T, class Get, class Set>
Tween To(Get&& get, Set&& set, const T& end, float duration) {
    return To(TweenTarget{}, std::forward<Get>(get), std::forward<Set>(set), end, duration);
}
// A float from `from` to `to`, handed to `set` on every update.
Tween Value(float from, float to, float duration, std::function<void(float)> set, TweenTarget target = {});

// ---- delayed calls ---------------------------------------------------------------------------

// Calls `fn` once after `seconds` (scaled, or real time when `unscaled`). Like every tween it is
// linked to the component whose code made it and dropped if that one is destroyed first
// (`.Unlink()` to outlive it, say across a scene load). With an owner it is dropped if the owner
// is destroyed first too, and Kill(owner) cancels it.
Tween DelayedCall(float seconds, std::function<void()> fn, bool unscaled = false);
Tween DelayedCall(TweenTarget owner, float seconds, std::function<void()> fn, bool unscaled = false);

TweenSequence Sequence();

// ---- control by target -------------------------------------------------------------------------
// All of a target's tweens, paused and delayed ones too, and the sequences holding them.
int Kill(const TweenTarget& target);  // without completing; values stay where they are
int Pause(const TweenTarget& target);
int Play(const TweenTarget& target);  // resumes paused ones
bool IsTweening(const TweenTarget& target);
void KillAll();

}  // namespace tween
}  // namespace engine
