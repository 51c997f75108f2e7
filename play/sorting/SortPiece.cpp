/*
 * Turns the repeated calls of a held piece into one pick-up, a hold per call and a let-go, and
 * moves the piece, its picture and its shadow. The grabbed flag tells the first held call from the
 * later ones.
 */
#include "play/sorting/SortPiece.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace play::sorting {
using namespace engine;

void SortPiece::OnGrabb() {
    if (!grabbed) {
        KillFall();
        OnPickUp();
    }
    grabbed = true;
    OnHeld();
}

void SortPiece::OnRelease() {
    grabbed = false;
    // The flag is cleared even for an inactive piece, so its next grab counts as a pick-up again.
    if (active) OnLetGo();
}

Tween SortPiece::Fall(float toY, float duration, float delay, Ease ease) {
    fall_.Kill();
    fall_ = tween::MoveY(transform(), toY, duration).SetEase(ease).SetDelay(delay);
    return fall_;
}

void SortPiece::RecordPictureRest() {
    if (picture) pictureRestY_ = picture->transform().localPosition().y;
}

void SortPiece::MovePicture(float by, float scale, float duration) {
    if (!picture) return;
    Transform& t = picture->transform();
    // A lift still running would otherwise write the same height and scale as the new one.
    tween::Kill(t);
    tween::MoveLocalY(t, pictureRestY_ + by, duration);
    tween::Scale(t, scale, duration);
}

void SortPiece::DriftHome(float dt) {
    const Vec3 p = transform().position();
    // At 1/60 s this covers 1/12 of the remaining way; the cap lands a frame of 0.2 s or more on
    // home, not past it.
    transform().SetPosition(p + (home - p) * std::min(1.0f, kDriftRate * dt));
}

bool SortPiece::Within(const Vec3& target, float distance) const {
    const Vec3 p = transform().position();
    return glm::distance(Vec2(p.x, p.y), Vec2(target.x, target.y)) < distance;
}

void SortPiece::StepShadow(float target, float step) {
    if (shadowY < target)
        shadowY = std::min(target, shadowY + step);
    else
        shadowY = std::max(target, shadowY - step);
    ShowShadow();
}

void SortPiece::ShowShadow() {
    if (shadow) shadow->effectDistance = {0, shadowY};
}

}  // namespace play::sorting
