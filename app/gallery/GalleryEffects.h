#pragma once
// The Gallery's effects corner: a masked picture, a growing line, a card turning in 3D, a
// particle burst, an animated member of the cast and the colour pass switching on and off.
namespace engine {
class Runtime;
class Camera;
}  // namespace engine

namespace app {
void BuildGalleryEffects(engine::Runtime& rt, engine::Camera* camera);
}
