#pragma once
// Drawing a frame: the main camera's view of every sprite renderer, through the runtime's backend.
// A window draws every frame and shows it at the end of the frame; an offscreen backend draws only
// when a picture is asked for (screenshots), and without a backend nothing is drawn at all.
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderable.h"

namespace engine {

class Runtime;
class Renderable;
class Camera;

class RenderSystem {
  public:
    explicit RenderSystem(Runtime& rt);

    void SetBackend(std::unique_ptr<RenderBackend> backend, bool drawEveryFrame);
    RenderBackend& backend() { return *backend_; }
    bool drawEveryFrame() const { return everyFrame_; }
    Color background{0.86f, 0.93f, 0.97f, 1};  // when there is no camera

    // Draws this frame's picture unless it is drawn already; false when nothing can draw.
    bool DrawFrame();
    // Draws if needed and writes the picture as a PNG; false with a log line on failure.
    bool SaveScreenshot(const std::filesystem::path& file);
    // The renderers that would be drawn now, in draw order (valid until the next call).
    const std::vector<Renderable*>& DrawList() const;
    // Runs after everything is drawn (a full-screen colour pass, say), in the order added.
    using PassId = size_t;
    PassId AddPostPass(std::function<void(RenderBackend&)> pass);
    int quadsDrawn() const { return quadsDrawn_; }  // in the last drawn frame

  private:
    std::vector<std::function<void(RenderBackend&)>> postPasses_;
    // Refilled at every draw, kept so that a drawn frame does not allocate them again.
    mutable std::vector<Renderable*> found_, drawList_;
    mutable std::vector<std::pair<Renderable*, float>> keyed_;
    RenderScratch scratch_;

    Runtime& rt_;
    std::unique_ptr<RenderBackend> backend_;
    bool everyFrame_ = false;
    uint64_t drawnFrame_ = ~0ull;
    int quadsDrawn_ = 0;
};

}  // namespace engine
