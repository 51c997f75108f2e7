// The colour remap pass and the scene-name marker.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/effects/ColorPass.h"
#include "engine/render/Camera.h"
#include "play/screen/Gradient_Remaper_Pass.h"
#include "play/screen/SceneAssetPathAsStringAttribute.h"

using namespace engine;
using namespace play;

// Follows one number from the component's val to the material and on to the remapped colour.
// OnCreate adds the ColorPass beside the component, and OnFrame writes "_Value" and hands the pass
// the same material, so both need a loaded scene and a step.
TEST(GradientRemaperPass, ValueFollowsValOnTheNextFrameThroughTheCamerasColourPass) {
    Runtime rt;
    // Filled in by the scene builder below, which captures it by reference, so it is null until
    // the scene has loaded.
    Gradient_Remaper_Pass* pass = nullptr;
    auto material = std::make_shared<Material>();
    material->gradient = {Color{0, 0, 0.4f, 1}, Color{1, 0.9f, 0.3f, 1}};
    SceneRegistry::Register("RemapTest", [&](Runtime& r) {
        SceneObject* cam = r.CreateObject("Main Camera");
        cam->AddComponent<Camera>();
        pass = cam->AddComponent<Gradient_Remaper_Pass>();
        pass->imageEffect.Set(material);
        pass->val = 1;
    });
    ASSERT_TRUE(rt.LoadSceneNow("RemapTest"));
    rt.Step();
    auto* colour = pass->object().GetComponent<ColorPass>();
    ASSERT_NE(colour, nullptr);
    // Compares pointers: the pass must share this very material, since a copy would miss later
    // values.
    EXPECT_EQ(colour->imageEffect.get(), material.get()) << "the camera's pass draws through the effect";
    EXPECT_FLOAT_EQ(material->GetFloat("_Value", -1), 1);
    pass->val = 0;
    // Still 1 here, because val reaches the material only in OnFrame.
    EXPECT_FLOAT_EQ(material->GetFloat("_Value", -1), 1);
    rt.Step();
    EXPECT_FLOAT_EQ(material->GetFloat("_Value", -1), 0);
    // With _Value 0 the pass leaves colours alone; with 1 it remaps them.
    const Color grey{0.5f, 0.5f, 0.5f, 1};
    EXPECT_EQ(ColorPass::Remap(*material, grey), grey);
    pass->val = 1;
    rt.Step();
    EXPECT_NE(ColorPass::Remap(*material, grey), grey);
}

// Store cuts at the last slash of either kind, then at the last dot of what remains.
TEST(SceneAssetPathAsString, StoresTheSceneNameOnlyUnlessTheWholePathIsAsked) {
    struct Case {
        const char* chosen;
        bool whole;
        const char* stored;
    };
    // The cases are a full path, a bare name with nothing to cut, a backslash path, and a whole
    // path kept with its extension.
    for (const Case c : {Case{"Scenes/Games/Puzzle.scene", false, "Puzzle"}, Case{"Puzzle", false, "Puzzle"},
                         Case{"Scenes\\Skate.scene", false, "Skate"},
                         Case{"Scenes/Games/Puzzle.scene", true, "Scenes/Games/Puzzle.scene"}}) {
        const SceneAssetPathAsStringAttribute marker(c.whole);
        EXPECT_EQ(marker.Store(c.chosen), c.stored) << c.chosen;
    }
    constexpr SceneAssetPathAsStringAttribute byDefault{};
    EXPECT_FALSE(byDefault.incluirTodoElPath);
}
