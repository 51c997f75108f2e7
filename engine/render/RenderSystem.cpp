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
namespace {
// The stand-in for a picture that could not be loaded: visible, but quiet.
const Color kPlaceholderFill{0.83f, 0.83f, 0.85f, 0.95f};
const Color kPlaceholderEdge{0.64f, 0.64f, 0.67f, 0.95f};
const int kQuad[6] = {0, 1, 2, 0, 2, 3};

Color Tint(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
}  // namespace

RenderSystem::RenderSystem(Runtime& rt) : rt_(rt), backend_(std::make_unique<NullRenderBackend>()) {
    rt.AddSystem(Phase::Render, [this] {
        if (everyFrame_) DrawFrame();
    });
    rt.AddSystem(Phase::EndOfFrame, [this] {
        if (everyFrame_ && drawnFrame_ == rt_.time().frameCount) backend_->End();
    });
}

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend, bool drawEveryFrame) {
    backend_ = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
    everyFrame_ = drawEveryFrame && backend_->draws();
    drawnFrame_ = ~0ull;
    const SDL_Point out = backend_->outputSize();
    if (out.x > 0 && out.y > 0) rt_.Service<Screen>().SetSize(out.x, out.y);
}

std::vector<SpriteRenderer*> RenderSystem::DrawList() const {
    std::vector<SpriteRenderer*> list;
    for (SpriteRenderer* r : rt_.FindObjectsOfType<SpriteRenderer>())
        if (r->enabled() && r->drawable()) list.push_back(r);
    std::stable_sort(list.begin(), list.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return list;
}

bool RenderSystem::DrawFrame() {
    if (!backend_->draws()) return false;
    const uint64_t frame = rt_.time().frameCount;
    if (drawnFrame_ == frame) return true;
    drawnFrame_ = frame;
    quadsDrawn_ = 0;
    // The picture's real size wins: a window may have been resized since the last event.
    const SDL_Point out = backend_->outputSize();
    if (out.x > 0 && out.y > 0) rt_.Service<Screen>().SetSize(out.x, out.y);
    Camera* cam = Camera::MainOf(rt_);
    backend_->Begin(cam ? cam->background : background);
    if (!cam) return true;
    for (SpriteRenderer* r : DrawList()) Draw(*cam, *r);
    return true;
}

void RenderSystem::Draw(const Camera& cam, const SpriteRenderer& r) {
    if (r.color.a <= 0) return;
    Vec3 world[4];
    r.WorldCorners(world);
    Vec3 s[4];
    for (int i = 0; i < 4; ++i) {
        s[i] = cam.WorldToScreenPoint(world[i]);
        if (s[i].z <= (cam.orthographic ? 0.0f : cam.nearClip) || s[i].z > cam.farClip) return;
    }
    const Vec2 px = cam.pixelSize();
    auto allOut = [&](auto outside) { return std::all_of(std::begin(s), std::end(s), outside); };
    if (allOut([](const Vec3& p) { return p.x < 0; }) || allOut([&](const Vec3& p) { return p.x > px.x; }) ||
        allOut([](const Vec3& p) { return p.y < 0; }) || allOut([&](const Vec3& p) { return p.y > px.y; }))
        return;

    RenderVertex v[4];
    if (r.sprite) {
        const float tall = std::max(glm::length(Vec2(s[3] - s[0])), glm::length(Vec2(s[2] - s[1])));
        const SDL_Point raster = r.sprite->RasterSize(tall);
        const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        for (int i = 0; i < 4; ++i) {
            Vec2 t = uv[i];
            if (r.flipX) t.x = 1 - t.x;
            if (r.flipY) t.y = 1 - t.y;
            v[i] = {Vec2(s[i]), r.color, t};
        }
        backend_->DrawTriangles(r.sprite.get(), raster, v, 4, kQuad, 6);
        ++quadsDrawn_;
        return;
    }
    // Placeholder: an edge, then the fill inset by a few pixels.
    Vec2 centre{0, 0};
    for (auto& p : s) centre += Vec2(p) * 0.25f;
    for (int i = 0; i < 4; ++i) v[i] = {Vec2(s[i]), Tint(kPlaceholderEdge, r.color), {0, 0}};
    backend_->DrawTriangles(nullptr, {0, 0}, v, 4, kQuad, 6);
    for (int i = 0; i < 4; ++i) {
        const float half = glm::length(Vec2(s[i]) - centre);
        const float f = half > 0 ? std::min(0.45f, 3.0f / half) : 0.0f;
        v[i] = {Vec2(s[i]) + (centre - Vec2(s[i])) * f, Tint(kPlaceholderFill, r.color), {0, 0}};
    }
    backend_->DrawTriangles(nullptr, {0, 0}, v, 4, kQuad, 6);
    ++quadsDrawn_;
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
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (IMG_SavePNG(pic.get(), file.string().c_str()) != 0) {
        Log::Error("cannot write the screenshot {}: {}", file.string(), IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
