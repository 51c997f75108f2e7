/*
 * Plays the cleaning game step by step, choosing the finger's next move from the manager's state.
 * It waits for the landing, slides once from the grass, zigzags until `win`, then waits until the
 * win manager reports the win. `stage_` and `frame_` carry the progress between steps.
 */
#include "games/serving/clean/CleanPlayer.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "games/serving/clean/CleanManager.h"
#include "play/autoplay/Finger.h"

namespace games::clean {
using namespace engine;
using play::Finger;

play::GamePlayer::Status CleanPlayer::Step() {
    auto* m = rt_.FindObjectOfType<CleanManager>();
    if (!m || !m->_characterObject) return Status::Playing;
    if (m->win && m->winMan && m->winMan->won()) {
        if (finger_.holding()) finger_.Release();
        return Status::Won;
    }
    Transform& animal = m->_characterObject->transform();
    if (tween::IsTweening(animal)) {
        where_ = "waiting for the animal to land";
        return Status::Playing;
    }
    const Vec3 c = animal.position();
    Vec2 centre, grass;
    if (!Finger::ScreenOf(c, centre) || !Finger::ScreenOf(c + Vec3{-3.6f, -2.6f, 0}, grass))
        return Status::Playing;
    if (stage_ == 0) {
        if (finger_.Busy()) return Status::Playing;
        finger_.Drag(grass, centre, 20);
        finger_.Pause(0.3);
        where_ = "sliding onto the animal from the grass";
        stage_ = 1;
        return Status::Playing;
    }
    if (m->win) {
        where_ = "waiting for the celebration";
        if (finger_.holding()) finger_.Release();
        return Status::Playing;
    }
    // Lets the slide finish before the first hold; once the finger is holding, the zigzag moves it
    // without this wait.
    if (!finger_.holding() && finger_.Busy()) return Status::Playing;
    // A zigzag over the belly and chest: across 2 world units, up and down 1.2.
    const float t = static_cast<float>(frame_ % kStrokeFrames) / kStrokeFrames;
    // Frame 0 gives x = -1, frame 9 gives 0, frame 18 gives 1 and frame 27 gives 0 again.
    const float x = (t < 0.5f ? t * 2 : 2 - t * 2) * 2 - 1;
    // The sine repeats about every 30 frames, not 36, so successive sweeps take different lines.
    const float y = 0.6f * std::sin(static_cast<float>(frame_) * 0.21f);
    Vec2 at;
    if (Finger::ScreenOf(c + Vec3{x, y, 0}, at)) finger_.Hold(at);
    ++frame_;
    where_ = "scrubbing the animal";
    return Status::Playing;
}

}  // namespace games::clean
