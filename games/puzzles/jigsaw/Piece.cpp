/*
 * Carries one piece through its states: assembled, flying out, loose, held and placed. The first
 * frame records home, scale and shadow height, the values that later steps return to. The flight
 * begun in OnStart sets active when it ends, and until then OnFrame does nothing. From there a
 * free piece drifts towards mySpot, while a held one is measured against home on each frame.
 * Snapping clears active, which ends both, and reports to the manager.
 */
#include "games/puzzles/jigsaw/Piece.h"

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/effects/SpriteMask.h"
#include "engine/tween/Tween.h"
#include "games/puzzles/jigsaw/PuzzleManager.h"

namespace games::jigsaw {
using namespace engine;

void Piece::OnFirstFrame() {
    finalPos = transform().position();
    initialScale = transform().localScale().x;
    if (shadow) shadowInitialPos = shadow->transform().localPosition().y;
}

Vec3 Piece::currentPosition() const {
    return transform().position();
}

void Piece::SetImage(std::shared_ptr<Sprite> sprite) {
    if (!myImage) return;
    picture_ = sprite;
    myImage->SetSprite(std::move(sprite));
    // The picture and its mask never move apart, so the cut is made once and kept: a masked sprite
    // left on would cut the picture again on every frame the piece moves.
    if (auto* masked = myImage->object().GetComponent<MaskedSprite>(); masked && masked->enabled()) {
        masked->Refresh();
        std::shared_ptr<Sprite> cut = myImage->sprite;
        masked->SetEnabled(false);
        myImage->SetSprite(std::move(cut));
    }
}

void Piece::OnStart() {
    tween::Move(transform(), mySpot, kFlightTime).OnComplete([this] { active = true; });
}

void Piece::OnFrame() {
    if (!active) return;
    if (!grabbed) {
        const Vec3 p = transform().position();
        // Covers a share of the remaining way, so the glide slows as it nears: at 1/60 s a frame
        // takes 5/60 of it, or 0.1 of 1.2 units.
        transform().SetPosition(p + (mySpot - p) * kDriftRate * Time::deltaTime());
        return;
    }
    if (glm::distance(transform().position(), finalPos) < kSnapDistance) Snap();
}

void Piece::Snap() {
    // The lift may still be running; it must not undo the settle.
    tween::Kill(transform());
    if (shadow) {
        tween::Kill(shadow->transform());
        tween::MoveLocalY(shadow->transform(), shadowInitialPos, kLiftTime);
    }
    tween::Scale(transform(), initialScale, kLiftTime);
    transform().SetPosition(finalPos);
    active = false;
    placed_ = true;
    if (myManager) {
        auto& list = myManager->myPieces;
        // The list must shrink before the manager is asked, because an empty list is what it takes
        // for a win.
        std::erase_if(list, [this](const Ref<Piece>& p) { return p.Get() == this; });
        myManager->CheckIfIWin();
    }
}

void Piece::OnGrabb() {
    if (!grabbed) {
        tween::Scale(transform(), initialScale + kLift, kLiftTime);
        if (shadow) {
            auto& st = shadow->transform();
            // The drop is relative, so it is made only on the first grab; the way back uses the
            // recorded height.
            tween::MoveLocalY(st, st.localPosition().y - kShadowDrop, kLiftTime);
        }
    }
    object().SetAsLastSibling();
    grabbed = true;
}

void Piece::OnRelease() {
    tween::Scale(transform(), initialScale, kLiftTime);
    if (shadow) tween::MoveLocalY(shadow->transform(), shadowInitialPos, kLiftTime);
    grabbed = false;
}

}  // namespace games::jigsaw
