/*
 * Makes up random touch input from a seed and watches the run it drives for trouble. PlanUntil
 * picks gestures and Plan writes their events through Tap, Drag and LongPress; each returns the
 * frames it used, which moves next_ on so that one gesture starts after the last has ended. All
 * draws come from the one rng_, so adding or reordering a draw changes everything planned after
 * it. StormWatch stands apart: it is given the state of each frame and keeps the first failure it
 * finds.
 */
#include "app/storm/InputStorm.h"

#include <fmt/format.h>

#include <algorithm>

namespace app {
using namespace engine;

const char* GestureName(Gesture g) {
    switch (g) {
        case Gesture::Tap:
            return "taps";
        case Gesture::Burst:
            return "bursts";
        case Gesture::Drag:
            return "drags";
        case Gesture::Fingers:
            return "many-finger touches";
        case Gesture::LongPress:
            return "long presses";
        case Gesture::Back:
            return "back keys";
        case Gesture::Count:
            break;
    }
    return "?";
}

StormPlanner::StormPlanner(uint64_t seed, Vec2 screen) : rng_(seed), screen_(screen) {}

int StormPlanner::gestures() const {
    int n = 0;
    for (int c : counts_) n += c;
    return n;
}

// Both ends are included: Frames(0, 1) is an even coin toss and Frames(0, 2) == 0 holds one time
// in three.
int StormPlanner::Frames(int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(rng_);
}

Vec2 StormPlanner::Point() {
    std::uniform_real_distribution<float> u(0.f, 1.f);
    // Buttons sit along the edges and in the corners: a good share of touches go there.
    if (u(rng_) < 0.3f) {
        // Squeezes one coordinate into the outer 12% of the screen and leaves the other free. On a
        // screen 1280 wide, a draw of 0.5 for the right edge gives 1 - 0.06 = 0.94, which is about
        // pixel 1202.
        const float band = 0.12f;
        float x = u(rng_), y = u(rng_);
        switch (Frames(0, 3)) {
            case 0:
                x *= band;
                break;
            case 1:
                x = 1 - x * band;
                break;
            case 2:
                y *= band;
                break;
            default:
                y = 1 - y * band;
                break;
        }
        return {x * (screen_.x - 1), y * (screen_.y - 1)};
    }
    return {u(rng_) * (screen_.x - 1), u(rng_) * (screen_.y - 1)};
}

Gesture StormPlanner::Pick() {
    // Weights: taps, bursts, drags, fingers, long presses, back keys.
    static constexpr int kWeights[] = {35, 10, 22, 14, 10, 3};
    // The weights need not add up to 100. They sum to 94, so a tap comes up 35 times in 94, about
    // 37%.
    std::discrete_distribution<int> d(std::begin(kWeights), std::end(kWeights));
    // The drawn index is cast straight to the enum, so the weights must stay in the order of
    // Gesture's values.
    return static_cast<Gesture>(d(rng_));
}

// Returns the offset of the first free frame. With a hold of 5 at frame 100, the finger goes down
// at 100 and up at 105, and 6 is returned, so the next tap can start at 106.
int StormPlanner::Tap(uint64_t at, int finger, Vec2 p, std::vector<TimedInput>& out) {
    const int hold = Frames(1, 8);
    out.push_back({at, {InputKind::Down, finger, p}});
    out.push_back({at + hold, {InputKind::Up, finger, p}});
    return hold + 1;
}

// The last move lands exactly on `to` and the finger lifts one frame later. With 4 frames: down at
// 0, moves at 1 to 4 in quarter steps, up at 5, and 6 is returned.
int StormPlanner::Drag(uint64_t at, int finger, Vec2 from, Vec2 to, int frames,
                       std::vector<TimedInput>& out) {
    out.push_back({at, {InputKind::Down, finger, from}});
    for (int k = 1; k <= frames; ++k)
        out.push_back(
            {at + k, {InputKind::Move, finger, from + (to - from) * (static_cast<float>(k) / frames)}});
    out.push_back({at + frames + 1, {InputKind::Up, finger, to}});
    return frames + 2;
}

int StormPlanner::LongPress(uint64_t at, Vec2 p, std::vector<TimedInput>& out) {
    const int hold = Frames(40, 150);
    out.push_back({at, {InputKind::Down, 0, p}});
    std::uniform_real_distribution<float> wobble(-3.f, 3.f);
    for (int k = 10; k < hold; k += 10) {
        // Each wobble is taken from p, not from the last position, so the finger stays within 3
        // pixels of the start on each axis however long the hold. The clamp keeps presses at the
        // edge on the screen.
        const Vec2 q{std::clamp(p.x + wobble(rng_), 0.f, screen_.x - 1),
                     std::clamp(p.y + wobble(rng_), 0.f, screen_.y - 1)};
        out.push_back({at + k, {InputKind::Move, 0, q}});
    }
    out.push_back({at + hold, {InputKind::Up, 0, p}});
    return hold + 1;
}

int StormPlanner::Plan(Gesture g, uint64_t at, std::vector<TimedInput>& out) {
    switch (g) {
        case Gesture::Tap:
            return Tap(at, 0, Point(), out);
        case Gesture::Burst: {
            const Vec2 p = Point();
            int len = 0;
            // Each tap starts at the length so far, so one finger never goes down again before it
            // is up.
            for (int n = Frames(3, 8); n > 0; --n) len += Tap(at + len, 0, p, out) + Frames(0, 3);
            return len;
        }
        case Gesture::Drag: {
            // Flicks are short and quick, slow drags long.
            const int frames = Frames(0, 1) ? Frames(3, 6) : Frames(10, 45);
            return Drag(at, 0, Point(), Point(), frames, out);
        }
        case Gesture::Fingers: {
            int len = 0;
            // The fingers start within five frames of each other, so their touches can overlap.
            // Events are appended finger by finger, so `out` is not sorted by frame here.
            for (int f = 0, n = Frames(2, kMaxFingers); f < n; ++f) {
                const uint64_t start = at + Frames(0, 4);
                const int used = Frames(0, 1) ? Tap(start, f, Point(), out)
                                              : Drag(start, f, Point(), Point(), Frames(4, 30), out);
                // The gesture lasts until its last finger is done: one that starts 3 frames in and
                // uses 9 makes it at least 12 long.
                len = std::max(len, static_cast<int>(start - at) + used);
            }
            return len;
        }
        case Gesture::LongPress:
            return LongPress(at, Point(), out);
        case Gesture::Back: {
            out.push_back({at, {InputKind::Back, 0, {0, 0}}});
            // Often twice, as a child who keeps pressing does.
            if (Frames(0, 2) == 0) {
                const int again = Frames(2, 20);
                out.push_back({at + again, {InputKind::Back, 0, {0, 0}}});
                return again + 1;
            }
            return 1;
        }
        case Gesture::Count:
            break;
    }
    return 1;
}

void StormPlanner::PlanUntil(uint64_t horizon, uint64_t end, std::vector<TimedInput>& out) {
    // The longest gesture: a burst of eight slow taps or a long press.
    constexpr uint64_t kLongest = 160;
    // next_ persists between calls, so each call goes on where the last one stopped. A gesture
    // begun by the horizon is written whole and may run past it, but not past `end`.
    while (next_ <= horizon && next_ < end) {
        // The worst cases fit: eight taps of 9 frames with pauses of 3 make 96, and a long press
        // makes 151.
        if (next_ + kLongest >= end) {
            // Near the end only taps, which are short; then nothing.
            if (next_ + 10 >= end) {
                // A tap lifts at most 8 frames after it starts, so one planned before this point
                // is up before `end`. Moving next_ to `end` also makes later calls plan nothing.
                next_ = end;
                return;
            }
            next_ += Tap(next_, 0, Point(), out) + Frames(0, 3);
            ++counts_[static_cast<int>(Gesture::Tap)];
            continue;
        }
        const Gesture g = Pick();
        const int len = Plan(g, next_, out);
        ++counts_[static_cast<int>(g)];
        // A pause between gestures, mostly short.
        next_ += len + (Frames(0, 5) == 0 ? Frames(10, 30) : Frames(0, 3));
    }
}

// Call once a frame with the running total of log lines. Returns false from the first failure on,
// and that first message is kept.
bool StormWatch::Frame(double time, const std::string& scene, size_t objects, uint64_t logLinesSoFar) {
    if (!failure_.empty()) return false;
    if (!started_) {
        started_ = true;
        // Lines logged before the first call are not counted against the storm.
        lines_ = linesAtStart_ = logLinesSoFar;
    }
    if (scene != scene_) {
        scene_ = scene;
        sceneSince_ = time;
        // Each visit to a scene measures its own baseline, while the peak is kept over the whole
        // run.
        baseline_ = 0;
        if (scenes_.empty() || scenes_.back() != scene) scenes_.push_back(scene);
    }
    if (objects > peak_) {
        peak_ = objects;
        peakScene_ = scene;
    }
    if (time - sceneSince_ <= kBaselineSeconds) {
        // The baseline is the highest count seen during the scene's first seconds, so objects
        // still being built do not look like growth. The slack gives scenes with few objects some
        // room.
        baseline_ = std::max(baseline_, objects);
    } else if (objects > baseline_ * kGrowthFactor + kGrowthSlack) {
        failure_ = fmt::format("{} objects in {} after {:.1f} s there (it started with {})", objects, scene,
                               time - sceneSince_, baseline_);
        return false;
    }

    const long second = static_cast<long>(time);
    // Lines are counted per whole second of `time`: 12.9 still belongs to second 12, and 13.0
    // starts again from zero.
    if (second != second_) {
        second_ = second;
        secondLines_ = 0;
    }
    // The totals are unsigned, so a lower total than before would wrap to a huge number if
    // subtracted; it counts as no new lines.
    const int fresh = logLinesSoFar > lines_ ? static_cast<int>(logLinesSoFar - lines_) : 0;
    lines_ = std::max(lines_, logLinesSoFar);
    secondLines_ += fresh;
    busiest_ = std::max(busiest_, secondLines_);
    if (secondLines_ > kLinesPerSecond) {
        failure_ = fmt::format("the log flooded: {} lines in second {} in {}", secondLines_, second, scene);
        return false;
    }
    return true;
}

}  // namespace app
