// Materials by path (a JSON file, else the texture of that name), parameters, instance copies,
// and a material on a sprite renderer and on a mesh.
#include "engine/effects/Material.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/effects/EffectsTestKit.h"
#include "engine/effects/Mesh.h"
#include "engine/effects/SpriteMaterial.h"
#include "engine/testing/TestScene.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Runs the loader on a temporary resource root. The old root is saved by a member initialiser,
// which runs before SetUp replaces it, so TearDown can put it back.
struct MaterialFiles : ::testing::Test {
    TempDir dir;
    std::filesystem::path oldRoot = Resources::Root();
    void SetUp() override {
        std::filesystem::create_directories(dir.path() / "Art" / "Cards");
        const auto art = oldRoot / "Art" / "Gallery" / "star.svg";
        std::filesystem::copy_file(art, dir.path() / "Art" / "Cards" / "star.svg");
        // This picture shares its name with face.json, so the test can tell which of the two a
        // path without an extension picks.
        std::filesystem::copy_file(art, dir.path() / "Art" / "Cards" / "face.svg");
        std::ofstream(dir.path() / "Art" / "Cards" / "face.json")
            << R"({"format": "tinyzoo-material 1", "texture": "Art/Cards/star", "color": "#ff000080",
                  "floats": {"_Efecto": 1}, "effectColor": "#2040a0"})";
        // Valid JSON with the wrong format, so loading gets through the parser and is turned down
        // by the format check.
        std::ofstream(dir.path() / "Art" / "Cards" / "broken.json") << R"({"format": "something else"})";
        Resources::SetRoot(dir.path());
    }
    void TearDown() override {
        Resources::SetRoot(oldRoot);
        // Resources are shared by path, so without this a later test could be handed a sprite from
        // the temporary folder.
        Resources::ClearCache();
    }
};

TEST_F(MaterialFiles, APathIsAMaterialFileOrElseTheTextureOfThatName) {
    auto file = Material::Load("Art/Cards/face");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->texture(), Resources::Load<Sprite>("Art/Cards/star")) << "the file wins over face.svg";
    // The last two hex digits are the alpha: 80 is 128 of 255, about 0.502.
    EXPECT_NEAR(file->color().a, 128 / 255.0f, 1e-3f);
    EXPECT_EQ(file->GetFloat("_Efecto"), 1.0f);
    auto plain = Material::Load("Art/Cards/star");
    ASSERT_TRUE(plain);
    // The same pointer, not just an equal picture: LoadFile turns a picture under the root back
    // into a resource path instead of loading it a second time.
    EXPECT_EQ(plain->texture(), Resources::Load<Sprite>("Art/Cards/star"));
    EXPECT_EQ(plain->color(), Color::White());
    EXPECT_EQ(Material::Load("Art/Cards/face"), file) << "shared per path";
    // Capturing starts only now, so messages from the loads above are not counted.
    LogCapture log;
    EXPECT_FALSE(Material::Load("Art/Cards/broken"));
    EXPECT_FALSE(Material::Load("Art/Cards/none"));
    EXPECT_EQ(log.Count("broken"), 2) << "what it is, and that it could not be read";
    EXPECT_EQ(log.Count("none"), 1);
}

TEST_F(MaterialFiles, EfectoFadesTheModulationFromTheEffectColourToThePlainTint) {
    // The loaded material is shared through the cache, so the test changes a copy. Its file tint
    // is red; white takes that factor out and leaves the effect part alone to compare.
    auto m = Material::Load("Art/Cards/face")->Copy();
    m->SetColor(Color::White());
    struct Case {
        float efecto;
        Color expected;
    };
    const Color fx = Color::FromHex("#2040a0");
    // At 0.5 each channel lies midway between 1 and the effect colour: red 0x20 is about 0.125,
    // which gives about 0.563.
    for (Case c : {Case{1, fx}, Case{0, Color::White()},
                   Case{0.5f, {(1 + fx.r) / 2, (1 + fx.g) / 2, (1 + fx.b) / 2, 1}}}) {
        m->SetFloat("_Efecto", c.efecto);
        const Color got = m->modulation();
        EXPECT_NEAR(got.r, c.expected.r, 1e-4f);
        EXPECT_NEAR(got.g, c.expected.g, 1e-4f);
        EXPECT_NEAR(got.b, c.expected.b, 1e-4f);
    }
}

