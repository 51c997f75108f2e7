#pragma once
// The camera: looks along its forward axis (+z unturned) and maps world points to the screen.
//
// Coordinates (one convention everywhere):
//   screen   pixels, origin at the bottom-left corner, y up, 0..width x 0..height
//   viewport the same divided by the screen size: 0..1, (0, 0) bottom-left
//   world    x right, y up; the default camera stands at z = -10 and looks towards +z
// An orthographic camera shows `orthographicSize` world units above and below its centre and
// size * aspect to each side, with aspect = screen width / height.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};
};

class Camera : public Cloneable<Camera> {
  public:
    bool orthographic = true;
    float orthographicSize = 5;  // half the view's height in world units
    float fieldOfView = 60;      // vertical, degrees (perspective)
    float nearClip = 0.3f;
    float farClip = 1000;
    Color background{0.86f, 0.93f, 0.97f, 1};

    // The first enabled camera on an object tagged "MainCamera", else the first enabled camera.
    static Camera* main();
    static Camera* MainOf(Runtime& rt);
    // What every scene starts with: an object "Main Camera" tagged "MainCamera", ten units in
    // front of the z = 0 plane, looking at it with an orthographic view of that half-height.
    static Camera* CreateMain(Runtime& rt, float orthographicSize = 5);

    float aspect() const;    // of the current screen
    Vec2 pixelSize() const;  // of the current screen
    // x, y in 0..1 across the view; z is the distance in front of the camera along its forward axis.
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    Vec3 WorldToScreenPoint(const Vec3& world) const;  // x, y in pixels; z as above
    // The point of the z = 0 world plane under a screen pixel (z is exactly 0). For the usual
    // unturned orthographic camera that is simply the pixel's place in the view.
    Vec3 ScreenToWorldPoint(const Vec2& screen) const;
    Vec3 ViewportToWorldPoint(const Vec2& viewport) const;
    Ray ViewportPointToRay(const Vec2& viewport) const;
    Ray ScreenPointToRay(const Vec2& screen) const;
};

}  // namespace engine
