/*
 * Copies a material's texture and modulation onto the sprite renderer or UI image of the same
 * object, remembering the material and its version so that later calls do nothing until one of
 * them changes.
 */
#include "engine/effects/SpriteMaterial.h"

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"

namespace engine {

void SpriteMaterial::Apply() {
    const Material* m = material.get();
    auto* r = object().GetComponent<SpriteRenderer>();
    // The sprite renderer wins when the object has both.
    auto* img = r ? nullptr : object().GetComponent<ui::Image>();
    if (!m || (!r && !img) || (m == applied_ && m->version() == version_)) return;
    applied_ = m;
    version_ = m->version();
    const Color c = m->modulation();
    if (r) {
        if (m->texture() && r->sprite != m->texture()) r->SetSprite(m->texture());
        r->color = {c.r, c.g, c.b, r->color.a};
    } else {
        if (m->texture() && img->sprite != m->texture()) img->SetSprite(m->texture());
        img->color = {c.r, c.g, c.b, img->color.a};
    }
}

}  // namespace engine
