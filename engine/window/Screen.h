#pragma once
// The size of the drawing surface in pixels (window, offscreen picture, or the size a headless run
// pretends to have). Screen pixels have their origin at the bottom-left corner, y up.
#include "engine/core/Math.h"

namespace engine {

class Runtime;

class Screen {
  public:
    explicit Screen(Runtime&) {}
    int width = 1280;
    int height = 720;
    void SetSize(int w, int h);

    // The current runtime's screen.
    static int Width();
    static int Height();
    static float Aspect();  // width / height
    // SDL reports top-left pixels with y down; everything in the engine uses bottom-left, y up.
    static Vec2 FromTopLeft(float x, float y, int screenHeight) {
        return {x, static_cast<float>(screenHeight) - y};
    }
    static Vec2 ToTopLeft(Vec2 p, int screenHeight) { return {p.x, static_cast<float>(screenHeight) - p.y}; }
};

}  // namespace engine
