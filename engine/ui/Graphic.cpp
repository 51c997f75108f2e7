/*
 * Turns UI graphics into world-space quads and tests screen points against them. Drawing and hit
 * testing both start from a rect in local units and the object's local-to-world matrix. A draw
 * multiplies the colour by the state tint, picks a rect and ends in DrawRectQuad, directly or by
 * way of the placeholder for a picture that failed to load. Hit testing uses the full rect, even
 * where an image keeps its aspect and covers less of it.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {
namespace {
const Color kPlaceholderFill{0.83f, 0.83f, 0.85f, 0.95f};
const Color kPlaceholderEdge{0.64f, 0.64f, 0.67f, 0.95f};
Color Mul(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
// In the corner order of WorldCorners, bottom-left first; v is 1 at the bottom because the
// backend's v runs down from the top.
const Vec2 kFullUv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
}  // namespace

void Graphic::OnCreate() {
    runtime().Service<UiSystem>();
}

Canvas* Graphic::canvas() const {
    for (SceneObject* o = &object(); o; o = o->parent())
        for (auto& c : o->components())
            if (auto* cv = ComponentCast<Canvas>(c.get()); cv && cv->enabled()) return cv;
    return nullptr;
}

RectTransform* Graphic::rectTransform() const {
    return object().GetComponent<RectTransform>();
}

UiRect Graphic::rect() const {
    if (const RectTransform* r = rectTransform()) return r->rect();
    return {-50, -50, 100, 100};
}

void Graphic::WorldCorners(Vec3 out[4]) const {
    const UiRect r = rect();
    const glm::mat4 m = transform().LocalToWorld();
    const Vec2 local[4] = {
        {r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
    for (int i = 0; i < 4; ++i) out[i] = Vec3(m * Vec4(local[i], 0, 1));
}

bool Graphic::HitByScreenPoint(const Camera& camera, Vec2 screen, Vec3* hit) const {
    const Ray ray = camera.ScreenPointToRay(screen);
    const glm::mat4 m = transform().LocalToWorld();
    const Vec3 origin(m * Vec4(0, 0, 0, 1));
    // Left unnormalized: its length appears in both the numerator of t and denom, so it cancels
    // out.
    const Vec3 normal = glm::cross(Vec3(m * Vec4(1, 0, 0, 0)), Vec3(m * Vec4(0, 1, 0, 0)));
    const float denom = glm::dot(ray.direction, normal);
    // Near zero when the ray runs along the plane or the x or y axis is scaled to nothing.
    if (std::abs(denom) < 1e-12f) return false;
    const float t = glm::dot(origin - ray.origin, normal) / denom;
    if (t < 0) return false;
    const Vec3 p = ray.origin + ray.direction * t;
    // Back in local units the rect is axis-aligned, so Contains works for a rotated object too;
    // points on the edge count as hits.
    const Vec3 local(glm::inverse(m) * Vec4(p, 1));
    if (!rect().Contains(Vec2(local))) return false;
    if (hit) *hit = p;
    return true;
}

Color Graphic::DrawColor() const {
    return Mul(color, stateTint);
}

void Graphic::DrawRectQuad(RenderContext& ctx, const Sprite* sprite, UiRect r, Color c,
                           const Vec2 uv[4]) const {
    const glm::mat4 m = transform().LocalToWorld();
    const Vec2 local[4] = {
        {r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
    Vec3 world[4];
    for (int i = 0; i < 4; ++i) world[i] = Vec3(m * Vec4(local[i], 0, 1));
    ctx.DrawWorldQuad(sprite, world, uv, c);
}

void Graphic::DrawPlaceholder(RenderContext& ctx, UiRect r, Color tint) const {
    const Vec2 none[4] = {};
    DrawRectQuad(ctx, nullptr, r, Mul(kPlaceholderEdge, tint), none);
    // At most 45% of the shorter side, so a small box keeps some fill: 100 x 100 gets an inset of
    // 4 and a 92 x 92 fill, 6 x 6 gets 2.7 and 0.6 x 0.6.
    const float inset = std::min(0.45f * std::min(r.width, r.height), 4.0f);
    DrawRectQuad(ctx, nullptr, {r.x + inset, r.y + inset, r.width - 2 * inset, r.height - 2 * inset},
                 Mul(kPlaceholderFill, tint), none);
}

// ---- Image ------------------------------------------------------------------------------------

void Image::SetSprite(const std::string& resourcePath) {
    path_ = resourcePath;
    sprite = resourcePath.empty() ? nullptr : Resources::Load<Sprite>(resourcePath);
    // An empty path asks for no picture, so it does not count as missing and Draw gives a flat
    // quad, not the placeholder.
    missing_ = !resourcePath.empty() && !sprite;
}

void Image::SetSprite(std::shared_ptr<Sprite> s) {
    path_.clear();
    sprite = std::move(s);
    missing_ = false;
}

const std::string& Image::spriteName() const {
    // Returned by reference, so the empty name has to outlive the call.
    static const std::string none;
    return sprite ? sprite->name() : none;
}

UiRect Image::drawRect() const {
    UiRect r = rect();
    if (!preserveAspect || !sprite || sprite->height() <= 0 || r.height <= 0) return r;
    const float pic = static_cast<float>(sprite->width()) / static_cast<float>(sprite->height());
    const float box = r.width / r.height;
    // A 200 x 100 picture in a 100 x 100 rect has pic 2 over box 1, so h is 50 and y moves up 25.
    // A 100 x 200 picture takes the other branch and becomes 50 wide.
    if (pic > box) {
        const float h = r.width / pic;
        r.y += 0.5f * (r.height - h);
        r.height = h;
    } else {
        const float w = r.height * pic;
        r.x += 0.5f * (r.width - w);
        r.width = w;
    }
    return r;
}

void Image::Draw(RenderContext& ctx) const {
    const Color c = DrawColor();
    if (c.a <= 0) return;
    const UiRect r = drawRect();
    if (const Shadow* s = object().GetComponent<Shadow>(); s && s->enabled()) {
        const UiRect sr{r.x + s->effectDistance.x, r.y + s->effectDistance.y, r.width, r.height};
        // The shadow fades with the image: alpha 0.5 under an image at 0.4 draws at 0.2.
        const Color sc{s->effectColor.r, s->effectColor.g, s->effectColor.b, s->effectColor.a * c.a};
        if (missing_)
            DrawPlaceholder(ctx, sr, sc);
        else
            DrawRectQuad(ctx, sprite.get(), sr, sc, kFullUv);
    }
    if (missing_)
        DrawPlaceholder(ctx, r, c);
    else
        DrawRectQuad(ctx, sprite.get(), r, c, kFullUv);
}

// ---- RawImage ---------------------------------------------------------------------------------

void RawImage::SetTexture(const std::string& resourcePath) {
    texture = resourcePath.empty() ? nullptr : Resources::Load<Sprite>(resourcePath);
    missing_ = !resourcePath.empty() && !texture;
}

void RawImage::Draw(RenderContext& ctx) const {
    const Color c = DrawColor();
    if (c.a <= 0) return;
    const UiRect r = rect();
    if (missing_) {
        DrawPlaceholder(ctx, r, c);
        return;
    }
    if (!texture) {
        DrawRectQuad(ctx, nullptr, r, c, kFullUv);
        return;
    }
    // The negated comparisons also turn away a NaN width or height, which a plain <= 0 would let
    // through.
    if (!(uvRect.width > 0) || !(uvRect.height > 0) || !std::isfinite(uvRect.x) || !std::isfinite(uvRect.y))
        return;
    // The backend clamps UVs to the picture, so a span beyond 0..1 is cut into one quad per repeat.
    const float w = std::min(uvRect.width, static_cast<float>(kMaxTiles));
    const float h = std::min(uvRect.height, static_cast<float>(kMaxTiles));
    const double u0 = uvRect.x, u1 = uvRect.x + w, v0 = uvRect.y, v1 = uvRect.y + h;
    for (double vi = std::floor(v0); vi < v1; vi += 1) {
        const double va = std::max(v0, vi), vb = std::min(v1, vi + 1);
        if (vb - va <= 1e-9) continue;
        // With uvRect.x 0.5 and width 1 on a 100 wide rect, the first pass puts u 0.5 to 1 on the
        // left 50 units and the second puts u 0 to 0.5 on the right 50.
        for (double ui = std::floor(u0); ui < u1; ui += 1) {
            const double ua = std::max(u0, ui), ub = std::min(u1, ui + 1);
            if (ub - ua <= 1e-9) continue;
            // Positions divide by the clamped span, so the rect is still filled: a uvRect width of
            // 64 draws 32 repeats stretched across it.
            const UiRect cell{r.x + static_cast<float>((ua - u0) / w) * r.width,
                              r.y + static_cast<float>((va - v0) / h) * r.height,
                              static_cast<float>((ub - ua) / w) * r.width,
                              static_cast<float>((vb - va) / h) * r.height};
            const float ta = static_cast<float>(ua - ui), tb = static_cast<float>(ub - ui);
            // Picture v runs up from the bottom; the backend's runs down from the top.
            const float sa = 1 - static_cast<float>(va - vi), sb = 1 - static_cast<float>(vb - vi);
            const Vec2 uv[4] = {{ta, sa}, {tb, sa}, {tb, sb}, {ta, sb}};
            DrawRectQuad(ctx, texture.get(), cell, c, uv);
        }
    }
}

SceneObject* CreateUiObject(Runtime& rt, const std::string& name, SceneObject* parent, Vec2 size) {
    SceneObject* o = rt.CreateObject(name, parent);
    // The parent is given at creation, so SetSizeDelta, which also writes the position, measures
    // from the parent's rect.
    o->AddComponent<RectTransform>()->SetSizeDelta(size);
    return o;
}

}  // namespace engine::ui
