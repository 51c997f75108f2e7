/*
 * Turns the manager's counts into one crate-to-basket drag at a time on the shared finger. Each
 * step first waits until the last drag and its pause are over, the crates are open and no fruit is
 * in hand. No result of a drag is stored: a fruit that fell short leaves its count unchanged, so
 * that kind is simply chosen again.
 */
#include "games/serving/delivery/DeliveryPlayer.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "games/serving/delivery/DeliverManager.h"
#include "games/serving/delivery/FruitGrabbed.h"
#include "play/autoplay/Finger.h"

namespace games::delivery {
using namespace engine;

play::GamePlayer::Status DeliveryPlayer::Step() {
    auto* m = rt_.FindObjectOfType<DeliverManager>();
    if (!m) return Status::Playing;
    if (m->won()) return Status::Won;
    if (finger_.Busy()) return Status::Playing;
    auto* fruit = rt_.FindObjectOfType<FruitGrabbed>(true);
    // A fruit flying back is active but no longer carried, so it does not hold up the next drag.
    if (!m->cratesOpen() || !fruit || !fruit->target || (fruit->object().activeSelf() && fruit->carried())) {
        where_ = "waiting for an order";
        return Status::Playing;
    }
    int wanted = -1, done = -1;
    for (int k = 0; k < DeliverManager::kKinds; ++k) {
        if (m->countOf(k) > 0 && wanted < 0) wanted = k;
        if (m->countOf(k) == 0 && done < 0) done = k;
    }
    if (wanted < 0) return Status::Playing;
    // A child's mistakes, on a fixed beat: every sixth try brings a kind already done (it flies
    // back), every fourth lets a wanted fruit go short of the basket.
    const int attempt = tries_++;
    // Attempts count from 0: numbers 2, 6 and 10 fall short, 5 and 11 bring a done kind. With no
    // kind done yet, attempt 5 is an ordinary delivery.
    const bool finished = done >= 0 && attempt % 6 == 5;
    const bool short_ = !finished && attempt % 4 == 2;
    const int kind = finished ? done : wanted;
    if (kind >= static_cast<int>(m->containers.size()) || !m->containers[kind]) return Status::Playing;
    const Vec3 from = m->containers[kind]->transform().position();
    Vec3 to = fruit->target->transform().position();
    if (short_) to = from + (to - from) * 0.4f;
    Vec2 a, b;
    if (!play::Finger::ScreenOf(from, a) || !play::Finger::ScreenOf(to, b)) return Status::Playing;
    mistakes_ += finished || short_;
    where_ = "bringing " +
             (kind < static_cast<int>(m->kinds().size()) ? m->kinds()[kind] : std::string("a fruit")) +
             " to customer " + std::to_string(m->turn() + 1);
    finger_.Drag(a, b, kDragFrames);
    finger_.Pause(kLook);
    return Status::Playing;
}

}  // namespace games::delivery
