/*
 * Turns world positions into holds of the shared finger and works out how far sideways it can
 * reach.
 */
#include "play/autoplay/CatchingPlayer.h"

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "play/autoplay/Finger.h"

namespace play {
using namespace engine;

// Without a main camera no hold is sent and the finger stays as it was.
void CatchingPlayer::HoldAt(float x, float y) {
    Vec2 at;
    if (Finger::ScreenOf({x, y, 0}, at)) finger_.Hold(at);
}

bool CatchingPlayer::Lift() {
    return finger_.Release();
}

bool CatchingPlayer::holding() const {
    return finger_.holding();
}

// A half-width of 8 around x = 0 with margin 1 gives -7 to 7; without a camera both ends are 0.
void CatchingPlayer::ScreenX(float margin, float& minX, float& maxX) {
    minX = maxX = 0;
    Camera* cam = Camera::main();
    if (!cam) return;
    const float half = cam->orthographicSize * cam->aspect();
    const float x = cam->transform().position().x;
    minX = x - half + margin;
    maxX = x + half - margin;
}

}  // namespace play
