// "Gallery": the engine's showcase, where each engine feature shows itself working.
// Sprites from SVG drawings move (clouds, fish), turn (sun, stars), scale and fade (balloons), swap
// pictures (the cast blinking); a picture that is missing shows as a soft grey box; balls bounce
// in a glass case with a click on each bounce (physics and sound); a flower follows the pointer
// and a tap throws a burst of stars; the back key (Escape) closes the gallery.
#include <algorithm>
#include <cmath>

#include "app/gallery/GalleryEffects.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsDemo.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/window/Screen.h"

namespace app {
namespace {
using namespace engine;

// ---- layout (world units; the camera shows 10 units of height) -------------------------------
constexpr float kCameraSize = 5;
constexpr float kCloudSpeed = 0.6f;
constexpr float kWrapX = 11;
constexpr int kBurstStars = 8;
// The ball case: between the turning card and the fish, under the row of stars, over the cast's
// heads. Inner faces; the left one comes in on narrow screens.
constexpr float kCaseLeft = -6.3f;
constexpr float kCaseRight = -2.0f;
constexpr float kCaseFloor = -1.8f;
constexpr float kCaseHeight = 2.5f;
constexpr float kCaseWall = 0.15f;
constexpr float kCaseBallSize = 0.6f;
constexpr int kCaseOrder = 2;
// The fish swims its figure of eight between the case and the UI panel.
const Vec2 kFishCentre{0.1f, -0.75f};
const Vec2 kFishRadius{0.8f, 0.5f};
constexpr float kFishSpeed = 0.8f;

// Slides along x and wraps around, so the row never runs out.
class Drift final : public Cloneable<Drift> {
  public:
    float speed = 1;

  protected:
    void OnFrame() override {
        Vec3 p = transform().localPosition();
        p.x += speed * Time::deltaTime();
        if (p.x > kWrapX) p.x -= 2 * kWrapX;
        if (p.x < -kWrapX) p.x += 2 * kWrapX;
        transform().SetLocalPosition(p);
    }
};

// Turns at a steady rate and breathes its scale.
class Spin final : public Cloneable<Spin> {
  public:
    float degreesPerSecond = 45;
    float pulse = 0;  // scale swing, 0..1
    float pulseSpeed = 2;

  protected:
    void OnFirstFrame() override { base_ = transform().localScale(); }
    void OnFrame() override {
        transform().Rotate({0, 0, degreesPerSecond * Time::deltaTime()});
        if (pulse > 0) transform().SetLocalScale(base_ * (1 + pulse * std::sin(Time::time() * pulseSpeed)));
    }

  private:
    Vec3 base_{1, 1, 1};
};

// Bobs up and down and fades in and out.
class BobAndFade final : public Cloneable<BobAndFade> {
  public:
    float height = 0.4f;
    float speed = 1.5f;
    float phase = 0;
    float minAlpha = 0.15f;

  protected:
    void OnFirstFrame() override {
        base_ = transform().localPosition();
        renderer_ = object().GetComponent<SpriteRenderer>();
    }
    void OnFrame() override {
        const float t = Time::time() * speed + phase;
        transform().SetLocalPosition(base_ + Vec3(0, height * std::sin(t), 0));
        if (renderer_) renderer_->color.a = minAlpha + (1 - minAlpha) * (0.5f + 0.5f * std::cos(t * 0.5f));
    }

  private:
    Vec3 base_{};
    Ref<SpriteRenderer> renderer_;
};

// Breathes (a slow squash and stretch from the feet) and blinks now and then by swapping pictures.
class Breathe final : public Cloneable<Breathe> {
  public:
    std::string picture, blinkPicture;
    float phase = 0;

  protected:
    void OnFirstFrame() override {
        base_ = transform().localScale();
        renderer_ = object().GetComponent<SpriteRenderer>();
    }
    void OnFrame() override {
        const float t = Time::time() + phase;
        const float b = 0.03f * std::sin(t * 2.2f);
        transform().SetLocalScale({base_.x * (1 - b), base_.y * (1 + b), 1});
        const bool blink = std::fmod(t, 3.2f) < 0.15f;
        if (renderer_ && blink != blinking_) {
            blinking_ = blink;
            renderer_->SetSprite(blink ? blinkPicture : picture);
        }
    }

  private:
    Vec3 base_{1, 1, 1};
    bool blinking_ = false;
    Ref<SpriteRenderer> renderer_;
};

// Swims a figure of eight, tilted along its way and facing where it goes.
class Swim final : public Cloneable<Swim> {
  public:
    Vec2 centre = kFishCentre;
    Vec2 radius = kFishRadius;
    float speed = kFishSpeed;

