// A masked picture recomposed frame after frame (a moving mask) keeps its unmasked picture and
// composition surface between frames; each composition must still be what a fresh one would be.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/effects/EffectsTestKit.h"
#include "engine/effects/SpriteMask.h"

using namespace engine;
using namespace engine::testing;

namespace {

// The circle touches all four edges, so the mask's quad and its shape differ only near the
// corners.
const char* kDot =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><circle cx="50" cy="50" r="50" fill="#fff"/></svg>)";
// Colour edges inside the picture make shifted pixels show up in a comparison, which one flat
// colour would hide.
const char* kStripes =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="40"><rect width="60" height="40" fill="#f00"/><rect x="20" width="20" height="40" fill="#00f"/></svg>)";

// Both sprites are rasterised at their own size and compared row by row over width * 4 bytes,
// leaving out padding at the end of a row. A failed rasterisation counts as different.
bool SamePixels(const Sprite& a, const Sprite& b) {
    SurfacePtr pa = a.Rasterize({a.width(), a.height()}), pb = b.Rasterize({b.width(), b.height()});
    if (!pa || !pb || pa->w != pb->w || pa->h != pb->h) return false;
    for (int y = 0; y < pa->h; ++y)
        if (std::memcmp(static_cast<const Uint8*>(pa->pixels) + y * pa->pitch,
                        static_cast<const Uint8*>(pb->pixels) + y * pb->pitch,
                        static_cast<size_t>(pa->w) * 4) != 0)
            return false;
    return true;
}

struct Recompose : DrawFixture {
    SpriteMask* mask = nullptr;
    // Needs the mask from SetUp. Naming it in the list ties the picture to this one mask, whatever
    // other masks the scene holds.
    SpriteRenderer* MaskedPicture(const char* name, std::shared_ptr<Sprite> picture) {
        SceneObject* o = rt.CreateObject(name);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->SetSprite(std::move(picture));
        o->AddComponent<MaskedSprite>()->masks.push_back(mask);
        return r;
    }
    void SetUp() override {
        DrawFixture::SetUp();
        SceneObject* m = rt.CreateObject("mask");
        mask = m->AddComponent<SpriteMask>();
        mask->SetSprite(Sprite::FromSvg(kDot, "dot"));
        // The dot is one unit across, so it cuts a circle of radius 0.2 out of pictures 0.6 x 0.4
        // units large.
        m->transform().SetLocalScale({0.4f, 0.4f, 1});
    }
};

