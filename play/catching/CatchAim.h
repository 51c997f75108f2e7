#pragma once
// Where a player's finger goes to catch falling things: under the thing that reaches the catch line
// first and can still be reached, led far enough that the trailing catcher arrives in time.
#include <span>

#include "engine/core/Math.h"

namespace play::catching {

struct CatchAim {
    int index = -1;     // into the things given; -1 when none is above the line
    float fingerX = 0;  // where to hold the finger now
    float seconds = 0;  // until the chosen thing reaches the line
};

// Seconds until a thing at height y, falling at `fallSpeed`, reaches `lineY` (0 once below it).
float SecondsToLine(float y, float lineY, float fallSpeed);

// The finger x that brings a catcher at `x`, closing `follow` of its gap a second, to `goal` after
// `seconds`; held within [minX, maxX] (the screen), so a late goal is chased as far as it can be.
float LeadX(float x, float goal, float follow, float seconds, float minX, float maxX);

// Of `things` (world points, all falling at `fallSpeed`), the first to reach `lineY` that the
// catcher at `catcherX` can reach with a finger in [minX, maxX]; the first to arrive when none can.
// A thing within `reach` of the catcher's x at the line counts as reached.
CatchAim AimAt(std::span<const engine::Vec2> things, float fallSpeed, float lineY, float catcherX,
               float follow, float reach, float minX, float maxX);

}  // namespace play::catching