  protected:
    void OnFirstFrame() override { renderer_ = object().GetComponent<SpriteRenderer>(); }
    void OnFrame() override {
        const float t = Time::time() * speed;
        const Vec2 p = centre + Vec2(radius.x * std::sin(t), radius.y * std::sin(2 * t));
        const Vec2 v(radius.x * std::cos(t), 2 * radius.y * std::cos(2 * t));
        transform().SetLocalPosition({p, 0});
        const bool left = v.x < 0;
        if (renderer_) renderer_->flipX = left;
        const float tilt = std::atan2(v.y, std::abs(v.x)) * kRad2Deg * 0.5f;
        transform().SetLocalEulerAngles({0, 0, left ? -tilt : tilt});
    }

  private:
    Ref<SpriteRenderer> renderer_;
};

// A star of a tap's burst: flies out, spins, fades and goes.
class Spark final : public Cloneable<Spark> {
  public:
    Vec2 velocity{0, 0};
    float spin = 0;
    float life = 1.2f;

  protected:
    void OnFirstFrame() override { renderer_ = object().GetComponent<SpriteRenderer>(); }
    void OnFrame() override {
        const float dt = Time::deltaTime();
        age_ += dt;
        velocity.y -= 6 * dt;
        transform().Translate({velocity * dt, 0}, Space::World);
        transform().Rotate({0, 0, spin * dt});
        if (renderer_) renderer_->color.a = Clamp01(1 - age_ / life);
        if (age_ >= life) runtime().Destroy(&object());
    }

  private:
    float age_ = 0;
    Ref<SpriteRenderer> renderer_;
};

// Follows the pointer in the world and throws stars where the screen is tapped.
class PointerToy final : public Cloneable<PointerToy> {
  public:
    Ref<Camera> camera;

  protected:
    void OnFrame() override {
        if (!camera) return;
        // Stay put until the pointer first moves, rather than flying to its starting corner.
        if (!moved_ && Input::pointerPosition() == Vec2(0, 0) && !Input::PrimaryHeld()) return;
        moved_ = true;
        const Vec3 target = camera->ScreenToWorldPoint(Input::pointerPosition());
        const Vec3 p = transform().position();
        const float follow = 1 - std::exp(-10 * Time::deltaTime());
        transform().SetPosition(p + (target - p) * follow);
        const float s = Input::PrimaryHeld() ? 1.3f : 1.0f;
        transform().SetLocalScale({s, s, 1});
        if (Input::PrimaryPressed()) Burst(target);
        if (Input::BackPressed()) Application::Quit();
    }

