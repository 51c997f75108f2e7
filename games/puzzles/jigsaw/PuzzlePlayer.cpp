/*
 * Makes at most one move per Step. A step returns early until the pieces have scattered and the
 * finger is free; then it takes the settled loose piece with the fewest tries and queues a drag
 * from where it lies to its home. The result is not checked: a piece that stayed loose comes up
 * again, behind those tried less.
 */
#include "games/puzzles/jigsaw/PuzzlePlayer.h"

#include "engine/core/Runtime.h"
#include "engine/tween/Tween.h"
#include "games/puzzles/jigsaw/Piece.h"
#include "games/puzzles/jigsaw/PuzzleManager.h"
#include "play/autoplay/Finger.h"
#include "play/win/WinManager.h"

namespace games::jigsaw {
using namespace engine;
using play::Finger;

play::GamePlayer::Status PuzzlePlayer::Step() {
    auto* manager = rt_.FindObjectOfType<PuzzleManager>();
    if (!manager) return Status::Playing;
    if (manager->winMan && manager->winMan->won()) return Status::Won;
    if (!manager->scattered()) {
        where_ = "waiting for the pieces to scatter";
        return Status::Playing;
    }
    if (finger_.Busy()) return Status::Playing;

    // The piece tried least so far (a piece under another is reached once the top one is home).
    Piece* next = nullptr;
    int left = 0;
    for (const auto& ref : manager->allPieces()) {
        Piece* p = ref.Get();
        if (!p || p->placed()) continue;
        // Counted before the settling check, so that left tells pieces still in motion from a
        // board with none loose.
        ++left;
        if (!p->active || tween::IsTweening(p->transform())) continue;
        // On equal counts the earlier piece stays chosen: with tries 1, 0, 0 the second is taken.
        if (!next || tries_[p] < tries_[next]) next = p;
    }
    if (!next) {
        where_ = left ? "waiting for the pieces to settle" : "waiting for the finished picture";
        return Status::Playing;
    }
    Vec2 from, to;
    if (!Finger::ScreenOf(next->currentPosition(), from) || !Finger::ScreenOf(next->homePosition(), to))
        return Status::Playing;
    ++tries_[next];
    finger_.Drag(from, to, kCarryFrames);
    finger_.Pause(kCarryFrames / 60.0 + kLook);
    where_ = "carrying piece " + next->object().name + " home (" + std::to_string(left) + " left)";
    return Status::Playing;
}

}  // namespace games::jigsaw
