#pragma once
// The sorting games' entrance: pieces raised above their rest and dropped one after another with
// a bounce, and the sparkle that marks a placement.
#include <span>

#include "engine/core/Math.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/tween/Ease.h"
#include "play/sorting/SortPiece.h"

namespace play::sorting {

struct DropInTiming {
    float delay = 0;        // before the first fall starts
    float stagger = 0.15f;  // between one fall's start and the next
    float duration = 1.0f;  // of each fall
    engine::Ease ease = engine::Ease::OutBounce;
};

// Seconds from the start of the drop-in to its last fall's end (0 for no pieces).
float DropInLength(int pieces, const DropInTiming& timing);
// Drops every piece from where it stands to its home's height, piece k starting at
// delay + k x stagger. Returns DropInLength.
float DropIn(std::span<SortPiece* const> pieces, const DropInTiming& timing);

// Moves the sparkle to `pos` and starts it again, also while it is still playing the last one.
void Sparkle(engine::ParticleSystem* stars, const engine::Vec3& pos);

}  // namespace play::sorting