  private:
    bool moved_ = false;
    void Burst(const Vec3& at) {
        for (int i = 0; i < kBurstStars; ++i) {
            SceneObject* o = runtime().CreateObject("Spark");
            o->transform().SetPosition(at);
            const float scale = Random::Range(0.25f, 0.5f);
            o->transform().SetLocalScale({scale, scale, 1});
            auto* r = o->AddComponent<SpriteRenderer>();
            r->SetSprite("Art/Gallery/star");
            r->sortingOrder = 20;
            auto* s = o->AddComponent<Spark>();
            const float angle = (i + Random::Range(0.0f, 0.6f)) * (360.0f / kBurstStars) * kDeg2Rad;
            const float speed = Random::Range(2.5f, 4.5f);
            s->velocity = {std::cos(angle) * speed, std::sin(angle) * speed + 2};
            s->spin = Random::Range(-360.0f, 360.0f);
        }
    }
};

SceneObject* Picture(Runtime& rt, const std::string& name, const std::string& path, Vec3 at, float scale,
                     int order) {
    SceneObject* o = rt.CreateObject(name);
    o->transform().SetPosition(at);
    o->transform().SetLocalScale({scale, scale, 1});
    auto* r = o->AddComponent<SpriteRenderer>();
    r->SetSprite(path);
    r->sortingOrder = order;
    return o;
}

// A glass case of bouncing balls: the physics demo's pen, small and closed with a lid, on a pale
// pane so it reads as one exhibit. The balls click with the demo's own knock, made in code.
void BallCase(Runtime& rt) {
    BallPen pen;
    pen.left = std::max(kCaseLeft, -kCameraSize * Screen::Aspect() + 0.3f + kCaseWall);
    pen.right = kCaseRight;
    pen.floorTop = kCaseFloor;
    pen.height = kCaseHeight;
    pen.thickness = kCaseWall;
    pen.ballSize = kCaseBallSize;
    pen.lid = true;
    pen.sortingOrder = kCaseOrder;
    SceneObject* root = AddBouncingBalls(rt, pen, "Ball case");

    SceneObject* pane = rt.CreateObject("Ball case pane", root);
    pane->transform().SetPosition({(pen.left + pen.right) / 2, pen.floorTop + pen.height / 2, 0});
    auto* r = pane->AddComponent<SpriteRenderer>();
    r->SetSprite(Sprite::FromSvg(R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
                                 R"(<rect width="100" height="100" fill="#ffffff"/></svg>)",
                                 "ball case pane"));
    r->size = {pen.right - pen.left, pen.height};
    r->color = Color{1, 1, 1, 0.45f};
    r->sortingOrder = kCaseOrder - 1;
}

}  // namespace

TINYZOO_SCENE("Gallery") {
    auto* cam = Camera::CreateMain(rt, kCameraSize);
    cam->background = {0.80f, 0.92f, 0.98f, 1};

    // Far to near: sky things, the hill, then what plays in front.
    for (int i = 0; i < 3; ++i) {
        SceneObject* c = Picture(rt, "Cloud " + std::to_string(i), "Art/Gallery/cloud",
                                 {-8.0f + 6.5f * i, 3.4f - 0.6f * (i % 2), 0}, 0.9f + 0.25f * (i % 2), -5);
        c->AddComponent<Drift>()->speed = kCloudSpeed * (1 + 0.3f * i);
    }
    Picture(rt, "Sun", "Art/Gallery/sun", {-6.8f, 2.9f, 0}, 1.0f, -4)
        ->AddComponent<Spin>()
        ->degreesPerSecond = 20;
    SceneObject* hill = Picture(rt, "Hill", "Art/Gallery/hill", {0, -4.2f, 0}, 1.0f, -3);
    hill->GetComponent<SpriteRenderer>()->size = {18.5f, 3.2f};

    for (int i = 0; i < 5; ++i) {
        SceneObject* s = Picture(rt, "Star " + std::to_string(i), "Art/Gallery/star",
                                 {-4.0f + 2.0f * i, 1.6f, 0}, 0.8f, 0);
        auto* spin = s->AddComponent<Spin>();
        spin->degreesPerSecond = (i % 2 ? -1.0f : 1.0f) * (40.0f + 35.0f * i);
        spin->pulse = 0.25f;
        spin->pulseSpeed = 1.5f + 0.5f * i;
    }
    for (int i = 0; i < 3; ++i) {
        SceneObject* b = Picture(rt, "Balloon " + std::to_string(i), "Art/Gallery/balloon",
                                 {5.2f + 1.3f * i, 0.9f - 0.5f * (i % 2), 0}, 0.9f, 1);
        auto* bob = b->AddComponent<BobAndFade>();
        bob->phase = 2.1f * i;
        b->GetComponent<SpriteRenderer>()->color = i == 1 ? Color{1, 0.75f, 0.85f, 1} : Color::White();
    }
    SceneObject* fish = Picture(rt, "Fish", "Art/Gallery/fish", {kFishCentre, 0}, 0.9f, 2);
    fish->AddComponent<Swim>();
    BallCase(rt);

    // Three of the cast, drawn by the art team, standing on the hill.
    const char* cast[] = {"Blas", "Cebra", "Leon"};
    const float castX[] = {-6.2f, -3.4f, 3.4f};
    for (int i = 0; i < 3; ++i) {
        const std::string base = std::string("Art/") + cast[i] + "/menu_figure";
        SceneObject* c = Picture(rt, cast[i], base, {castX[i], -4.3f, 0}, 0.55f, 3);
        c->GetComponent<SpriteRenderer>()->pivot = {0.5f, 0.04f};  // feet on the ground
        auto* br = c->AddComponent<Breathe>();
        br->picture = base;
        br->blinkPicture = base + "_blink";
        br->phase = 1.1f * i;
    }

    // A picture that does not exist: one log line, and a soft grey box in its place.
    Picture(rt, "Missing picture", "Art/Gallery/no_such_picture", {7.6f, -3.9f, 0}, 0.8f, 5);

    SceneObject* toy = Picture(rt, "Pointer flower", "Art/Gallery/flower", {0, -3.2f, 0}, 1.0f, 10);
    toy->AddComponent<PointerToy>()->camera = cam;

    void BuildGalleryUi(Runtime&);
    BuildGalleryUi(rt);  // the UI panel: app/gallery/GalleryUi.cpp
    void BuildGalleryLanguage(Runtime&);
    BuildGalleryLanguage(rt);  // app/gallery/GalleryLanguage.cpp
    BuildGalleryEffects(rt, cam);
}

}  // namespace app
