/*
 * Plans touches as scripted input events on future frames. Each gesture starts on the next frame
 * or on freeFrom_, whichever is later, then moves freeFrom_ past its own end, so gestures queue up
 * without overlapping. Hold is the exception: it leaves freeFrom_ alone and keeps the finger down
 * until Release.
 */
#include "play/autoplay/Finger.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/Runtime.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/window/Screen.h"

namespace play {
using namespace engine;

namespace {
constexpr float kStill = 0.5f;  // pixels: a held finger this close has not moved
}

// Called on frame 10 with nothing planned, it goes down on 11 and up on 13, and the next gesture
// can start on 15.
void Finger::Tap(Vec2 screen) {
    auto& in = rt_.Service<InputSystem>().Scripted();
    const uint64_t f = std::max(rt_.time().frameCount + 1, freeFrom_);
    in.At(f, {InputKind::Down, 0, screen});
    in.At(f + 2, {InputKind::Up, 0, screen});
    freeFrom_ = f + 4;
    ++gestures_;
}

void Finger::Drag(Vec2 from, Vec2 to, int frames) {
    auto& in = rt_.Service<InputSystem>().Scripted();
    // At least one move is needed, since the count is also the divisor below.
    frames = std::max(frames, 1);
    const uint64_t f = std::max(rt_.time().frameCount + 1, freeFrom_);
    in.At(f, {InputKind::Down, 0, from});
    for (int k = 1; k <= frames; ++k) {
        const float t = static_cast<float>(k) / frames;
        in.At(f + k, {InputKind::Move, 0, from + (to - from) * t});
    }
    in.At(f + frames + 1, {InputKind::Up, 0, to});
    // With 24 moves the finger lifts on f + 25, and one more frame stays empty before the next
    // gesture.
    freeFrom_ = f + frames + 3;
    ++gestures_;
}

void Finger::Back(double look) {
    auto& in = rt_.Service<InputSystem>().Scripted();
    const uint64_t f = std::max(rt_.time().frameCount + 1, freeFrom_);
    in.At(f, {InputKind::Back, 0, {0, 0}});
    freeFrom_ = f + 2;
    ++gestures_;
    Pause(look);
}

void Finger::Hold(Vec2 screen) {
    auto& in = rt_.Service<InputSystem>().Scripted();
    const uint64_t f = std::max(rt_.time().frameCount + 1, freeFrom_);
    if (!holding_) {
        in.At(f, {InputKind::Down, 0, screen});
        holding_ = true;
        ++gestures_;
    } else if (glm::distance(screen, held_) > kStill) {
        in.At(f, {InputKind::Move, 0, screen});
    }
    held_ = screen;
}

// Meant to be called again until true: the lift is only planned here, so a release on frame 50
// goes up on 51 and reports true from 52.
bool Finger::Release() {
    if (holding_) {
        auto& in = rt_.Service<InputSystem>().Scripted();
        liftedAt_ = std::max(rt_.time().frameCount + 1, freeFrom_);
        in.At(liftedAt_, {InputKind::Up, 0, held_});
        freeFrom_ = liftedAt_ + 2;
        holding_ = false;
    }
    return rt_.time().frameCount > liftedAt_;
}

void Finger::Pause(double seconds) {
    // The longer rest wins, so a short pause can't cut an earlier one. It counts from now, not
    // from the end of the planned gesture.
    restUntil_ = std::max(restUntil_, rt_.time().time + seconds);
}

bool Finger::Busy() const {
    return holding_ || rt_.time().frameCount < freeFrom_ || rt_.time().time < restUntil_;
}

bool Finger::ScreenOf(const Vec3& world, Vec2& out) {
    Camera* cam = Camera::main();
    if (!cam) return false;
    const Vec3 s = cam->WorldToScreenPoint(world);
    // Depth is dropped, and a point outside the view still returns true; OnScreen is the test for
    // that.
    out = {s.x, s.y};
    return true;
}

bool Finger::OnScreen(Vec2 p, float margin) {
    return p.x >= margin && p.y >= margin && p.x <= Screen::Width() - margin &&
           p.y <= Screen::Height() - margin;
}

}  // namespace play
