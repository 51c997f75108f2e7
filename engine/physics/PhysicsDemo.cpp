#include "engine/physics/PhysicsDemo.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Shape2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/window/Screen.h"

namespace engine {

std::shared_ptr<SoundClip> ClickSound() {
    static const std::shared_ptr<SoundClip> click = [] {
        constexpr int kRate = 22050;
        std::vector<int16_t> samples(kRate * 30 / 1000);
        for (size_t i = 0; i < samples.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            // A short wooden knock: a falling tone under a fast decay, with a soft start.
            const double env = std::exp(-t / 0.006) * std::min(1.0, t / 0.0005);
            const double tone = std::sin(2 * kPi * (900 + 600 * std::exp(-t / 0.01)) * t);
            samples[i] = static_cast<int16_t>(std::lround(9000 * env * tone));
        }
        return SoundClip::FromBytes("click", SoundClip::MakeWav(kRate, samples));
    }();
    return click;
}

void BounceClick::OnCollisionBegin(const Contact&) {
    ++bounces;
    if (!source) return;
    source->SetVolume(std::clamp(lastSpeed_ / 10.0f, 0.15f, 1.0f));
    source->Play();
}

void BounceClick::OnFixedStep() {
    if (!body) return;
    lastSpeed_ = glm::length(body->velocity());
    restingFor_ = lastSpeed_ < 0.05f ? restingFor_ + runtime().time().deltaTime : 0;
    if (restingFor_ > 1.0f) {
        restingFor_ = 0;
        side_ = -side_;
        body->AddImpulse(Vec2(sideways * side_, kick) * body->mass);
    }
}

namespace {
// Layout, in world units (the camera sees 10 units high, about 17.8 wide at 16:9).
constexpr float kCameraSize = 5;
constexpr float kFloorY = -4.5f;
constexpr float kWallX = 8.5f;  // at 16:9; narrower screens bring the walls in
struct BallSpec {
    float x, y, vx, radius, bounciness, pitch;
};
constexpr BallSpec kBalls[] = {
    {-6, 3.5f, 1.5f, 0.7f, 0.75f, 0.8f},    {-3, 1.0f, -2, 0.5f, 0.8f, 1.0f},
    {0.2f, 4.0f, 0.5f, 0.35f, 0.85f, 1.3f}, {3, 2.0f, 1, 0.6f, 0.7f, 0.9f},
    {6, 3.0f, -3, 0.25f, 0.9f, 1.6f},
};
const char* kBallColors[] = {"#f49a4c", "#7cc8f2", "#f7d45c", "#9ad77b", "#f28bb5"};

// Pictures drawn in code, so the demo needs no art files.
std::shared_ptr<Sprite> BallPicture(const char* fill) {
    // A stripe across the ball shows it turning as it rolls.
    return Sprite::FromSvg(
        std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)") +
            R"(<circle cx="50" cy="50" r="46" fill=")" + fill + R"(" stroke="#5b4636" stroke-width="5"/>)" +
            R"(<rect x="8" y="42" width="84" height="16" rx="8" fill="#ffffff" fill-opacity="0.7"/>)" +
            R"(<circle cx="34" cy="30" r="8" fill="#ffffff" fill-opacity="0.8"/></svg>)",
        std::string("ball ") + fill);
}

// Drawn at the block's own proportions, so its rounded corners stay round.
std::shared_ptr<Sprite> BlockPicture(Vec2 size) {
    const int w = static_cast<int>(size.x * 100), h = static_cast<int>(size.y * 100);
    return Sprite::FromSvg(fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}">)"
                                       R"(<rect x="3" y="3" width="{2}" height="{3}" rx="14" fill="#b58a5e" )"
                                       R"(stroke="#6e5034" stroke-width="5"/></svg>)",
                                       w, h, w - 6, h - 6),
                           "block");
}

std::shared_ptr<Sprite> RampPicture() {
    return Sprite::FromSvg(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="80">)"
        R"(<polygon points="2,78 298,78 150,2" fill="#8fbf6a" stroke="#4f7a36" stroke-width="4" stroke-linejoin="round"/></svg>)",
        "ramp");
}

void Draw(SceneObject* o, const std::shared_ptr<Sprite>& picture, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
    auto* r = o->AddComponent<SpriteRenderer>();
    r->SetSprite(picture);
    r->size = size;
    r->pivot = pivot;
}

}  // namespace

TINYZOO_SCENE("PhysicsDemo") {
    SceneObject* camObj = rt.CreateObject("Main Camera");
    camObj->tag = "MainCamera";
    camObj->transform().SetPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographicSize = kCameraSize;
    cam->background = {0.88f, 0.95f, 0.98f, 1};

    auto wall = [&](const std::string& name, Vec3 at, Vec2 size) {
        auto* o = rt.CreateObject(name);
        o->tag = "Wall";
        o->transform().SetPosition(at);
        o->AddComponent<BoxShape2D>()->size = size;
        Draw(o, BlockPicture(size), size);
    };
    const float wallX = std::min(kWallX, kCameraSize * Screen::Aspect() - 0.4f);
    const float spread = wallX / kWallX;
    wall("Floor", {0, kFloorY, 0}, {2 * wallX + 1, 1});
    wall("Left wall", {-wallX, 0, 0}, {1, 10});
    wall("Right wall", {wallX, 0, 0}, {1, 10});
    // A ramp in the middle so the balls wander instead of bouncing on the spot.
    auto* ramp = rt.CreateObject("Ramp");
    ramp->transform().SetPosition({0, kFloorY + 0.5f, 0});
    ramp->AddComponent<PolygonShape2D>()->points = {{-1.5f, 0}, {1.5f, 0}, {0, 0.8f}};
    Draw(ramp, RampPicture(), {3, 0.8f}, {0.5f, 0});

    const auto click = ClickSound();
    int i = 0;
    for (const BallSpec& b : kBalls) {
        auto* ball = rt.CreateObject("Ball " + std::to_string(i++));
        ball->tag = "Ball";
        ball->transform().SetPosition({b.x * spread, b.y, 0});
        auto* body = ball->AddComponent<Body2D>();
        body->mass = b.radius * b.radius * 4;
        body->SetVelocity({b.vx, 0});
        auto* shape = ball->AddComponent<CircleShape2D>();
        shape->radius = b.radius;
        shape->bounciness = b.bounciness;
        shape->friction = 0.2f;
        Draw(ball, BallPicture(kBallColors[(i - 1) % 5]), {2 * b.radius, 2 * b.radius});
        auto* source = ball->AddComponent<SoundSource>();
        source->clip = click;
        source->SetPitch(b.pitch);
        auto* clicker = ball->AddComponent<BounceClick>();
        clicker->source = source;
        clicker->body = body;
    }
}

}  // namespace engine
