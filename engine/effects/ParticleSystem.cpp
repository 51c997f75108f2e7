/*
 * Reads particle settings from JSON, emits and moves particles by them, and draws them as
 * camera-facing quads. Enabling a system registers it with ParticleWorld, whose layout-phase
 * callback calls Simulate; that step moves and expires living particles before emitting new ones,
 * and Render then derives size and colour from each particle's age. The emitting flag allows new
 * births from rate and bursts, while the playing flag of a finished one-shot system lasts until
 * its final particle is gone. Simulate moves particles whatever these flags say, so those from a
 * direct Emit on a stopped but enabled system still fly and die.
 */
#include "engine/effects/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/effects/Material.h"
#include "engine/render/Camera.h"

namespace engine {

// An empty or reversed range gives min and draws no random number, so fixed values do not advance
// the seeded sequence.
float Range::Pick() const {
    return max > min ? Random::Range(min, max) : min;
}

namespace {
// A number makes a fixed range (2 becomes 2..2) and a pair of numbers gives both ends; anything
// else, including the null of a missing field, keeps the fallback.
Range ReadRange(const nlohmann::json& j, Range fallback) {
    if (j.is_number()) return {j.get<float>(), j.get<float>()};
    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number())
        return {j[0].get<float>(), j[1].get<float>()};
    return fallback;
}
// Two numbers are enough and leave z at 0. A component that is not a number becomes 0, not the
// fallback's value.
Vec3 ReadVec3(const nlohmann::json& j, Vec3 fallback) {
    if (!j.is_array() || j.size() < 2) return fallback;
    Vec3 v{0, 0, 0};
    for (size_t i = 0; i < std::min<size_t>(3, j.size()); ++i)
        if (j[i].is_number()) v[static_cast<int>(i)] = j[i].get<float>();
    return v;
}
}  // namespace

// Values are laid over what `s` already holds, so reading into filled settings changes just the
// fields present. A rejected format leaves `s` untouched.
bool ParticleSettings::FromJson(const nlohmann::json& j, ParticleSettings& s) {
    if (!j.is_object() || j.value("format", "") != "tinyzoo-particles 1") {
        Log::Warning("not a particle settings file (format \"tinyzoo-particles 1\")");
        return false;
    }
    auto num = [&](const char* k, float d) {
        return j.contains(k) && j[k].is_number() ? j[k].get<float>() : d;
    };
    auto flag = [&](const char* k, bool d) {
        return j.contains(k) && j[k].is_boolean() ? j[k].get<bool>() : d;
    };
    auto opt = [&](const char* k) { return j.contains(k) ? j[k] : nlohmann::json(); };
    s.duration = num("duration", s.duration);
    s.loop = flag("loop", s.loop);
    s.playOnEnable = flag("playOnEnable", s.playOnEnable);
    s.worldSpace = flag("worldSpace", s.worldSpace);
    s.lifetime = ReadRange(opt("lifetime"), s.lifetime);
    s.speed = ReadRange(opt("speed"), s.speed);
    s.size = ReadRange(opt("size"), s.size);
    s.rotation = ReadRange(opt("rotation"), s.rotation);
    s.angularVelocity = ReadRange(opt("angularVelocity"), s.angularVelocity);
    if (j.contains("color") && j["color"].is_string()) s.startColor = Color::FromHex(j["color"]);
    s.gravity = ReadVec3(opt("gravity"), s.gravity);
    s.rate = num("rate", s.rate);
    s.direction = ReadVec3(opt("direction"), s.direction);
    s.spread = num("spread", s.spread);
    s.radius = num("radius", s.radius);
    s.maxParticles = static_cast<int>(num("maxParticles", static_cast<float>(s.maxParticles)));
    if (j.contains("sprite") && j["sprite"].is_string()) s.sprite = j["sprite"];
    // An array replaces the whole list, so an empty one removes the bursts already there; the two
    // key lists below follow the same rule.
    if (auto b = opt("bursts"); b.is_array()) {
        s.bursts.clear();
        for (auto& e : b)
            if (e.is_object()) s.bursts.push_back({e.value("time", 0.0f), e.value("count", 10)});
    }
    // Keys stay in file order. ColorAt and SizeAt walk them from the front, so they must be listed
    // by rising t.
    if (auto c = opt("colorOverLife"); c.is_array()) {
        s.colorOverLife.clear();
        for (auto& e : c)
            if (e.is_object() && e.contains("color") && e["color"].is_string())
                s.colorOverLife.push_back({e.value("t", 0.0f), Color::FromHex(e["color"])});
    }
    if (auto z = opt("sizeOverLife"); z.is_array()) {
        s.sizeOverLife.clear();
        for (auto& e : z)
            if (e.is_object()) s.sizeOverLife.push_back({e.value("t", 0.0f), e.value("size", 1.0f)});
    }
    return true;
}

bool ParticleSettings::Load(const std::string& path, ParticleSettings& out) {
    auto j = Resources::LoadJson(path);
    return j && FromJson(j->data, out);
}

