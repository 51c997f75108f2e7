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
    source->SetVolume(std::clamp(lastSpeed_ / loudAt, 0.15f, 1.0f));
    source->Play();
}

void BounceClick::OnFixedStep() {
    if (!body) return;
    lastSpeed_ = glm::length(body->velocity());
    restingFor_ = lastSpeed_ < 0.05f ? restingFor_ + runtime().time().deltaTime : 0;
    if (restingFor_ > restBeforeKick) {
        restingFor_ = 0;
        side_ = -side_;
        body->AddImpulse(Vec2(sideways * side_, kick) * body->mass);
    }
}

namespace {
// The demo's layout, in world units (the camera sees 10 units high, about 17.8 wide at 16:9).
constexpr float kCameraSize = 5;
constexpr float kWallX = 8.5f;  // wall centres at 16:9; narrower screens bring the walls in
// Balls as placed in the full-screen pen (floor top at -4, walls' centres at +-8.5, 9 high).
constexpr float kDemoFloorTop = -4;
constexpr float kDemoHeight = 9;
constexpr float kDemoWallX = 8.5f;
struct BallSpec {
    float x, y, vx, radius, bounciness, pitch;
};
constexpr BallSpec kBalls[] = {
    {-6, 3.5f, 1.5f, 0.7f, 0.75f, 0.8f},    {-3, 1.0f, -2, 0.5f, 0.8f, 1.0f},
    {0.2f, 4.0f, 0.5f, 0.35f, 0.85f, 1.3f}, {3, 2.0f, 1, 0.6f, 0.7f, 0.9f},
    {6, 3.0f, -3, 0.25f, 0.9f, 1.6f},
};
const char* kBallColors[] = {"#f49a4c", "#7cc8f2", "#f7d45c", "#9ad77b", "#f28bb5"};

// Pictures drawn in code, so the balls need no art files.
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
    const int corner = std::min(14, std::min(w, h) / 2 - 3);
    return Sprite::FromSvg(
        fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}">)"
                    R"(<rect x="3" y="3" width="{2}" height="{3}" rx="{4}" fill="#b58a5e" )"
                    R"(stroke="#6e5034" stroke-width="5"/></svg>)",
                    w, h, w - 6, h - 6, corner),
        "block");
}

std::shared_ptr<Sprite> RampPicture() {
    return Sprite::FromSvg(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="80">)"
        R"(<polygon points="2,78 298,78 150,2" fill="#8fbf6a" stroke="#4f7a36" stroke-width="4" stroke-linejoin="round"/></svg>)",
        "ramp");
}

void Draw(SceneObject* o, const std::shared_ptr<Sprite>& picture, Vec2 size, int order,
          Vec2 pivot = {0.5f, 0.5f}) {
    auto* r = o->AddComponent<SpriteRenderer>();
    r->SetSprite(picture);
    r->size = size;
    r->pivot = pivot;
    r->sortingOrder = order;
}

}  // namespace

SceneObject* AddBouncingBalls(Runtime& rt, const BallPen& pen, const std::string& name) {
    SceneObject* root = rt.CreateObject(name);
    const float t = pen.thickness;
    const float mid = (pen.left + pen.right) / 2;
    auto block = [&](const std::string& part, Vec2 at, Vec2 size) {
        auto* o = rt.CreateObject(part, root);
        o->tag = "Wall";
        o->transform().SetPosition({at, 0});
        o->AddComponent<BoxShape2D>()->size = size;
        Draw(o, BlockPicture(size), size, pen.sortingOrder);
    };
    const float width = pen.right - pen.left + 2 * t;
    const float wallHeight = pen.height + t + (pen.lid ? t : 0);
    const float wallMid = pen.floorTop - t + wallHeight / 2;
    block("Floor", {mid, pen.floorTop - t / 2}, {width, t});
    block("Left wall", {pen.left - t / 2, wallMid}, {t, wallHeight});
    block("Right wall", {pen.right + t / 2, wallMid}, {t, wallHeight});
    if (pen.lid) block("Lid", {mid, pen.floorTop + pen.height + t / 2}, {width, t});

    // A ramp in the middle so the balls wander instead of bouncing on the spot.
    const float s = pen.ballSize;
    auto* ramp = rt.CreateObject("Ramp", root);
    ramp->transform().SetPosition({mid, pen.floorTop, 0});
    ramp->AddComponent<PolygonShape2D>()->points = {{-1.5f * s, 0}, {1.5f * s, 0}, {0, 0.8f * s}};
    Draw(ramp, RampPicture(), {3 * s, 0.8f * s}, pen.sortingOrder, {0.5f, 0});

    // The demo's throws, fitted to this pen: across by its width, up by its height, and speeds
    // and waits by the square root of the height (the same bounces, smaller and quicker).
    const float across = (pen.right - pen.left + t) / 2 / kDemoWallX;
    const float up = pen.height / kDemoHeight;
    const float speed = std::sqrt(up);
    const auto click = pen.click ? pen.click : ClickSound();
    int i = 0;
    for (const BallSpec& b : kBalls) {
        const float radius = b.radius * s;
        auto* ball = rt.CreateObject("Ball " + std::to_string(i++), root);
        ball->tag = "Ball";
        ball->transform().SetPosition({mid + b.x * across, pen.floorTop + (b.y - kDemoFloorTop) * up, 0});
        auto* body = ball->AddComponent<Body2D>();
        body->mass = radius * radius * 4;
        body->SetVelocity({b.vx * speed, 0});
        auto* shape = ball->AddComponent<CircleShape2D>();
        shape->radius = radius;
        shape->bounciness = b.bounciness;
        shape->friction = 0.2f;
        Draw(ball, BallPicture(kBallColors[(i - 1) % 5]), {2 * radius, 2 * radius}, pen.sortingOrder);
        auto* source = ball->AddComponent<SoundSource>();
        source->clip = click;
        source->SetPitch(b.pitch);
        auto* clicker = ball->AddComponent<BounceClick>();
        clicker->source = source;
        clicker->body = body;
        clicker->kick *= speed;
        clicker->sideways *= speed;
        clicker->loudAt *= speed;
        clicker->restBeforeKick *= speed;
    }
    return root;
}

TINYZOO_SCENE("PhysicsDemo") {
    auto* cam = Camera::CreateMain(rt, kCameraSize);
    cam->background = {0.88f, 0.95f, 0.98f, 1};

    BallPen pen;
    const float wallX = std::min(kWallX, kCameraSize * Screen::Aspect() - 0.4f);
    pen.left = -wallX + pen.thickness / 2;
    pen.right = wallX - pen.thickness / 2;
    AddBouncingBalls(rt, pen);
}

}  // namespace engine
