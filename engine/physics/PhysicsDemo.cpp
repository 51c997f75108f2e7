#include "engine/physics/PhysicsDemo.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Shape2D.h"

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
        body->AddImpulse({0, kick * body->mass});
    }
}

namespace {
// Layout, in world units (the camera sees about 19 x 10.7 around the origin).
constexpr float kFloorY = -4.5f;
constexpr float kWallX = 8.5f;
struct BallSpec {
    float x, y, radius, bounciness, pitch;
};
constexpr BallSpec kBalls[] = {
    {-6, 3.5f, 0.7f, 0.75f, 0.8f}, {-3, 1.0f, 0.5f, 0.8f, 1.0f}, {0, 4.0f, 0.35f, 0.85f, 1.3f},
    {3, 2.0f, 0.6f, 0.7f, 0.9f},   {6, 3.0f, 0.25f, 0.9f, 1.6f},
};
}  // namespace

TINYZOO_SCENE("PhysicsDemo") {
    auto wall = [&](const std::string& name, Vec3 at, Vec2 size) {
        auto* o = rt.CreateObject(name);
        o->tag = "Wall";
        o->transform().SetPosition(at);
        o->AddComponent<BoxShape2D>()->size = size;
    };
    wall("Floor", {0, kFloorY, 0}, {2 * kWallX + 1, 1});
    wall("Left wall", {-kWallX, 0, 0}, {1, 10});
    wall("Right wall", {kWallX, 0, 0}, {1, 10});
    // A ramp in the middle so the balls wander instead of bouncing on the spot.
    auto* ramp = rt.CreateObject("Ramp");
    ramp->transform().SetPosition({0, kFloorY + 0.5f, 0});
    ramp->AddComponent<PolygonShape2D>()->points = {{-1.5f, 0}, {1.5f, 0}, {0, 0.8f}};

    const auto click = ClickSound();
    int i = 0;
    for (const BallSpec& b : kBalls) {
        auto* ball = rt.CreateObject("Ball " + std::to_string(i++));
        ball->tag = "Ball";
        ball->transform().SetPosition({b.x, b.y, 0});
        auto* body = ball->AddComponent<Body2D>();
        body->mass = b.radius * b.radius * 4;
        auto* shape = ball->AddComponent<CircleShape2D>();
        shape->radius = b.radius;
        shape->bounciness = b.bounciness;
        shape->friction = 0.2f;
        auto* source = ball->AddComponent<SoundSource>();
        source->clip = click;
        source->SetPitch(b.pitch);
        auto* clicker = ball->AddComponent<BounceClick>();
        clicker->source = source;
        clicker->body = body;
    }
}

}  // namespace engine
