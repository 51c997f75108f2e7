/*
 * Plays the stand by touch alone: Step reads the manager's state and, once the finger is idle and
 * a place is open, queues one drag from a tub to that place and then a pause. Calls made while the
 * finger is busy change nothing, so Step can run every frame until it returns Won.
 */
#include "games/serving/icecream/IceCreamPlayer.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "games/serving/icecream/CreamManager.h"
#include "games/serving/icecream/Flavor.h"
#include "games/serving/icecream/FlavorSpot.h"
#include "games/serving/icecream/IceSpot.h"
#include "play/autoplay/Finger.h"

namespace games::icecream {
using namespace engine;

play::GamePlayer::Status IceCreamPlayer::Step() {
    auto* m = rt_.FindObjectOfType<CreamManager>();
    if (!m) return Status::Playing;
    if (m->won()) return Status::Won;
    if (finger_.Busy()) return Status::Playing;
    IceSpot* place = m->currentPlace();
    if (!place || (m->flavorObject && m->flavorObject->held())) {
        where_ = "waiting for an order";
        return Status::Playing;
    }
    // A child's mistakes, on a fixed beat: every fifth try takes a tub of another flavour (it
    // vanishes at the cone), every seventh lets go halfway.
    const int attempt = scoops_++;
    // Counting from 0, tries 3, 8 and 13 take the wrong tub and tries 5, 12 and 19 stop short; try
    // 33 fits both and counts as a wrong tub.
    const bool wrongTub = attempt % 5 == 3;
    const bool short_ = !wrongTub && attempt % 7 == 5;
    FlavorSpot* tub = nullptr;
    for (auto& t : m->flavorSpot)
        if (t && (t->flavor() == place->color()) != wrongTub) {
            tub = t.Get();
            break;
        }
    if (!tub) {
        where_ = "no tub of the wanted flavour";
        return Status::Playing;
    }
    Vec3 to = place->transform().position();
    const Vec3 from = tub->transform().position();
    // From the nearest tub, 2.0 world units from the lowest place, this leaves 1.2 to go, still
    // beyond kSnapDistance.
    if (short_) to = from + (to - from) * 0.4f;
    Vec2 a, b;
    if (!play::Finger::ScreenOf(from, a) || !play::Finger::ScreenOf(to, b)) return Status::Playing;
    mistakes_ += wrongTub || short_;
    where_ = "serving scoop " + std::to_string(m->flavorCount + 1) + " of " + std::to_string(m->orderSize()) +
             " to " + m->currentCustomer();
    finger_.Drag(a, b, kDragFrames);
    finger_.Pause(kLook);
    return Status::Playing;
}

}  // namespace games::icecream
