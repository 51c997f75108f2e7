/*
 * Turns the scene into one picture per frame: it collects and sorts what can be drawn, lets each
 * renderable draw through the backend, then runs the post passes. The Render phase draws and the
 * EndOfFrame phase shows the result, but only for a backend that draws every frame; otherwise a
 * screenshot triggers the drawing. Both ways go through DrawFrame, which remembers the frame
 * number so that a frame is drawn once.
 */
#include "engine/render/RenderSystem.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/window/Screen.h"

namespace engine {
namespace {}  // namespace

RenderSystem::RenderSystem(Runtime& rt) : rt_(rt), backend_(std::make_unique<NullRenderBackend>()) {
    // Both callbacks keep `this`, so the system must stay at its address for as long as the
    // runtime runs its phases.
    rt.AddSystem(Phase::Render, [this] {
        if (everyFrame_) DrawFrame();
    });
    rt.AddSystem(Phase::EndOfFrame, [this] {
        if (everyFrame_ && drawnFrame_ == rt_.time().frameCount) backend_->End();
    });
}

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend, bool drawEveryFrame) {
    // A null backend is replaced by one that draws nothing, so backend_ can be used without a null
    // check.
    backend_ = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
    everyFrame_ = drawEveryFrame && backend_->draws();
    // Forgets the last drawn frame, so a new backend draws even if the old one has already drawn
    // this frame.
    drawnFrame_ = ~0ull;
    const SDL_Point out = backend_->outputSize();
    if (out.x > 0 && out.y > 0) rt_.Service<Screen>().SetSize(out.x, out.y);
}

const std::vector<Renderable*>& RenderSystem::DrawList() const {
    auto& list = drawList_;
    list.clear();
    // Without a camera every distance is 0, and equal layers and orders fall back to hierarchy
    // order.
    Camera* cam = Camera::MainOf(rt_);
    auto& keyed = keyed_;
    keyed.clear();
    rt_.FindObjectsOfType(found_);
    for (Renderable* r : found_)
        if (r->enabled() && r->ShouldDraw()) keyed.emplace_back(r, cam ? r->SortDistance(*cam) : 0.0f);
    // Hierarchy order is the order found; the sort keeps it for equal keys.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first->sortingLayer != b.first->sortingLayer)
            return a.first->sortingLayer < b.first->sortingLayer;
        if (a.first->sortingOrder != b.first->sortingOrder)
            return a.first->sortingOrder < b.first->sortingOrder;
        return a.second > b.second + 1e-4f;  // farther first
    });
    for (auto& k : keyed) list.push_back(k.first);
    return list;
}

bool RenderSystem::DrawFrame() {
    if (!backend_->draws()) return false;
    const uint64_t frame = rt_.time().frameCount;
    // A second call in the same frame keeps the picture, so scene changes made since then do not
    // show in a screenshot.
    if (drawnFrame_ == frame) return true;
    drawnFrame_ = frame;
    quadsDrawn_ = 0;
    // The picture's real size wins: a window may have been resized since the last event.
    const SDL_Point out = backend_->outputSize();
    if (out.x > 0 && out.y > 0) rt_.Service<Screen>().SetSize(out.x, out.y);
    Camera* cam = Camera::MainOf(rt_);
    backend_->Begin(cam ? cam->background : background);
    // The picture is cleared but stays empty: no renderables, no post passes, and a quad count of
    // 0.
    if (!cam) return true;
    RenderContext ctx(*backend_, *cam, &scratch_);
    const std::vector<Renderable*>& list = DrawList();
    // The list is the shared drawList_, so a Render that called DrawList would rewrite it during
    // this loop.
    for (size_t i = 0; i < list.size(); ++i) list[i]->Render(ctx);
    for (auto& pass : postPasses_) pass(*backend_);
    quadsDrawn_ = ctx.quads;
    return true;
}

RenderSystem::PassId RenderSystem::AddPostPass(std::function<void(RenderBackend&)> pass) {
    postPasses_.push_back(std::move(pass));
    // The id is the count after adding, so the first pass gets 1 and 0 is never given out.
    return postPasses_.size();
}

bool RenderSystem::SaveScreenshot(const std::filesystem::path& file) {
    if (!DrawFrame()) {
        Log::Error("no picture to save as {}: nothing draws in this run", file.string());
        return false;
    }
    SurfacePtr pic = backend_->ReadPixels();
    if (!pic) {
        Log::Error("cannot read the picture for {}", file.string());
        return false;
    }
    std::error_code ec;
    // An error here is not reported by itself; if the folder is still missing, the save below
    // fails and logs.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (IMG_SavePNG(pic.get(), file.string().c_str()) != 0) {
        Log::Error("cannot write the screenshot {}: {}", file.string(), IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
