#pragma once
// The autoplay's one finger: taps and drags given to the scripted input, frame by frame, as a
// child's finger would make them. It knows when its last gesture has played out.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {
class Runtime;
class Transform;
}  // namespace engine

namespace play {

class Finger {
  public:
    explicit Finger(engine::Runtime& rt) : rt_(rt) {}

    // Down, then up two frames later, at one screen point.
    void Tap(engine::Vec2 screen);
    // Down at `from`, `frames` moves along the straight line, up at `to` a frame after the last.
    void Drag(engine::Vec2 from, engine::Vec2 to, int frames);
    // The back key, then a look of `look` seconds at what it did.
    void Back(double look);
    // Nothing to do until `seconds` of play time have passed (a look before the next touch).
    void Pause(double seconds);
    // Holds the finger down at `screen` from the next frame on: down the first time (a gesture),
    // a move after whenever the point moved. Called every frame with a moving target, it steers
    // (a basket under falling fruit).
    void Hold(engine::Vec2 screen);
    // Lifts a held finger where it is; true once nothing is held any more.
    bool Release();
    bool holding() const { return holding_; }
    bool Busy() const;
    int gestures() const { return gestures_; }

    // The screen pixel over a world point, through the main camera (false when there is none).
    static bool ScreenOf(const engine::Vec3& world, engine::Vec2& out);
    // A point well inside the screen, away from its edges.
    static bool OnScreen(engine::Vec2 p, float margin = 8);

  private:
    engine::Runtime& rt_;
    uint64_t freeFrom_ = 0;  // the first frame with nothing planned
    double restUntil_ = 0;
    int gestures_ = 0;
    bool holding_ = false;
    engine::Vec2 held_{-1, -1};
    uint64_t liftedAt_ = 0;
};

}  // namespace play
