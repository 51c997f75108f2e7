#pragma once
// The dirt eraser, on the sprite that carries the dirt: under a finger that pressed on the dirt it
// writes transparent, speckled dabs along the finger's path into the dirt's own texture, and tells
// the manager whether the child is scrubbing. A press that began off the dirt erases nothing until
// the finger is lifted.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/effects/Texture.h"
#include "engine/render/Sprite.h"

namespace games::clean {

class CleanManager;

class Drawable final : public engine::Cloneable<Drawable> {
  public:
    static inline const engine::Color32 Pen_Colour{255, 255, 255, 0};
    static inline int Pen_Width = 20;
    static inline engine::Ref<Drawable> drawable;  // the eraser of the current scene
    static constexpr float kJitter = 0.1f;         // world units a stroke point wanders
    static constexpr int kDabJitter = 10;          // pixels a dab's centre wanders
    static constexpr int kRings[] = {1, 4, 7, 10, 13, 16, 19};

    std::function<void(engine::Vec2)> current_brush;
    uint32_t Drawing_Layers = 0;
    engine::Ref<CleanManager> myManager;
    SDL_Point textureSize{400, 520};  // the dirt's writable copy, in the drawn shape's proportions
    // The texture whose pixels are erased: a readable, writable copy of the dirt picture that this
    // object's sprite renderer shows from its creation on.
    std::shared_ptr<engine::Texture> drawable_texture;

    void PenBrush(engine::Vec2 world);
    void ColourBetween(engine::Vec2 a, engine::Vec2 b, int width, engine::Color32 colour);
    void MarkPixelsToColour(engine::Vec2 centre, int width, engine::Color32 colour);
    void MarkPixelToChange(int x, int y, engine::Color32 colour);
    void ApplyMarkedPixelChanges();
    engine::Vec2 WorldToPixelCoordinates(engine::Vec2 world) const;
    void ResetCanvas();

    // Read-only views for tests.
    const std::vector<engine::Color32>& pixels() const { return cur_colors; }
    int ErasedCount() const;

  protected:
    void OnCreate() override;
    void OnFrame() override;

  private:
    std::vector<engine::Color32> clean_colours_array;
    std::vector<engine::Color32> cur_colors;
    engine::Vec2 previous_drag_position{0, 0};
    bool mouse_was_previously_held_down = false;
    bool no_drawing_on_current_drag = false;
    bool dirty_ = false;
};

}  // namespace games::clean
