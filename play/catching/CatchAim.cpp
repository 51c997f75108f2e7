#include "play/catching/CatchAim.h"

#include <algorithm>
#include <cmath>

namespace play::catching {
using namespace engine;

float SecondsToLine(float y, float lineY, float fallSpeed) {
    if (y <= lineY || fallSpeed <= 0) return 0;
    return (y - lineY) / fallSpeed;
}

float LeadX(float x, float goal, float follow, float seconds, float minX, float maxX) {
    // The catcher follows a held finger f as x(t) = f + (x - f) e^(-follow t); solve x(seconds) = goal.
    const float keep = std::exp(-std::max(follow, 0.0f) * std::max(seconds, 0.0f));
    float f = goal;
    if (keep < 0.999f)
        f = (goal - x * keep) / (1 - keep);
    else
        f = goal + (goal - x) * 1000;  // no time left: as far towards it as the screen allows
    return std::clamp(f, minX, maxX);
}

CatchAim AimAt(std::span<const Vec2> things, float fallSpeed, float lineY, float catcherX, float follow,
               float reach, float minX, float maxX) {
    CatchAim first, reachable;
    for (size_t i = 0; i < things.size(); ++i) {
        const Vec2 p = things[i];
        if (p.y <= lineY) continue;  // past the line: caught, or gone by
        const float t = SecondsToLine(p.y, lineY, fallSpeed);
        const float f = LeadX(catcherX, p.x, follow, t, minX, maxX);
        const float keep = std::exp(-follow * t);
        const bool canReach = std::abs(f + (catcherX - f) * keep - p.x) <= reach;
        const CatchAim aim{static_cast<int>(i), f, t};
        if (first.index < 0 || t < first.seconds) first = aim;
        if (canReach && (reachable.index < 0 || t < reachable.seconds)) reachable = aim;
    }
    return reachable.index >= 0 ? reachable : first;
}

}  // namespace play::catching
