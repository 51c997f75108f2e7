#pragma once
// A game's backdrop picture that fills the whole view on every screen shape: scaled to cover the
// camera's view with a little to spare at the edges, keeping the picture's own shape.
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Camera;
class SceneObject;
class SpriteRenderer;
}  // namespace engine

namespace play {

constexpr float kBackdropAspect = 16.0f / 9.0f;  // the shape the game backdrops are drawn in

// World size covering a view of half-height `cameraSize` at `aspect` (width / height).
engine::Vec2 BackdropSize(float cameraSize, float aspect, float artAspect = kBackdropAspect);

// A sprite on `object`, centred on it, sized by BackdropSize for the camera.
engine::SpriteRenderer* AddBackdrop(engine::SceneObject& object, const std::string& sprite,
                                    const engine::Camera& camera, int sortingOrder = -30,
                                    float artAspect = kBackdropAspect);

}  // namespace play
