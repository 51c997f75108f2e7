/*
 * Keeps the glide-and-snap state of one piece: SetSpot clears every latch, Step moves the piece
 * and then updates them, ShouldSnap only reads them, and Settle stops all motion until another
 * SetSpot.
 */
#include "play/glide/Glide.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace play {
using engine::Vec3;

float DistanceXY(const Vec3& a, const Vec3& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

Vec3 GlideStep(const Vec3& pos, const Vec3& target, float rate, float dt) {
    // A long frame (a stall, a debugger) would otherwise throw the piece past its spot and back.
    const float share = std::clamp(rate * dt, 0.0f, 1.0f);
    return pos + (target - pos) * share;
}

void Glide::SetSpot(const Vec3& spot) {
    spot_ = spot;
    hasSpot_ = true;
    arrived_ = false;
    leftHome_ = false;
    settled_ = false;
}

bool Glide::Step(engine::Transform& t, bool held, float dt) {
    if (settled_ || !hasSpot_) return false;
    if (!held) t.SetPosition(GlideStep(t.position(), spot_, rate, dt));
    // Read after the glide, so arrival and leaving home are judged on where the piece now stands.
    // The tests below run for a held piece too, so one carried to its spot also arrives.
    const Vec3 p = t.position();
    if (!leftHome_ && DistanceXY(p, home_) > snapDistance) leftHome_ = true;
    if (!arrived_ && DistanceXY(p, spot_) < arriveDistance) {
        arrived_ = true;
        return true;
    }
    return false;
}

bool Glide::ShouldSnap(const engine::Transform& t, bool held) const {
    return held && !settled_ && leftHome_ && DistanceXY(t.position(), home_) < snapDistance;
}

void Glide::Settle(engine::Transform& t) {
    t.SetPosition(home_);
    settled_ = true;
    hasSpot_ = false;
}

}  // namespace play
