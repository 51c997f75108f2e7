#pragma once
// Where a touch target lies on the screen now, for a game's registry entry: a 2D shape (through
// the main camera) or a UI rectangle, as the box of screen pixels around it.
#include <string>

#include "play/registry/GameRegistry.h"

namespace engine {
class SceneObject;
class Shape2D;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace play {

// The UI rectangle when the object has one, else its first 2D shape; an empty target named after
// the object when it has neither or there is no main camera.
TouchTarget TouchTargetOf(const engine::SceneObject& object);
TouchTarget TouchTargetOf(const engine::Shape2D& shape, const std::string& name);
TouchTarget TouchTargetOf(const engine::ui::RectTransform& rect, const std::string& name);

// Screen pixels in UI units of the 1920 x 1080 reference canvas (its height fills the screen).
float UiUnits(float pixels);

}  // namespace play
