#pragma once
// What a canvas draws: images, raw images and texts, each filling its object's rect.
// A graphic's colour multiplies its picture (alpha fades it) and is compared exactly; a graphic
// that is a raycast target takes touches (the event system's raycast finds it), one that is not
// lets them through to what lies behind.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Renderable.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class Canvas;

class Graphic : public Component {
  public:
    Color color = Color::White();
    bool raycastTarget = true;
    // A panel's or popup's backdrop: while it is hit (a raycast target, enabled, on an active
    // object) nothing drawn under it takes the touch: the drag pick ends at it and colliders of
    // the world below give no touch reactions. What is drawn above it still takes touches.
    bool blocksTouches = false;

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    // The nearest enabled canvas on this object or above; nullptr outside any canvas.
    Canvas* canvas() const;
    RectTransform* rectTransform() const;
    // The rect in local units (100 x 100 around the origin when the object has no RectTransform).
    UiRect rect() const;
    // The rect's corners in the world: bottom-left, bottom-right, top-right, top-left.
    void WorldCorners(Vec3 out[4]) const;
    // Whether the camera's ray through a screen pixel meets this graphic's rect; `hit` gets the point.
    bool HitByScreenPoint(const Camera& camera, Vec2 screen, Vec3* hit = nullptr) const;

    virtual void Draw(RenderContext& ctx) const = 0;

    // A press look laid over the colour by a button (not part of `color`, so colour tests hold).
    Color stateTint = Color::White();

  protected:
    Color DrawColor() const;
    // Quads of the rect (optionally grown or moved in local units) and a tint.
    void DrawRectQuad(RenderContext& ctx, const Sprite* sprite, UiRect r, Color c, const Vec2 uv[4]) const;
    void DrawPlaceholder(RenderContext& ctx, UiRect r, Color tint) const;
    void OnCreate() override;
};

// A drop shadow for the image or text on the same object: a second copy drawn first, tinted and
// offset by `effectDistance` UI units (x right, y up; (2, -2) drops it down-right).
class Shadow final : public Cloneable<Shadow> {
  public:
    Color effectColor{0, 0, 0, 0.5f};
    Vec2 effectDistance{2, -2};
};

class Image final : public Cloneable<Image, Graphic> {
  public:
    std::shared_ptr<Sprite> sprite;  // none: a flat quad of the colour
    bool preserveAspect = false;     // fit the picture inside the rect, centred, keeping its shape

    // Loads by resource path; a missing picture logs once and draws a soft grey box.
    void SetSprite(const std::string& resourcePath);
    void SetSprite(std::shared_ptr<Sprite> s);
    bool hasSprite() const { return sprite != nullptr; }
    const std::string& spriteName() const;
    bool missing() const { return missing_; }
    // The part of the rect the picture covers (all of it unless the aspect is kept).
    UiRect drawRect() const;
    void Draw(RenderContext& ctx) const override;

  private:
    std::string path_;
    bool missing_ = false;
};

// A UV rectangle in 0..1 picture units from the bottom-left; beyond 0..1 the texture repeats.
struct UvRect {
    float x = 0, y = 0, width = 1, height = 1;
    bool operator==(const UvRect&) const = default;
};

class RawImage final : public Cloneable<RawImage, Graphic> {
  public:
    std::shared_ptr<Sprite> texture;
    UvRect uvRect;
    void SetTexture(const std::string& resourcePath);
    bool missing() const { return missing_; }
    void Draw(RenderContext& ctx) const override;
    static constexpr int kMaxTiles = 32;  // per axis; a wider UV span is clamped to this many repeats

  private:
    bool missing_ = false;
};

// Makes an object for a UI tree: a RectTransform of `size` UI units anchored at the parent's centre.
SceneObject* CreateUiObject(Runtime& rt, const std::string& name, SceneObject* parent,
                            Vec2 size = {100, 100});

}  // namespace engine::ui
