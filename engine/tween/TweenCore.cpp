/*
 * Tweens advance here from frame deltas to written values. Once per frame the engine walks its
 * top-level records and calls Advance, which consumes the delay, captures start values, moves the
 * clock and calls the virtual Render. A plain or path tween turns that time into eased progress
 * and writes it through its setter, while a sequence turns it into a range on its timeline and
 * calls Advance on the nested records it meets. Callbacks may kill or add records midway, so the
 * `finished` flag is read again after them, and records leave the engine's list only after the
 * walk.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

// ---- targets --------------------------------------------------------------------------------

TweenTarget::TweenTarget(const Transform& t) : key(&t), life(t.object().Life()) {}
// A null pointer leaves the key null and the life block empty. Involves rejects a null key, so
// such a target matches no record in kill, pause or play.
TweenTarget::TweenTarget(const Transform* t) {
    if (t) *this = TweenTarget(*t);
}
TweenTarget::TweenTarget(const SceneObject& o) : TweenTarget(o.transform()) {}
TweenTarget::TweenTarget(const SceneObject* o) {
    if (o) *this = TweenTarget(o->transform());
}

// ---- records --------------------------------------------------------------------------------

void TweenCore::Advance(double dt, bool toEnd) {
    if (finished) return;
    // Tested before `paused`, so a paused record whose target is gone still finishes and can be
    // swept out.
    if (orphaned()) {
        finished = true;  // quietly: no callbacks, nothing written
        return;
    }
    if (paused) return;
    if (!delayDone) {
        delayElapsed += dt;
        if (!toEnd && delayElapsed + kSlack < delay) return;
        // Time beyond the delay is carried into the tween. With a delay of 0.10 and 0.12 elapsed,
        // the first render is at 0.02. When `toEnd` cuts the delay short the difference is
        // negative, hence the clamp to 0.
        dt = std::max(0.0, delayElapsed - delay);
        delayDone = true;
    }
    bool first = false;
    if (!started) {
        started = first = true;
        // Start values are read only after the delay, and Reset leaves `captured` set, so a
        // sequence's later loops replay from the first values and not from where the last loop
        // ended.
        if (!captured) {
            captured = true;
            Capture();
        }
        if (onStart) {
            ActingComponent acting(linkedComponent());
            onStart();
            if (finished) return;
        }
    }
    const double total = TotalLength();
    const double prev = first ? -1.0 : elapsed;
    elapsed += dt;
    // Sixty float steps of 1/60 may add up to just under 1, and the slack still ends a 1 s tween
    // on that frame. An endless record ignores `toEnd`, having no end to jump to.
    const bool done = (toEnd && total != kEndless) || elapsed + kSlack >= total;
    // Overshoot is cut off so Render gets the exact total, which the last-pass handling in EasedAt
    // and PathTween::Render compares against.
    if (done) elapsed = total;
    Render(prev, elapsed);
    if (finished) return;  // killed by a callback inside a sequence
    if (onUpdate) {
        ActingComponent acting(linkedComponent());
        onUpdate();
        if (finished) return;
    }
    if (done) {
        // Set before the callback, so a kill from inside onComplete changes nothing and queries no
        // longer count this record as running.
        finished = true;
        if (onComplete) {
            ActingComponent acting(linkedComponent());
            onComplete();
        }
    }
}

void TweenCore::TimingChanged() {
    // Invalidate calls TimingChanged on the sequence in turn, so the change climbs through all
    // enclosing sequences.
    if (parent) parent->Invalidate();
}

void TweenCore::Reset() {
    started = delayDone = false;
    finished = killed;
    delayElapsed = elapsed = 0;
}

void TweenCore::Render(double, double cur) {
    ApplyEased(EasedAt(cur));
}

float TweenCore::EasedAt(double t) const {
    const double len = PassLength();
    const int64_t passes = loops == 0 ? 1 : loops;
    if (len <= 0) {
        // A zero-length tween shows its last pass at once.
        const bool backwards = loopType == LoopType::Yoyo && passes > 0 && passes % 2 == 0;
        return backwards ? 0.0f : 1.0f;
    }
    // t is never negative here, so truncation is the floor.
    const double passesDone = t / len;
    int64_t pass = static_cast<int64_t>(passesDone);
    double frac = passesDone - static_cast<double>(pass);
    // At the very end t / len equals the pass count, which would name a pass that doesn't exist.
    // With len 1, three passes and t = 3, pass 3 becomes pass 2 at fraction 1. A two-pass yoyo
    // ends in pass 1, mirrored to 0, back at its start.
    if (passes > 0 && pass >= passes) {
        pass = passes - 1;
        frac = 1;
    }
    frac = std::clamp(frac, 0.0, 1.0);
    // A yoyo's return pass plays the eased pass backwards in time.
    if (loopType == LoopType::Yoyo && (pass & 1)) frac = 1 - frac;
    return EaseValue(ease, static_cast<float>(frac));
}

// ---- path tweens ----------------------------------------------------------------------------

void PathTween::Capture() {
    origin = get ? get() : Vec3{};
    // One segment per direction change: vibrato 10 over 0.5 s gives n = 5 and six points. The loop
    // fills points 1 to 4, leaving both ends at zero offset. The minimum of 2 keeps one real swing
    // in very short tweens.
    const int n = std::max(2, static_cast<int>(std::lround(vibrato * static_cast<double>(duration))));
    points.assign(static_cast<size_t>(n) + 1, Vec3{});
    float angle = 0;
    for (int i = 1; i < n; ++i) {
        const float fade = fadeOut ? 1.0f - static_cast<float>(i) / n : 1.0f;
        Vec3 p{};
        switch (kind) {
            case Kind::ShakePlane: {
                // Each direction turns about half a turn from the last, give or take `randomness`.
                if (i == 1)
                    angle = Random::Range(0.0f, 360.0f);
                else
                    angle += 180.0f + Random::Range(-randomness, randomness);
                const float a = angle * kDeg2Rad;
                p = Vec3(strength.x * std::cos(a), strength.y * std::sin(a), 0) * fade;
                break;
            }
            case Kind::ShakeAxes: {
                // Swings back and forth on every axis at once, each swing off by up to half the
                // randomness, which shortens it.
                const float a = (180.0f * i + Random::Range(-randomness, randomness) * 0.5f) * kDeg2Rad;
                // One cosine scales all axes, so the motion stays on the line along `strength`. A
                // randomness of 90 shifts the angle by at most 45 degrees, so before fading a
                // swing keeps at least about 0.71 of its length.
                p = strength * (std::cos(a) * fade);
                break;
            }
            case Kind::Punch: {
                // Punch always fades, whatever `fadeOut` says. With n = 5 and elasticity 1 the
                // factors are 0.8, -0.6, 0.4, -0.2; with elasticity 0 the backward swings stop at
                // the origin.
                const float swing = 1.0f - static_cast<float>(i) / n;
                p = strength * ((i % 2 == 1) ? swing : -swing * elasticity);
                break;
            }
        }
        points[static_cast<size_t>(i)] = p;
    }
}

void PathTween::Render(double prev, double cur) {
    if (cur >= TotalLength()) {
        if (set) set(origin);  // exactly where it began, snapping or not
        return;
    }
    TweenCore::Render(prev, cur);
}

void PathTween::ApplyEased(float e) {
    if (!set || points.size() < 2) return;
    const int n = static_cast<int>(points.size()) - 1;
    const float u = std::clamp(e, 0.0f, 1.0f) * n;
    // For n = 5 and e = 0.5, u is 2.5: halfway between points 2 and 3. At e = 1 the cap gives k =
    // 4 and f = 1, so k + 1 stays inside the array.
    const int k = std::min(static_cast<int>(u), n - 1);
    const float f = u - k;
    const Vec3 off = points[static_cast<size_t>(k)] * (1 - f) + points[static_cast<size_t>(k) + 1] * f;
    Vec3 v = origin + off;
    if (snap) {
        for (int c = 0; c < 3; ++c)
            if (strength[c] != 0) v[c] = std::round(v[c]);
    }
    set(v);
}

// ---- sequences ------------------------------------------------------------------------------

void SequenceCore::Add(Item item) {
    if (item.tween) {
        // From here on the engine skips this record and drops its own pointer at the next sweep;
        // the item keeps it alive. Reset discards progress made before nesting.
        item.tween->parent = this;
        item.tween->Reset();
    }
    items.push_back(std::move(item));
    Invalidate();
}

void SequenceCore::Layout() const {
    if (laidOut_) return;
    laidOut_ = true;
    double cursor = 0, lastStart = 0;
    auto& self = const_cast<SequenceCore&>(*this);
    for (auto& it : self.items) {
        double slot = 0;
        // An endless tween makes the slot infinite, so anything appended after it starts at
        // infinity and is never reached.
        if (it.tween) slot = it.tween->delay + it.tween->TotalLength();
        switch (it.place) {
            case Place::Append:
                it.start = cursor;
                lastStart = cursor;
                break;
            case Place::Join:
                it.start = lastStart;
                break;
            case Place::Insert:
                it.start = it.at;
                break;
            case Place::Interval:
                it.start = cursor;
                slot = it.at;
                break;
        }
        it.end = it.start + slot;
        // The cursor is the latest end so far, not the last item's end: a 1 s append joined by a 2
        // s tween puts the next append at 2.
        cursor = std::max(cursor, it.end);
    }
    length_ = cursor;
    order_.resize(items.size());
    for (size_t i = 0; i < order_.size(); ++i) order_[i] = i;
    std::stable_sort(order_.begin(), order_.end(),
                     [this](size_t a, size_t b) { return items[a].start < items[b].start; });
}

double SequenceCore::PassLength() const {
    Layout();
    return length_;
}

bool SequenceCore::Involves(const void* key) const {
    if (TweenCore::Involves(key)) return true;
    for (auto& it : items)
        if (it.tween && it.tween->Involves(key)) return true;
    return false;
}

void SequenceCore::Reset() {
    TweenCore::Reset();
    for (auto& it : items) {
        it.done = false;
        if (it.tween) it.tween->Reset();
    }
}

void SequenceCore::Release() {
    TweenCore::Release();
    for (auto& it : items) {
        it.callback = nullptr;
        if (it.tween) it.tween->Release();
    }
}

void SequenceCore::RunRange(double a, double b) {
    Layout();
    for (size_t k = 0; k < order_.size(); ++k) {
        if (finished) return;
        if (!laidOut_) return;  // a callback changed the timeline; the next update carries on
        Item& it = items[order_[k]];
        if (it.done || b + kSlack < it.start) continue;
        // Once the range covers the whole slot the tween is told to finish, so rounding can't
        // leave it just short of its end.
        const bool passed = b + kSlack >= it.end;
        if (it.tween) {
            // Only the overlap with the slot is passed on. A step from 0.9 to 1.1 gives a slot of
            // 1.0 to 1.5 just 0.1 s.
            const double from = std::max(a, it.start);
            const double to = std::min(b, it.end);
            auto keep = it.tween;  // the item list may grow while the tween runs
            keep->Advance(std::max(0.0, to - from), passed);
            // Looked up again because a callback may have grown `items` and left `it` dangling.
            if (keep->finished) items[order_[k]].done = true;
        } else {
            it.done = true;
            if (it.callback) {
                // Copied for the same reason: the function must outlive a reallocation of the list
                // it came from.
                auto fn = it.callback;
                ActingComponent acting(linkedComponent());
                fn();
            }
        }
    }
}

void SequenceCore::Render(double prev, double cur) {
    const double len = PassLength();
    if (len <= 0 || len == kEndless) {
        RunRange(prev < 0 ? -1.0 : prev, len <= 0 ? 0.0 : cur);
        return;
    }
    const int64_t passes = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    auto split = [&](double t, int64_t& pass, double& local) {
        pass = static_cast<int64_t>(std::floor(t / len));
        local = t - static_cast<double>(pass) * len;
        if (passes > 0 && pass >= passes) {
            pass = passes - 1;
            local = len;
        }
    };
    int64_t p0 = 0, p1 = 0;
    double a = -1, b = 0;
    if (prev >= 0) split(prev, p0, a);
    split(cur, p1, b);
    // A long step may cross several passes. With len 1, going from 0.8 to 2.3 runs 0.8 to 1, then
    // a full pass, then 0 to 0.3, with nested records reset in between.
    while (p0 < p1) {
        RunRange(a, len);
        if (finished) return;
        for (auto& it : items) {
            it.done = false;
            if (it.tween) it.tween->Reset();
        }
        a = -1;
        ++p0;
    }
    RunRange(a, b);
}

// ---- engine ---------------------------------------------------------------------------------

TweenEngine::TweenEngine(Runtime& rt) : rt_(rt) {
    system_ = rt_.AddSystem(Phase::Tweens, [this] { Update(); });
    tweens_.reserve(256);
}

TweenEngine::~TweenEngine() {
    // The system's lambda holds `this`, so it is removed before the members go away.
    rt_.RemoveSystem(system_);
    for (auto& t : tweens_) t->Release();
}

void TweenEngine::Add(std::shared_ptr<TweenCore> core) {
    core->createdFrame = rt_.time().frameCount;
    // Advance makes the linked component the acting one around callbacks, so records created in a
    // callback inherit its link.
    if (Component* maker = ActingComponent::Current()) core->link = maker->Life();
    tweens_.push_back(std::move(core));
}

void TweenEngine::Update() {
    Update(rt_.time().deltaTime, rt_.time().unscaledDeltaTime);
}

void TweenEngine::Update(float deltaTime, float unscaledDeltaTime) {
    const uint64_t frame = rt_.time().frameCount;
    // By index: callbacks may add records, which then run in this same pass.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        // Growth of the vector moves the shared pointers but not the records, and nothing is
        // erased during the loop, so this pointer stays valid through callbacks.
        TweenCore* t = tweens_[i].get();
        if (t->finished || t->parent) continue;
        const double dt = t->createdFrame == frame ? 0.0 : (t->unscaled ? unscaledDeltaTime : deltaTime);
        t->Advance(dt);
    }
    std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& t) {
        // Dropped without Release, because the owning sequence still needs the callbacks.
        if (t->parent) return true;
        if (!t->finished) return false;
        t->Release();
        return true;
    });
}

int TweenEngine::Kill(const TweenTarget& target) {
    int n = 0;
    for (auto& t : tweens_)
        if (!t->finished && !t->parent && t->Involves(target.key)) {
            // Only sets flags; the record stays in the list until the next Update, which makes
            // killing from inside a callback possible. A match on a nested tween kills the whole
            // sequence.
            t->Kill();
            ++n;
        }
    return n;
}

int TweenEngine::Pause(const TweenTarget& target) {
    int n = 0;
    for (auto& t : tweens_)
        if (!t->finished && !t->parent && t->Involves(target.key) && !t->paused) {
            t->paused = true;
            ++n;
        }
    return n;
}

int TweenEngine::Play(const TweenTarget& target) {
    int n = 0;
    for (auto& t : tweens_)
        if (!t->finished && !t->parent && t->Involves(target.key) && t->paused) {
            t->paused = false;
            ++n;
        }
    return n;
}

bool TweenEngine::IsTweening(const TweenTarget& target) const {
    // A record whose target has just been destroyed isn't marked finished until its next Advance,
    // so orphans are excluded here explicitly.
    for (auto& t : tweens_)
        if (!t->finished && !t->parent && !t->orphaned() && t->Involves(target.key)) return true;
    return false;
}

void TweenEngine::KillAll() {
    for (auto& t : tweens_)
        if (!t->parent) t->Kill();
}

size_t TweenEngine::ActiveCount() const {
    size_t n = 0;
    for (auto& t : tweens_)
        if (!t->finished && !t->parent) ++n;
    return n;
}

}  // namespace engine
