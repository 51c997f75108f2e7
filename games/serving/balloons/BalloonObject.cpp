/*
 * Moves one held balloon after the elephant and, once Initialize has shown it, keeps its string
 * tied to the hand. OnStart stores the sideways offset shortly after the first frame, and until
 * then OnLateFrame does nothing. Following does not depend on being shown, so a hidden balloon is
 * already trailing the elephant when Initialize tints it, adds the line and plays the rise.
 */
#include "games/serving/balloons/BalloonObject.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "games/serving/balloons/Blas.h"
#include "play/catching/SideSteer.h"

namespace games::balloons {
using namespace engine;

void BalloonObject::OnCreate() {
    myImage = object().GetComponent<ui::Image>();
}

void BalloonObject::OnFirstFrame() {
    if (!myImage) myImage = object().GetComponent<ui::Image>();
    Schedule("OnStart", kStartDelay, [this] { OnStart(); });
}

void BalloonObject::OnDestroyed() {}

void BalloonObject::OnStart() {
    if (!Blas::Elephant) return;
    // With the elephant at 0 and the balloon at -2, dif is 2; once the elephant is at 4, the
    // balloon heads for 4 - 2 = 2.
    dif = Blas::Elephant->transform().position().x - transform().position().x;
    isActive = true;
}

void BalloonObject::Initialize(const Color& color) {
    if (myImage) {
        myImage->SetEnabled(true);
        myImage->color = color;
    }
    if (object().childCount() > 0)
        if (auto* child = object().GetChild(0)->GetComponent<ui::Image>()) child->SetEnabled(true);
    // A second call tints the image and plays the rise again but keeps the line it already has.
    if (!lineExits) {
        SceneObject* lineObj = runtime().CreateObject("Line");
        auto* line = lineObj->AddComponent<LineRenderer>();
        line->startWidth = kLineWidth;
        line->SetColor(lineColour);
        if (!lineMaterial.empty()) line->SetMaterial(lineMaterial);
        line->sortingOrder = kLineOrder;
        // Two points from the start: a line renderer begins with none and would draw nothing.
        line->SetPositionCount(2);
        const Vec3 p = transform().position();
        line->SetPosition(0, p);
        line->SetPosition(
            1, Blas::Elephant && Blas::Elephant->hand ? Blas::Elephant->hand->transform().position() : p);
        myLine = line;
        lineExits = true;
    }
    const float y = transform().localPosition().y;
    tween::MoveLocalY(transform(), y + kRise, kRiseTime).SetEase(Ease::OutElastic);
}

void BalloonObject::OnLateFrame() {
    if (!isActive) return;
    Blas* e = Blas::Elephant;
    if (!e) return;
    const Vec3 ep = e->transform().position();
    Vec3 p = transform().position();
    speed = glm::distance(Vec2(ep), Vec2(p)) < kNear ? kSlow : kFast;
    p.x = play::catching::SideSteer::Follow(p.x, ep.x - dif, speed, Time::deltaTime());
    transform().SetPosition(p);
    const Vec3 handAt = e->hand ? e->hand->transform().position() : ep;
    // A lean of 2 atan(d / 10) about z towards the hand.
    const float d = handAt.x - p.x;
    // Half the angle has the tangent d / 10, so a hand 1 unit to the side tilts the balloon by
    // about 11.4 degrees.
    transform().SetRotation(glm::normalize(Quat(10, 0, 0, d)));
    if (lineExits && myLine) {
        myLine->SetPosition(0, p);
        myLine->SetPosition(1, handAt);
    }
}

}  // namespace games::balloons