TEST(MaterialInstances, ACopyChangesAloneAndTheSlotCopiesOnFirstUse) {
    auto shared = std::make_shared<Material>();
    shared->name = "shared";
    shared->SetFloat("_Efecto", 1);
    MaterialSlot a, b;
    a.Set(shared);
    b.Set(shared);
    EXPECT_EQ(a.get(), b.get());
    Material* mine = a.instance();
    EXPECT_NE(mine, shared.get());
    EXPECT_EQ(a.instance(), mine) << "one copy, kept";
    EXPECT_EQ(mine->name, "shared (Instance)");
    // Read after the copy was made, because Copy itself raises the version; the comparison below
    // then sees only the effect of SetFloat.
    const uint64_t v = mine->version();
    mine->SetFloat("_Efecto", 0.25f);
    EXPECT_GT(mine->version(), v);
    EXPECT_EQ(shared->GetFloat("_Efecto"), 1.0f);
    EXPECT_EQ(b.get()->GetFloat("_Efecto"), 1.0f);
    EXPECT_EQ(mine->GetFloat("_Efecto"), 0.25f);
    // Asking for an absent key returns the caller's fallback.
    EXPECT_EQ(mine->GetFloat("_Missing", -2), -2.0f);

    // Copying a renderer's slot (a template's instance): an own material is copied again, a
    // shared one stays shared.
    MaterialSlot copied = a, sharedCopy = b;
    // The slot a owns its material, so copying the slot clones it; b only refers to the shared
    // one, so its copy keeps the same pointer.
    EXPECT_NE(copied.get(), mine);
    copied.get()->SetFloat("_Efecto", 0.75f);
    EXPECT_EQ(mine->GetFloat("_Efecto"), 0.25f);
    EXPECT_EQ(sharedCopy.get(), shared.get());
}

struct MaterialDraw : DrawFixture {};

// The sprite and the mesh texture are both plain white, so each pixel read back shows the
// material's tint and nothing else.
TEST_F(MaterialDraw, SpriteRenderersAndMeshesDrawThroughTheirMaterials) {
    SpriteRenderer* sr = Square("sprite", {-3, 0, 0}, 0xffffffff, 2);
    auto* sm = sr->object().AddComponent<SpriteMaterial>();
    auto tint = std::make_shared<Material>();
    tint->SetColor({0, 1, 0, 1});
    // The slot holds the very object passed in, so tint can be checked at the end for changes that
    // leaked into it.
    sm->SetMaterial(tint);
    sr->color.a = 1;

    SceneObject* card = rt.CreateObject("card");
    card->transform().SetPosition({3, 0, 0});
    auto* mr = card->AddComponent<MeshRenderer>();
    mr->mesh = Mesh::Quad({2, 2});
    auto face = std::make_shared<Material>();
    face->SetTexture(Solid(4, 4, 0xffffffff));
    face->SetColor({1, 0, 0, 1});
    mr->SetMaterial(0, face);
    SurfacePtr pic = Draw();
    EXPECT_EQ(At(pic.get(), Vec2(-3, 0)), kGreen);
    EXPECT_EQ(At(pic.get(), Vec2(3, 0)), kRed);

    // The renderer's own copy: the shared material is untouched.
    mr->MaterialInstance(0)->SetColor({0, 0, 1, 1});
    sm->instance()->SetColor({1, 0, 0, 1});
    SurfacePtr after = Draw();
    // Both colours differ from the first picture, so a tint kept from the earlier draw would fail
    // here: the mesh goes from red to blue, the sprite from green to red.
    EXPECT_EQ(At(after.get(), Vec2(3, 0)), kBlue);
    EXPECT_EQ(At(after.get(), Vec2(-3, 0)), kRed);
    // The originals still have their first colours, which shows that both changes went to copies.
    EXPECT_EQ(face->color(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(tint->color(), (Color{0, 1, 0, 1}));
}

}  // namespace