Color ParticleSettings::ColorAt(float life) const {
    if (colorOverLife.empty()) return Color::White();
    if (life <= colorOverLife.front().t) return colorOverLife.front().color;
    // Finds the first key at or after `life` and blends from the one before: keys at 0.2 and 0.6
    // with life 0.3 give u = 0.25. Two keys at the same t make a hard step, the earlier colour
    // still holding at t itself.
    for (size_t i = 1; i < colorOverLife.size(); ++i) {
        const auto &a = colorOverLife[i - 1], &b = colorOverLife[i];
        if (life <= b.t) {
            const float u = b.t > a.t ? (life - a.t) / (b.t - a.t) : 1;
            return {Lerp(a.color.r, b.color.r, u), Lerp(a.color.g, b.color.g, u),
                    Lerp(a.color.b, b.color.b, u), Lerp(a.color.a, b.color.a, u)};
        }
    }
    return colorOverLife.back().color;
}

// A multiplier on the particle's own size, held flat outside the keys: from 1 at t 0 to 0 at t 1,
// life 0.75 gives 0.25.
float ParticleSettings::SizeAt(float life) const {
    if (sizeOverLife.empty()) return 1;
    if (life <= sizeOverLife.front().t) return sizeOverLife.front().size;
    for (size_t i = 1; i < sizeOverLife.size(); ++i) {
        const auto &a = sizeOverLife[i - 1], &b = sizeOverLife[i];
        if (life <= b.t) return Lerp(a.size, b.size, b.t > a.t ? (life - a.t) / (b.t - a.t) : 1);
    }
    return sizeOverLife.back().size;
}

void ParticleSystem::SetSprite(const std::string& path) {
    sprite = path.empty() ? nullptr : Resources::Load<Sprite>(path);
}

// Settings without a sprite path keep the current sprite. The clock and living particles carry on,
// so a running system changes in flight.
void ParticleSystem::ApplySettings(const ParticleSettings& s) {
    main = s;
    if (!s.sprite.empty()) SetSprite(s.sprite);
}

void ParticleSystem::OnEnable() {
    // Registered even when it does not play at once, so particles from a direct Emit are stepped
    // as well.
    runtime().Service<ParticleWorld>().Add(this);
    if (main.playOnEnable) Play();
}

void ParticleSystem::OnDisable() {
    Stop(true);
}

void ParticleSystem::Play() {
    // A one-shot system that has finished emitting still counts as playing while particles live,
    // so it needs Stop before it can restart early.
    if (playing_) return;
    playing_ = emitting_ = true;
    time_ = pending_ = 0;
    burstFired_.assign(main.bursts.size(), false);
    // Forgets the old position, so particles left from an earlier run are not shifted by a move
    // made before this start.
    hasOrigin_ = false;
    if (isActiveAndEnabled()) runtime().Service<ParticleWorld>().Add(this);
}

void ParticleSystem::Stop(bool clear) {
    playing_ = emitting_ = false;
    if (clear) particles_.clear();
}

Vec3 ParticleSystem::EmitterWorld() const {
    return transform().TransformPoint(shapePosition);
}

