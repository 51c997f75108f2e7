#include "play/sorting/DropIn.h"

#include "engine/core/Transform.h"

namespace play::sorting {
using namespace engine;

float DropInLength(int pieces, const DropInTiming& timing) {
    if (pieces <= 0) return 0;
    return timing.delay + static_cast<float>(pieces - 1) * timing.stagger + timing.duration;
}

float DropIn(std::span<SortPiece* const> pieces, const DropInTiming& timing) {
    int k = 0;
    for (SortPiece* p : pieces) {
        if (!p) continue;
        p->Fall(p->home.y, timing.duration, timing.delay + static_cast<float>(k++) * timing.stagger,
                timing.ease);
    }
    return DropInLength(k, timing);
}

void Sparkle(ParticleSystem* stars, const Vec3& pos) {
    if (!stars) return;
    stars->transform().SetPosition(pos);
    // Play() on a playing system does nothing: a second placement soon after the first would
    // show no sparkle of its own.
    stars->Stop();
    stars->Play();
}

}  // namespace play::sorting
