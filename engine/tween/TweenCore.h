#pragma once
// The tween engine's inner parts: one record per tween, sequence or delayed call, the kinds of
// records, and the per-runtime service that updates them. Game code uses Tween.h instead.
//
// Sections: targets · records · property tweens · path tweens (shake, punch) · sequences · engine
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Ease.h"

namespace engine {

class Transform;
class SceneObject;
class TweenEngine;

enum class LoopType { Restart, Yoyo };
// How a rotation travels: the shortest way to the end angles, or the full signed difference
// between the end angles and the current ones read back in [0, 360) (so 360 is a whole turn).
enum class RotateMode { Shortest, Full };

// ---- targets --------------------------------------------------------------------------------

// What a tween belongs to: the key for kill, pause, play and is-tweening, and the life block that
// tells when the target is destroyed (then its tweens end quietly). A scene object stands for its
// transform, so the object and its transform share their tweens.
struct TweenTarget {
    const void* key = nullptr;
    std::shared_ptr<LifeBlock> life;  // empty: the target is never considered destroyed

    TweenTarget() = default;
    TweenTarget(std::nullptr_t) {}
    TweenTarget(const Transform& t);
    TweenTarget(const Transform* t);
    TweenTarget(const SceneObject& o);
    TweenTarget(const SceneObject* o);
    TweenTarget(const EngineObject& o) : key(&o), life(o.Life()) {}
    TweenTarget(const EngineObject* o) : key(o), life(o ? o->Life() : nullptr) {}
    // Any other object, by address; give a life block to have its tweens end with it.
    static TweenTarget Key(const void* key, std::shared_ptr<LifeBlock> life = {}) {
        TweenTarget t;
        t.key = key;
        t.life = std::move(life);
        return t;
    }
    bool destroyed() const { return life && !life->object; }
};

// ---- records --------------------------------------------------------------------------------

class SequenceCore;

// One tween's settings and clock. Its time runs from the frame it was created in: the first
// update in that same frame advances it by nothing (capturing its start and applying the start
// value), later updates by the frame's delta time.
class TweenCore {
  public:
    static constexpr double kSlack = 1e-5;  // float frame times add up to a little less or more
    static constexpr double kEndless = std::numeric_limits<double>::infinity();

    virtual ~TweenCore() = default;

    TweenTarget target;
    // The component that made it (the acting one at creation, or LinkTo's): when it is destroyed
    // the record ends quietly, so a callback never runs into it. Empty: unlinked (Unlink, or made
    // outside component code).
    std::shared_ptr<LifeBlock> link;
    float duration = 0;
    float delay = 0;
    int loops = 1;  // passes including the first; -1 endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    std::function<void()> onStart, onUpdate, onComplete;

    bool captured = false;  // start values read; kept over a sequence's restarts
    bool started = false, delayDone = false, finished = false, killed = false, paused = false;
    double delayElapsed = 0, elapsed = 0;
    uint64_t createdFrame = 0;
    SequenceCore* parent = nullptr;  // set when nested; the engine then leaves it to the sequence

    // Moves the clock by dt seconds; `toEnd` jumps to the end (a sequence passing its slot).
    void Advance(double dt, bool toEnd = false);
    bool linkGone() const { return link && !link->object; }
    // Its target or its linked component is gone.
    bool orphaned() const { return target.destroyed() || linkGone(); }
    // The component its callbacks act for.
    Component* linkedComponent() const { return link ? static_cast<Component*>(link->object) : nullptr; }
    void Kill() {
        if (finished) return;
        killed = finished = true;
    }
    // A sequence holding this record lays its timeline out again.
    void TimingChanged();
    // Back to before the delay, for a sequence's next loop; a killed record stays killed.
    virtual void Reset();
    // Length of one pass and of all passes (kEndless when endless).
    virtual double PassLength() const { return duration; }
    double TotalLength() const {
        if (loops < 0) return kEndless;
        return PassLength() * (loops == 0 ? 1 : loops);
    }
    // Whether this record, or one nested in it, belongs to `key`.
    virtual bool Involves(const void* key) const { return key && target.key == key; }
    // Drops the callbacks once the record is done with, so captures holding handles are freed.
    virtual void Release() { onStart = onUpdate = onComplete = nullptr; }

