/*
 * Recolours the main camera's picture by brightness: a pixel's luminance picks a colour from the
 * material's gradient, and _Value sets how much of it is mixed in. Enabling a ColorPass asks for
 * the system service, whose constructor registers a post pass with the render system. That
 * callback picks a pass on the camera's object, reads the frame back, lets Run change it in place
 * and draws it again.
 */
#include "engine/effects/ColorPass.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Color ColorPass::Remap(const Material& m, Color c) {
    const float v = Clamp01(m.GetFloat("_Value", 0));
    const Color g = m.SampleGradient(0.299f * c.r + 0.587f * c.g + 0.114f * c.b);
    return {Lerp(c.r, g.r, v), Lerp(c.g, g.g, v), Lerp(c.b, g.b, v), c.a};
}

void ColorPass::Run(const Material& m, SDL_Surface& frame) {
    // Brightness to colour, through a 256-entry table per channel.
    Uint32 table[256];
    for (int i = 0; i < 256; ++i) {
        const float l = i / 255.0f;
        const Color g = m.SampleGradient(l);
        table[i] = (Uint32(std::lround(Clamp01(g.r) * 255)) << 16) |
                   (Uint32(std::lround(Clamp01(g.g) * 255)) << 8) | Uint32(std::lround(Clamp01(g.b) * 255));
    }
    // Weights run from 0 to 256, not 255, so the >> 8 below is exact at full strength: 256 gives
    // the table colour itself. A _Value of 0.001 rounds to 0 and leaves the frame alone.
    const int mix = static_cast<int>(std::lround(Clamp01(m.GetFloat("_Value", 0)) * 256));
    if (mix == 0) return;
    SDL_LockSurface(&frame);
    for (int y = 0; y < frame.h; ++y) {
        // pitch counts bytes and may exceed w * 4, so rows are stepped on a byte pointer.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(frame.pixels) +
                                              static_cast<size_t>(y) * frame.pitch);
        for (int x = 0; x < frame.w; ++x) {
            const Uint32 p = row[x];
            const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            // The weights add up to 256, so white gives 255 and the index stays inside the table.
            const int l = (77 * r + 150 * g + 29 * b) >> 8;
            const Uint32 q = table[l];
            const int qr = (q >> 16) & 255, qg = (q >> 8) & 255, qb = q & 255;
            row[x] = (p & 0xff000000u) | Uint32((r * (256 - mix) + qr * mix) >> 8) << 16 |
                     Uint32((g * (256 - mix) + qg * mix) >> 8) << 8 |
                     Uint32((b * (256 - mix) + qb * mix) >> 8);
        }
    }
    SDL_UnlockSurface(&frame);
}

void ColorPass::OnEnable() {
    runtime().Service<ColorPassSystem>();
}

ColorPassSystem::ColorPassSystem(Runtime& rt) : rt_(rt) {
    rt.Service<RenderSystem>().AddPostPass([this](RenderBackend& backend) {
        Camera* cam = Camera::MainOf(rt_);
        if (!cam || !cam->isActiveAndEnabled()) return;
        ColorPass* pass = nullptr;
        // The last enabled pass with an effect wins; passes are not chained.
        for (ColorPass* p : cam->object().GetComponents<ColorPass>())
            if (p->enabled() && p->imageEffect) pass = p;
        // Reading a frame back is the costly part: a pass mixed in at zero skips it.
        if (!pass || Clamp01(pass->imageEffect.get()->GetFloat("_Value", 0)) <= 0) return;
        SurfacePtr frame = backend.ReadPixels();
        if (!frame) return;
        ColorPass::Run(*pass->imageEffect.get(), *frame);
        backend.DrawPicture(*frame);
        ++runs;
    });
}

}  // namespace engine