// A drawing (rasterised once, then reused) and a small bitmap (enlarged once, then reused).
TEST_F(Recompose, EachFrameOfAMovingMaskMatchesAFreshComposition) {
    struct Case {
        const char* what;
        std::shared_ptr<Sprite> picture;
    };
    const Case cases[] = {{"drawing", Sprite::FromSvg(kStripes, "stripes")},
                          {"bitmap", Solid(6, 4, 0xff00ff00, 10)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteRenderer* moving = MaskedPicture("moving", c.picture);
        auto* masked = moving->object().GetComponent<MaskedSprite>();
        // Composes the first picture, so that each move below rewrites an existing composition
        // instead of making one.
        masked->Refresh();
        uint64_t lastId = moving->sprite->id();
        for (int step = 1; step <= 4; ++step) {
            // The centre goes from (-0.15, 0.05) to (0.3, 0.2), the picture's top right corner.
            // Pixels inside the previous cut and outside the new one must become clear again,
            // which a rewrite of old pixels could miss.
            mask->transform().SetPosition({-0.3f + 0.15f * step, 0.05f * step, 0});
            masked->Refresh();
            ASSERT_NE(moving->sprite, c.picture) << "step " << step;
            EXPECT_NE(moving->sprite->id(), lastId) << "a new id at step " << step << ", for texture caches";
            lastId = moving->sprite->id();

            // A component with no earlier frames: its key and composition are new, while the
            // unmasked raster is shared with the moving one.
            SpriteRenderer* fresh = MaskedPicture("fresh", c.picture);
            fresh->object().GetComponent<MaskedSprite>()->Refresh();
            EXPECT_TRUE(SamePixels(*moving->sprite, *fresh->sprite)) << "step " << step;
            rt.Destroy(&fresh->object());
            // The late step refreshes the moving picture too, but its key is unchanged, so this
            // adds no composition.
            rt.Step();
        }
        // One for the start and one for each of the four moves.
        EXPECT_EQ(masked->compositions(), 5);
        rt.Destroy(&moving->object());
        rt.Step();
    }
}

// Swapping the picture for one of another size gives a composition of the new size and colours.
TEST_F(Recompose, ANewPictureOfAnotherSizeIsComposedAfresh) {
    SpriteRenderer* r = MaskedPicture("pic", Solid(6, 4, 0xff00ff00, 10));
    auto* masked = r->object().GetComponent<MaskedSprite>();
    masked->Refresh();
    const SDL_Point before{r->sprite->width(), r->sprite->height()};
    // 9 x 9 is enlarged 29 times to 261 x 261, where 6 x 4 gave 258 x 172. The sizes differ, so
    // the surface is replaced rather than rewritten.
    auto blue = Solid(9, 9, 0xff0000ff, 10);
    r->SetSprite(blue);
    masked->Refresh();
    // The renderer no longer shows the composition, which is how the component notices the new
    // source.
    ASSERT_EQ(masked->source(), blue);
    EXPECT_NE(r->sprite->width(), before.x);
    SpriteRenderer* fresh = MaskedPicture("fresh", blue);
    fresh->object().GetComponent<MaskedSprite>()->Refresh();
    EXPECT_TRUE(SamePixels(*r->sprite, *fresh->sprite));
}

// A mask taking turns among more pictures than it remembers shapes for: each turn cuts by the
// picture it shows now, never by one it showed before.
TEST_F(Recompose, AMaskTakingTurnsAmongPicturesCutsByTheCurrentOne) {
    const char* kBar =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><rect x="40" width="20" height="100" fill="#fff"/></svg>)";
    const char* kSlab =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><rect y="40" width="100" height="20" fill="#fff"/></svg>)";
    struct Turn {
        std::shared_ptr<Sprite> shape;
        bool centre, left, top;  // inside the mask at (0, 0), (-0.15, 0), (0, 0.15)
    };
    // Five turns against four remembered shapes: replacing the least recently used one drops each
    // picture before its turn comes round again. Each probe lies 0.15 from the centre, which is
    // 0.375 in mask units at scale 0.4: within the dot's 0.5, but beyond the 0.1 half-width of the
    // bar and the slab.
    const std::vector<Turn> turns = {
        {Sprite::FromSvg(kDot, "dot"), true, true, true},
        {Sprite::FromSvg(kBar, "bar"), true, false, true},
        {Sprite::FromSvg(kSlab, "slab"), true, true, false},
        {Solid(4, 4, 0xffffffff, 4), true, true, true},  // one unit across, like the drawings
        {Sprite::FromSvg(kBar, "bar2"), true, false, true},
    };
    SpriteRenderer* r = MaskedPicture("pic", Sprite::FromSvg(kStripes, "stripes"));
    auto* masked = r->object().GetComponent<MaskedSprite>();
    // The first round fills the empty slots; the later ones run wholly on reused slots, where
    // leftovers of an earlier shape would show.
    for (int round = 0; round < 3; ++round)
        for (size_t i = 0; i < turns.size(); ++i) {
            SCOPED_TRACE(::testing::Message() << "round " << round << " turn " << i);
            const Turn& t = turns[i];
            mask->SetSprite(t.shape);
            // Contains() samples the new shape first, and the Refresh() below then cuts by that
            // same slot.
            EXPECT_EQ(mask->Contains({0, 0, 0}), t.centre);
            EXPECT_EQ(mask->Contains({-0.15f, 0, 0}), t.left);
            EXPECT_EQ(mask->Contains({0, 0.15f, 0}), t.top);
            masked->Refresh();
            // Built from source(), because the renderer's own sprite is the composition and would
            // be cut a second time.
            SpriteRenderer* fresh =
                MaskedPicture("fresh", r->object().GetComponent<MaskedSprite>()->source());
            fresh->object().GetComponent<MaskedSprite>()->Refresh();
            EXPECT_TRUE(SamePixels(*r->sprite, *fresh->sprite));
            rt.Destroy(&fresh->object());
            rt.Step();
        }
}

}  // namespace