  protected:
    virtual void Capture() {}
    // Shows the state at `cur` seconds into the passes; `prev` is the previous time (-1 on the
    // first update after the delay).
    virtual void Render(double prev, double cur);
    virtual void ApplyEased(float) {}
    // Eased progress of the pass containing time t, yoyo passes mirrored.
    float EasedAt(double t) const;
};

// ---- property tweens ------------------------------------------------------------------------

namespace tweendetail {
inline float Sub(float a, float b) {
    return a - b;
}
inline Vec2 Sub(const Vec2& a, const Vec2& b) {
    return a - b;
}
inline Vec3 Sub(const Vec3& a, const Vec3& b) {
    return a - b;
}
inline Vec4 Sub(const Vec4& a, const Vec4& b) {
    return a - b;
}
inline Color Sub(const Color& a, const Color& b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
inline float Mad(float s, float c, float e) {
    return s + c * e;
}
inline Vec2 Mad(const Vec2& s, const Vec2& c, float e) {
    return s + c * e;
}
inline Vec3 Mad(const Vec3& s, const Vec3& c, float e) {
    return s + c * e;
}
inline Vec4 Mad(const Vec4& s, const Vec4& c, float e) {
    return s + c * e;
}
inline Color Mad(const Color& s, const Color& c, float e) {
    return {s.r + c.r * e, s.g + c.g * e, s.b + c.b * e, s.a + c.a * e};
}
template <class T>
T AngleChange(const T& from, const T& to, RotateMode mode);
template <>
inline float AngleChange(const float& from, const float& to, RotateMode mode) {
    return mode == RotateMode::Full ? to - from : DeltaAngle(from, to);
}
template <>
inline Vec3 AngleChange(const Vec3& from, const Vec3& to, RotateMode mode) {
    if (mode == RotateMode::Full) return to - from;
    return {DeltaAngle(from.x, to.x), DeltaAngle(from.y, to.y), DeltaAngle(from.z, to.z)};
}
}  // namespace tweendetail

// A value read through a getter at the start and written through a setter every update.
template <class T>
class PropertyTween final : public TweenCore {
  public:
    std::function<T()> get;
    std::function<void(const T&)> set;
    T start{}, end{}, change{};
    bool fixedStart = false;  // `start` given at creation instead of read
    bool angles = false;      // an Euler angle or angles, travelling by `rotateMode`
    RotateMode rotateMode = RotateMode::Shortest;

  protected:
    void Capture() override {
        if (!fixedStart && get) start = get();
        if constexpr (std::is_same_v<T, float> || std::is_same_v<T, Vec3>) {
            if (angles) {
                change = tweendetail::AngleChange(start, end, rotateMode);
                return;
            }
        }
        change = tweendetail::Sub(end, start);
    }
    void ApplyEased(float e) override {
        if (set) set(tweendetail::Mad(start, change, e));
    }
};

// ---- path tweens (shake, punch) -------------------------------------------------------------

// Offsets from the value captured at the start, visited one after another over the whole tween
// (the ease applies to the whole path); the last offset is zero, so it ends where it began.
class PathTween final : public TweenCore {
  public:
    enum class Kind { ShakePlane, ShakeAxes, Punch };
    std::function<Vec3()> get;
    std::function<void(const Vec3&)> set;
    Kind kind = Kind::ShakePlane;
    Vec3 strength{1, 1, 0};  // shake amplitude per axis, or the punch vector
    int vibrato = 10;        // direction changes per second
    float randomness = 90;   // degrees of random deviation between successive directions
    float elasticity = 1;    // punch: how far back past the origin each swing goes (0..1)
    bool snap = false;       // round the shaken axes to whole units
    bool fadeOut = true;     // amplitude falls to zero over the tween

    Vec3 origin{};
    std::vector<Vec3> points;

  protected:
    void Capture() override;
    void Render(double prev, double cur) override;
    void ApplyEased(float e) override;
};

// ---- sequences ------------------------------------------------------------------------------

// Tweens, callbacks and intervals laid out on one timeline. Nested tweens keep their own delay
// (a gap in their slot), ease, loops (the slot is delay + duration x loops) and callbacks, and
// capture their start values when the sequence reaches them. A sequence's loops always restart.
class SequenceCore final : public TweenCore {
  public:
    enum class Place { Append, Join, Insert, Interval };
    struct Item {
        Place place = Place::Append;
        double at = 0;  // Insert: the time; Interval: the length
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
        double start = 0, end = 0;
        bool done = false;
    };
    std::vector<Item> items;

    void Add(Item item);
    void Invalidate() {
        laidOut_ = false;
        TimingChanged();
    }
    double PassLength() const override;
    bool Involves(const void* key) const override;
    void Reset() override;
    void Release() override;

  protected:
    void Capture() override { Layout(); }
    void Render(double prev, double cur) override;

  private:
    void Layout() const;
    // Runs the items whose slots meet (a, b] of one pass; a < 0 includes items at time 0.
    void RunRange(double a, double b);
    mutable bool laidOut_ = false;
    mutable double length_ = 0;
    mutable std::vector<size_t> order_;  // items by start time, then by the order they were added
};

// ---- engine ---------------------------------------------------------------------------------

// The per-runtime tween service: rt.Service<TweenEngine>(). Updates every top-level record once
// per frame in creation order, at the tweens phase of the frame.
class TweenEngine {
  public:
    explicit TweenEngine(Runtime& rt);
    ~TweenEngine();
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    Ease defaultEase = Ease::OutQuad;

    // Registers a new record (created in the current frame) at the end of the update order.
    void Add(std::shared_ptr<TweenCore> core);
    // The tweens phase: the runtime's scaled delta, or unscaled for records marked so.
    void Update();
    void Update(float deltaTime, float unscaledDeltaTime);

    // Per target, including paused and still-delayed records and sequences holding one of the
    // target's tweens. Kill never completes. Each returns how many records it touched.
    int Kill(const TweenTarget& target);
    int Pause(const TweenTarget& target);
    int Play(const TweenTarget& target);
    bool IsTweening(const TweenTarget& target) const;
    void KillAll();
    size_t ActiveCount() const;  // top-level records not yet finished
    Runtime& runtime() const { return rt_; }

  private:
    Runtime& rt_;
    Runtime::SystemId system_ = 0;
    std::vector<std::shared_ptr<TweenCore>> tweens_;
};

}  // namespace engine
