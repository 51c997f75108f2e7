/*
 * While the primary pointer is held, OnFrame turns its position into a world point, tests that
 * point against the shapes on the drawing layers and passes a slightly jittered copy to the
 * current brush. PenBrush converts it to texture pixels and lets ColourBetween string dabs from
 * the previous point to this one. Dabs change only the array cur_colors; ApplyMarkedPixelChanges
 * then uploads the whole array once per segment. The component destroys itself as soon as the
 * manager reports a win.
 */
#include "games/serving/clean/Drawable.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "games/serving/clean/CleanManager.h"

namespace games::clean {
using namespace engine;

void Drawable::OnCreate() {
    drawable = this;
    current_brush = [this](Vec2 p) { PenBrush(p); };
    // A copy of its own picture, so what one game erases is not erased in the next.
    if (auto* r = object().GetComponent<SpriteRenderer>(); r && r->sprite) {
        drawable_texture = Texture::FromSprite(*r->sprite, textureSize);
        r->SetSprite(drawable_texture->sprite());
    }
    if (drawable_texture) {
        // Both arrays start out equal. Strokes write only to cur_colors, so ResetCanvas can
        // restore the full picture from the other one.
        clean_colours_array = drawable_texture->GetPixels32();
        cur_colors = clean_colours_array;
    }
}

void Drawable::OnFrame() {
    if (myManager && myManager->win) {
        runtime().Destroy(this);
        return;
    }
    const bool held = Input::PrimaryHeld();
    if (held) {
        if (!no_drawing_on_current_drag) {
            const Camera* cam = Camera::MainOf(runtime());
            const Vec3 w = cam ? cam->ScreenToWorldPoint(Input::pointerPosition()) : Vec3{0, 0, 0};
            const Vec2 p{w.x, w.y};
            Shape2D* hit = runtime().Service<PhysicsWorld>().OverlapPoint(p, Drawing_Layers);
            if (hit) {
                if (current_brush)
                    current_brush(p +
                                  Vec2{Random::Range(-kJitter, kJitter), Random::Range(-kJitter, kJitter)});
                if (myManager) myManager->isCleaning = true;
            } else {
                // Forgetting the last point makes a stroke that leaves the dirt and returns start
                // afresh, instead of erasing a straight line across the gap.
                previous_drag_position = {0, 0};
                // Only a press whose first frame misses blocks the drag. A finger that slid off
                // the dirt may come back and go on erasing.
                if (!mouse_was_previously_held_down) {
                    no_drawing_on_current_drag = true;
                    if (myManager) myManager->isCleaning = false;
                }
            }
        }
    } else {
        previous_drag_position = {0, 0};
        no_drawing_on_current_drag = false;
        if (myManager) myManager->isCleaning = false;
    }
    // Stored last, because the test for a new press above needs the value from the frame before.
    mouse_was_previously_held_down = held;
}

void Drawable::PenBrush(Vec2 world) {
    const Vec2 q = WorldToPixelCoordinates(world);
    // Zero stands for no previous point, so the first frame of a stroke only records where it
    // began and erasing starts with the second.
    if (previous_drag_position != Vec2{0, 0}) {
        ColourBetween(previous_drag_position, q, Pen_Width, Pen_Colour);
        ApplyMarkedPixelChanges();
    }
    previous_drag_position = q;
}

// The point in the eraser's local space is already unscaled: pixels per local unit is the
// picture's width over its drawn width, with no scale factor on top.
Vec2 Drawable::WorldToPixelCoordinates(Vec2 world) const {
    if (!drawable_texture) return {0, 0};
    const Vec3 local = transform().InverseTransformPoint({world.x, world.y, transform().position().z});
    const auto* r = object().GetComponent<SpriteRenderer>();
    const Vec2 drawn = r ? r->drawSize() : Vec2{1, 1};
    const float w = static_cast<float>(drawable_texture->width());
    const float h = static_cast<float>(drawable_texture->height());
    // A texture 400 pixels wide drawn 4 units wide gives 100 pixels per unit, so local x = 1 lands
    // on pixel 300. The same factor serves y, which is why the texture must keep the drawn
    // proportions.
    const float ppu = drawn.x > 0 ? w / drawn.x : 1;
    return {std::round(local.x * ppu + w / 2), std::round(local.y * ppu + h / 2)};
}

void Drawable::ColourBetween(Vec2 a, Vec2 b, int width, Color32 colour) {
    const float d = glm::length(b - a);
    // Aims at one dab per pixel, but the floor of 0.1 limits a long segment to about ten. A
    // distance of 4 gives steps of 0.25 and five dabs, both ends included.
    const float step = d > 0 ? std::max(1 / d, 0.1f) : 1.0f;
    for (float t = 0; t <= 1; t += step) MarkPixelsToColour(a + (b - a) * t, width, colour);
}

void Drawable::MarkPixelsToColour(Vec2 centre, int /*width: the dab has its own shape*/, Color32 colour) {
    const float cx = centre.x + static_cast<float>(Random::Range(-kDabJitter, kDabJitter));
    const float cy = centre.y + static_cast<float>(Random::Range(-kDabJitter, kDabJitter));
    for (int r : kRings)
        for (int a = 0; a < 360; ++a) {
            // One angle in ten is kept, so the 7 rings of 360 angles yield about 252 marks per
            // dab, some of them on the same pixel.
            if (Random::Range(0, 10) != 0) continue;
            const float ang = static_cast<float>(a);  // whole radians, as the speckle pattern wants
            MarkPixelToChange(static_cast<int>(std::sin(ang) * r + cx),
                              static_cast<int>(std::cos(ang) * r + cy), colour);
        }
}

// Pixels beyond any edge are skipped: checking the index alone would wrap a dab past the left or
// right edge onto the neighbouring row.
void Drawable::MarkPixelToChange(int x, int y, Color32 colour) {
    if (!drawable_texture) return;
    const int w = drawable_texture->width(), h = drawable_texture->height();
    if (x < 0 || x >= w || y < 0 || y >= h) return;
    // Rows lie one after another: at width 400, x = 5 and y = 2 give index 805.
    const size_t i = static_cast<size_t>(y) * w + x;
    if (i >= cur_colors.size()) return;
    cur_colors[i] = colour;
    dirty_ = true;
}

void Drawable::ApplyMarkedPixelChanges() {
    // A segment that changed no pixel costs no upload.
    if (!drawable_texture || !dirty_) return;
    drawable_texture->SetPixels32(cur_colors);
    drawable_texture->Apply();
    dirty_ = false;
}

void Drawable::ResetCanvas() {
    if (!drawable_texture) return;
    cur_colors = clean_colours_array;
    drawable_texture->SetPixels32(cur_colors);
    drawable_texture->Apply();
}

int Drawable::ErasedCount() const {
    // Counts by alpha alone, so pixels that were already transparent in the dirt picture are
    // included.
    return static_cast<int>(
        std::count_if(cur_colors.begin(), cur_colors.end(), [](Color32 c) { return c.a == 0; }));
}

}  // namespace games::clean
