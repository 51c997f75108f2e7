#pragma once
// The motion placement games share: a piece that glides to its scatter spot, becomes takeable once
// there, glides back to it whenever it is let go, and snaps home while carried close enough.
//
// `Glide` is plain state kept by each game's piece component: the piece decides what a snap means
// (sounds, parents, the manager's count) and when it may be taken; `Glide` keeps the rules that are
// easy to get wrong the same everywhere:
//   - the glide never overshoots, however long a frame is;
//   - "arrived" is latched once the piece came within `arriveDistance` of its spot;
//   - a piece near home snaps only once it has been farther than `snapDistance` from home since the
//     spot was set, so a finger resting on a piece that is still at home (the drag controller picks
//     again on every held frame) cannot place it without moving it.
#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace play {

// Distance in the screen's plane: placement rules ignore depth.
float DistanceXY(const engine::Vec3& a, const engine::Vec3& b);

// One glide step: `pos` moves by `rate` x `dt` of the way to `target` (at most the whole way).
engine::Vec3 GlideStep(const engine::Vec3& pos, const engine::Vec3& target, float rate, float dt);

class Glide {
  public:
    float rate = 5;            // share of the way per second
    float arriveDistance = 1;  // world units to the spot that count as there
    float snapDistance = 1;    // world units to home that snap a carried piece

    void SetHome(const engine::Vec3& home) { home_ = home; }
    const engine::Vec3& home() const { return home_; }
    // A new scatter spot: the piece must reach it (and leave home) again.
    void SetSpot(const engine::Vec3& spot);
    void ClearSpot() { hasSpot_ = false; }
    bool hasSpot() const { return hasSpot_; }
    const engine::Vec3& spot() const { return spot_; }

    // The per-frame step: glides toward the spot unless held, then notes arrival and leaving home.
    // Returns true on the frame the piece first arrives.
    bool Step(engine::Transform& t, bool held, float dt);
    bool arrived() const { return arrived_; }
    bool leftHome() const { return leftHome_; }
    // Carried near home after having left it: the game snaps it now.
    bool ShouldSnap(const engine::Transform& t, bool held) const;
    // Puts the piece home for good: no more gliding.
    void Settle(engine::Transform& t);
    bool settled() const { return settled_; }

  private:
    engine::Vec3 home_{0, 0, 0};
    engine::Vec3 spot_{0, 0, 0};
    bool hasSpot_ = false;
    bool arrived_ = false;
    bool leftHome_ = false;
    bool settled_ = false;
};

}  // namespace play
