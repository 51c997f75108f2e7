#pragma once
// A material on a sprite renderer or a UI image (a tint material on an image, a constellation
// picture's "_Efecto"). Whenever the material (or its contents) changes, at the late step, the
// renderer or image takes the material's texture (when it has one) and the red, green and blue
// of its modulation (tint x effect); its alpha stays the game's, so fades still work.
#include <string>

#include "engine/core/Component.h"
#include "engine/effects/Material.h"

namespace engine {

class SpriteMaterial : public Cloneable<SpriteMaterial> {
  public:
    MaterialSlot material;
    void SetMaterial(const std::string& path) { material.Set(path); }
    void SetMaterial(std::shared_ptr<Material> m) { material.Set(std::move(m)); }
    Material* instance() { return material.instance(); }  // this renderer's own copy
    void Apply();                                         // now, rather than at the late step

  protected:
    void OnEnable() override { Apply(); }
    void OnLateFrame() override { Apply(); }

  private:
    const Material* applied_ = nullptr;
    uint64_t version_ = 0;
};

}  // namespace engine