void ParticleSystem::Emit(int count) {
    const Quat rot = transform().rotation();
    const Vec3 origin = EmitterWorld();
    const Vec3 axis = rot * Vec3(0, 0, 1);
    Vec3 dir = rot * main.direction;
    // Normalizing a zero vector would give NaN positions, so a missing direction becomes the
    // emitter's up.
    if (glm::length(dir) < 1e-6f) dir = rot * Vec3(0, 1, 0);
    dir = glm::normalize(dir);
    // Particles over the limit are dropped, not postponed: with 990 alive and a limit of 1000, a
    // burst of 20 yields 10.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < main.maxParticles; ++i) {
        Particle p;
        // The turn is about one axis, so the spread is a flat fan rather than a cone.
        const float turn = main.spread > 0 ? Random::Range(-main.spread, main.spread) : 0.0f;
        const Vec3 d = glm::angleAxis(turn * kDeg2Rad, axis) * dir;
        Vec3 at = origin;
        if (main.radius > 0) {
            // The square root spreads births evenly over the disc: a draw of 0.25 gives half the
            // radius, which encloses a quarter of the area.
            const float a = Random::Range(0.0f, 2 * kPi), r = main.radius * std::sqrt(Random::Value());
            at += rot * Vec3(std::cos(a) * r, std::sin(a) * r, 0);
        }
        p.position = at;
        // The order of these picks decides which random number each property gets; reordering them
        // changes what a seed reproduces.
        p.velocity = d * main.speed.Pick();
        // Kept above zero because Render divides age by lifetime.
        p.lifetime = std::max(1e-3f, main.lifetime.Pick());
        p.size = main.size.Pick();
        p.rotation = main.rotation.Pick();
        p.angularVelocity = main.angularVelocity.Pick();
        p.color = main.startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) dt = 0;
    // A local-space system carries its particles along with the emitter.
    const Vec3 origin = transform().position();
    // Only the emitter's movement is passed on; turning it does not swing living particles around.
    if (!main.worldSpace && hasOrigin_) {
        const Vec3 moved = origin - lastOrigin_;
        for (auto& p : particles_) p.position += moved;
    }
    lastOrigin_ = origin;
    hasOrigin_ = true;

    for (auto& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so gravity already acts in the first step: from rest,
        // -10 over 0.1 s gives velocity -1 and a move of -0.1.
        p.velocity += main.gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }
    // Ends are compared with a slack of 10 microseconds, so float frame times do not cost a frame.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime - 1e-5f; });

    // Emission follows the move, so newborn particles are first drawn at age 0 in their starting
    // place.
    if (emitting_) {
        // Bursts may be set after the system started playing (built in code, then configured).
        if (burstFired_.size() != main.bursts.size()) burstFired_.resize(main.bursts.size(), false);
        time_ += dt;
        for (size_t i = 0; i < main.bursts.size(); ++i)
            if (!burstFired_[i] && time_ >= main.bursts[i].time) {
                burstFired_[i] = true;
                Emit(main.bursts[i].count);
            }
        // The fraction is carried over so low rates are not lost: rate 10 with steps of 0.25 s
        // emits 2 and keeps 0.5, then emits 3.
        pending_ += main.rate * dt;
        const int n = static_cast<int>(pending_);
        pending_ -= static_cast<float>(n);
        Emit(n);
        if (time_ >= main.duration) {
            if (main.loop) {
                // The overshoot is kept so cycles do not drift: 1.25 with duration 1 continues at
                // 0.25. The floor prevents a remainder by zero.
                time_ = std::fmod(time_, std::max(1e-3f, main.duration));
                burstFired_.assign(main.bursts.size(), false);
            } else {
                emitting_ = false;
            }
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Render(RenderContext& ctx) const {
    const Camera& cam = ctx.camera;
    const Vec3 right = cam.transform().right(), up = cam.transform().up();
    const size_t n = particles_.size();
    std::vector<Vec3>& pts = ctx.scratch.points;
    std::vector<Vec2>& uv = ctx.scratch.uv;
    std::vector<Color>& col = ctx.scratch.colors;
    std::vector<int>& idx = ctx.scratch.indices;
    pts.clear();
    uv.clear();
    col.clear();
    idx.clear();
    pts.reserve(4 * n);
    uv.reserve(4 * n);
    col.reserve(4 * n);
    idx.reserve(6 * n);
    float biggest = 0;
    const Vec2 corner[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    const Vec2 cornerUv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (const Particle& p : particles_) {
        const float life = p.age / p.lifetime;
        const float s = p.size * main.SizeAt(life);
        const Color c = p.color * main.ColorAt(life);
        if (s <= 0 || c.a <= 0) continue;
        biggest = std::max(biggest, s);
        const float a = p.rotation * kDeg2Rad, ca = std::cos(a), sa = std::sin(a);
        // Taken from the list size, not the particle's position in the loop, because invisible
        // particles are skipped.
        const int base = static_cast<int>(pts.size());
        for (int k = 0; k < 4; ++k) {
            // Positive angles turn counter-clockwise: at 90 degrees the corner (-0.5, -0.5) moves
            // to (0.5, -0.5).
            const Vec2 q{corner[k].x * ca - corner[k].y * sa, corner[k].x * sa + corner[k].y * ca};
            pts.push_back(p.position + (right * q.x + up * q.y) * s);
            uv.push_back(cornerUv[k]);
            col.push_back(c);
        }
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    if (pts.empty()) return;
    SDL_Point raster{0, 0};
    if (sprite) {
        // The batch shares one raster size, so it is taken from the largest particle, measured on
        // screen at the emitter's position.
        const Vec3 a = cam.WorldToScreenPoint(transform().position());
        const Vec3 b = cam.WorldToScreenPoint(transform().position() + up * biggest);
        raster = sprite->RasterSize(glm::length(Vec2(b - a)));
    }
    // Quads are listed in order of birth, not by depth, as expiry keeps the order of the
    // survivors.
    ctx.DrawWorldTriangles(sprite.get(), raster, pts.data(), uv.data(), col.data(),
                           static_cast<int>(pts.size()), idx.data(), static_cast<int>(idx.size()));
}

ParticleWorld::ParticleWorld(Runtime& rt) {
    // The callback captures `this`, so this object must stay at its address for as long as the
    // runtime may run it.
    rt.AddSystem(Phase::Layout, [this, &rt] {
        const float dt = rt.time().deltaTime, udt = rt.time().unscaledDeltaTime;
        // Disabled systems leave the list here and come back through OnEnable.
        std::erase_if(systems_, [](const Ref<ParticleSystem>& r) { return !r || !r->isActiveAndEnabled(); });
        // Indexes: a system enabled by another's step joins at the end of this pass.
        for (size_t i = 0; i < systems_.size(); ++i)
            if (ParticleSystem* ps = systems_[i].Get(); ps && ps->isActiveAndEnabled())
                ps->Simulate(ps->useUnscaledTime ? udt : dt);
    });
}

// A second entry would step the system twice a frame, and both OnEnable and Play call this.
void ParticleWorld::Add(ParticleSystem* ps) {
    for (auto& r : systems_)
        if (r == ps) return;
    systems_.emplace_back(ps);
}

}  // namespace engine
