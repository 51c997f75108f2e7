/*
 * Until isClean is set, the position is computed afresh from noise each frame, with the starting
 * coordinates as second input so that flies starting apart take different paths; afterwards it is
 * moved on from where it was.
 */
#include "games/serving/clean/Fly.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteFade.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

namespace games::clean {
using namespace engine;

void Fly::OnFirstFrame() {
    initialPosX = transform().position().x;
    initialPosY = transform().position().y;
    if (auto* r = object().GetComponent<SpriteRenderer>()) {
        r->color.a = 0;
        tween::FadeAlpha(*r, 1, kFadeIn).SetEase(Ease::InBack);
    }
}

void Fly::OnFrame() {
    Vec3 p = transform().position();
    if (!isClean) {
        const float t = Time::time();
        transform().SetPosition(
            {-PerlinNoise(t, initialPosX) * xMult, PerlinNoise(t, initialPosY) * yMult, p.z});
        return;
    }
    const float ax = character ? character->transform().position().x : 0.0f;
    const float dt = Time::deltaTime();
    // Sideways speed is twice the distance from the animal, so a fly 1 unit to its right leaves at
    // 2 units per second and keeps accelerating.
    transform().SetPosition(p + Vec3{2 * (p.x - ax), kClimb, 2} * dt);
}

}  // namespace games::clean
