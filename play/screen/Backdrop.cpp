/*
 * Works out a world size from the camera's half-height and aspect and gives it to a new sprite.
 * The size is set once, when the sprite is added.
 */
#include "play/screen/Backdrop.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace play {
using namespace engine;

namespace {
constexpr float kSpare = 1.02f;  // no seam at the edges of a view that is not quite exact
}

Vec2 BackdropSize(float cameraSize, float aspect, float artAspect) {
    // The wider shape sets the width, so the height covers too: half-height 5 at 4:3 with 16:9 art
    // gives about 18.1 x 10.2.
    const float width = 2 * cameraSize * std::max(aspect, artAspect) * kSpare;
    return {width, width / artAspect};
}

SpriteRenderer* AddBackdrop(SceneObject& object, const std::string& sprite, const Camera& camera,
                            int sortingOrder, float artAspect) {
    auto* r = object.AddComponent<SpriteRenderer>();
    r->SetSprite(sprite);
    r->size = BackdropSize(camera.orthographicSize, camera.aspect(), artAspect);
    r->sortingOrder = sortingOrder;
    return r;
}

}  // namespace play
