#pragma once
// A canvas: the root of a UI tree, drawn by a camera over its view.
//
// A root canvas in camera mode sits in front of its camera (the main camera unless one is set),
// `planeDistance` along its view, turned like the camera and scaled so that the reference height
// (1080 UI units) fills the view's height: its width is 1080 x the screen's aspect, so UI units are
// pixels of a 1080-tall screen and a wider screen shows more at the sides. Its world scale is the
// world units per UI unit, so every UI object has a true world pose and the world point under the
// finger is where the UI object under it is.
//
// A canvas is a renderable: it sorts among sprites by sorting layer and order and draws its subtree
// in hierarchy order. A nested canvas with `overrideSorting` draws its own subtree at its own order;
// without it (or once the component is gone) its subtree draws within the parent canvas.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderable.h"

namespace engine::ui {

class Graphic;

enum class CanvasMode { Camera, World };

class Canvas final : public Cloneable<Canvas, Renderable> {
  public:
    CanvasMode renderMode = CanvasMode::Camera;
    Ref<Camera> worldCamera;  // empty: the runtime's main camera (re-bound after every scene load)
    float planeDistance = 10;
    Vec2 referenceResolution{1920, 1080};
    bool overrideSorting = false;  // nested canvases only

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    const Canvas* rootCanvas() const;
    // Whether this canvas sets its own world pose and size (a root canvas in camera mode).
    bool drivesPose() const;
    // Whether it draws itself (roots, and nested canvases that override sorting).
    bool sortsOnItsOwn() const;
    Camera* camera() const;
    // UI units of the whole canvas: (1080 x aspect, 1080) for the reference resolution's height.
    Vec2 size() const;
    // Screen pixels per UI unit.
    float scaleFactor() const;
    // World units per UI unit along the canvas (its world scale).
    float worldScale() const;
    // Puts a camera-mode root canvas in front of its camera; the UI layer calls it every frame.
    void Place();

    bool ShouldDraw() const override { return sortsOnItsOwn(); }
    float SortDistance(const Camera& camera) const override;
    void Render(RenderContext& ctx) const override;

    // The graphics this canvas draws, in draw order (subtrees of canvases that sort on their own are
    // left to them). Only enabled graphics on active objects.
    void CollectGraphics(std::vector<Graphic*>& out) const;

  protected:
    void OnCreate() override;
    void OnEnable() override { Place(); }

  private:
    mutable std::vector<Graphic*> drawList_;  // refilled at every draw, kept for its capacity
};

// Canvases that draw on their own, in draw order (back first), as the render system sorts them.
std::vector<Canvas*> SortedCanvases(Runtime& rt);
void SortedCanvases(Runtime& rt, std::vector<Canvas*>& out);  // into `out`, emptied first
// Places every root canvas and applies every rect transform under them, parents first.
void PlaceAllCanvases(Runtime& rt);

}  // namespace engine::ui
