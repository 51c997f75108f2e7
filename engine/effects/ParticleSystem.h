#pragma once
// Particle systems: sprites emitted from a point, flying, falling, fading and shrinking.
//
// Rules:
// - Play() starts a stopped system from its time 0 (bursts armed again); on a playing system it
//   does nothing. Stop() ends emission; living particles fly on to the end of their lives
//   (Stop(true) also clears them). A non-looping system stops emitting after `duration` and stays
//   playing until its last particle has died, then it is stopped.
// - With `playOnEnable` a system plays when it is enabled or its object activated; deactivating
//   (or disabling) stops it and clears its particles, so deactivate + activate restarts it.
// - Emission: `rate` particles a second, plus `bursts` (count at a time into each cycle). Each
//   particle starts at the emitter (the transform's position plus `shapePosition`, turned with the
//   transform; a game may move it every frame), within `radius` of it, going along `direction`
//   (turned with the transform) give or take `spread` degrees about the transform's Z axis, at a
//   speed, size, rotation and lifetime picked in their ranges.
// - Each frame, at the layout phase (after per-frame steps, tweens and late steps, so positions
//   set anywhere in the frame count), living particles age by the frame's scaled time, fall by
//   `gravity` and move; those past their lifetime go. In world space (the default) particles stay
//   where they were emitted when the emitter moves; otherwise they move with it.
// - Colour and size follow `colorOverLife` / `sizeOverLife` keys over the particle's life (0..1),
//   times the start colour and size. Every pick comes from engine::Random, so a seed reproduces it.
// - Drawn as quads facing the camera in one batch, with the renderable's sorting layer and order
//   (give it an order above a canvas's to draw over the UI).
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderable.h"
#include "engine/render/Sprite.h"

namespace engine {

struct Range {
    float min = 0, max = 0;
    float Pick() const;
};

struct ParticleSettings {
    float duration = 1;  // seconds of one emission cycle
    bool loop = true;
    bool playOnEnable = true;
    bool worldSpace = true;
    Range lifetime{1, 1};
    Range speed{2, 2};
    Range size{0.3f, 0.3f};
    Range rotation{0, 0};         // degrees at birth
    Range angularVelocity{0, 0};  // degrees a second
    Color startColor = Color::White();
    Vec3 gravity{0, 0, 0};  // world units a second squared
    float rate = 10;        // particles a second
    struct Burst {
        float time = 0;
        int count = 10;
    };
    std::vector<Burst> bursts;
    Vec3 direction{0, 1, 0};
    float spread = 30;  // degrees either side of the direction
    float radius = 0;   // of the emission disc
    struct ColorKey {
        float t;
        Color color;
    };
    std::vector<ColorKey> colorOverLife;  // empty: no change
    struct SizeKey {
        float t, size;
    };
    std::vector<SizeKey> sizeOverLife;  // empty: no change
    int maxParticles = 1000;
    std::string sprite;  // resource path

    // From a JSON data asset (format "tinyzoo-particles 1"); unknown fields are ignored, missing
    // ones keep their defaults. False (with a log line) for a file that is not one.
    static bool FromJson(const nlohmann::json& j, ParticleSettings& out);
    static bool Load(const std::string& resourcePath, ParticleSettings& out);
    Color ColorAt(float life) const;
    float SizeAt(float life) const;
};

struct Particle {
    Vec3 position, velocity;
    float age = 0, lifetime = 1, size = 1, rotation = 0, angularVelocity = 0;
    Color color;
};

class ParticleSystem : public Cloneable<ParticleSystem, Renderable> {
  public:
    ParticleSettings main;
    std::shared_ptr<Sprite> sprite;  // null: plain squares
    Vec3 shapePosition{0, 0, 0};     // the emitter, local to the transform
    bool useUnscaledTime = false;

    void Play();
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    float time() const { return time_; }  // into the current cycle
    void Emit(int count);
    void SetSprite(const std::string& path);
    void ApplySettings(const ParticleSettings& s);  // takes them, loading their sprite

    // Advances by dt seconds (the particle system of the runtime calls it every frame).
    void Simulate(float dt);

    bool ShouldDraw() const override { return !particles_.empty(); }
    void Render(RenderContext& ctx) const override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    Vec3 EmitterWorld() const;
    std::vector<Particle> particles_;
    std::vector<bool> burstFired_;
    bool playing_ = false, emitting_ = false;
    float time_ = 0, pending_ = 0;
    Vec3 lastOrigin_{0, 0, 0};  // for local-space systems: where the transform was
    bool hasOrigin_ = false;
};

// Steps every enabled particle system once a frame (a runtime service).
class ParticleWorld {
  public:
    explicit ParticleWorld(Runtime& rt);
    void Add(ParticleSystem* ps);

  private:
    std::vector<Ref<ParticleSystem>> systems_;
};

}  // namespace engine
