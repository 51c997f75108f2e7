#include "play/screen/Gradient_Remaper_Pass.h"

#include "engine/core/SceneObject.h"
#include "engine/effects/ColorPass.h"

namespace play {
using namespace engine;

void Gradient_Remaper_Pass::OnCreate() {
    if (!object().GetComponent<ColorPass>()) object().AddComponent<ColorPass>();
}

void Gradient_Remaper_Pass::OnFrame() {
    Material* m = imageEffect.get();
    if (!m) return;
    m->SetFloat("_Value", static_cast<float>(val));
    // The pass draws with the same material, so the new value shows in this very frame.
    if (auto* pass = object().GetComponent<ColorPass>(); pass && pass->imageEffect.get() != m)
        pass->imageEffect.Set(imageEffect.shared());
}

}  // namespace play
