#pragma once
// The full-screen colour pass: on a camera, after everything is drawn, the frame is read back,
// each pixel's brightness (0.299 r + 0.587 g + 0.114 b) looked up in the material's gradient (or
// the middle row of its texture), mixed with the original by the material's "_Value" (0 leaves the
// frame alone, 1 is the full remap; clamped to 0..1), and drawn back over the whole screen. It
// runs only for the main camera's enabled pass, and only when something draws.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/effects/Material.h"

namespace engine {

class RenderBackend;

class ColorPass : public Cloneable<ColorPass> {
  public:
    MaterialSlot imageEffect;
    void SetMaterial(const std::string& path) { imageEffect.Set(path); }
    // The remap of one colour, as the pass does it (for tests and tools).
    static Color Remap(const Material& m, Color c);
    static void Run(const Material& m, SDL_Surface& frame);

  protected:
    void OnEnable() override;
};

// Adds the one post pass of a runtime that runs the main camera's ColorPass.
class ColorPassSystem {
  public:
    explicit ColorPassSystem(Runtime& rt);
    int runs = 0;  // frames remapped so far

  private:
    Runtime& rt_;
};

}  // namespace engine
