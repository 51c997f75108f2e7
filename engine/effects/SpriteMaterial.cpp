#include "engine/effects/SpriteMaterial.h"

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void SpriteMaterial::Apply() {
    const Material* m = material.get();
    auto* r = object().GetComponent<SpriteRenderer>();
    if (!m || !r || (m == applied_ && m->version() == version_)) return;
    applied_ = m;
    version_ = m->version();
    if (m->texture() && r->sprite != m->texture()) r->SetSprite(m->texture());
    const Color c = m->modulation();
    r->color = {c.r, c.g, c.b, r->color.a};
}

}  // namespace engine
