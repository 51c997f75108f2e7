/*
 * Checks the card through a real runtime with scripted input, then its geometry, then its drawn
 * pixels. The input tests put a reading component in the scene under the card and compare what it
 * sees each frame with the card's own state, so a leaked touch or key shows up there. The geometry
 * tests need no runtime, and the picture test draws offscreen and reads the result back.
 */
#include "services/ads/HouseAdCard.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Pixels.h"
#include "engine/window/Screen.h"
#include "engine/window/Window.h"
#include "services/ads/HouseAdCardPicture.h"

namespace services {
namespace {
using engine::InputSystem;
using engine::Vec2;
using Layout = HouseAdCardLayout;

// What the rest of the application sees of the input in one frame.
struct Seen {
    bool held = false, pressed = false, released = false, back = false;
    int touches = 0;
    bool any() const { return held || pressed || released || back || touches > 0; }
};

// A component of the scene under the card that notes what it reads each frame.
struct Reader final : engine::Component {
    // One entry for each frame in which the component ran, so the last entry belongs to the latest
    // step.
    std::vector<Seen> frames;

  protected:
    void OnFrame() override {
        auto& in = runtime().Service<InputSystem>();
        frames.push_back(
            {in.primaryHeld(), in.primaryPressed(), in.primaryReleased(), in.backPressed(), in.touchCount()});
    }
};

// A 1280x720 screen with a loaded scene that holds the reader. The closes counter is raised by the
// callbacks the tests pass to the card, so it tells how many of them ran as well as whether the
// card closed.
struct Card : ::testing::Test {
    engine::Runtime rt;
    Reader* reader = nullptr;
    int closes = 0;

    void SetUp() override {
        rt.Service<engine::Screen>().SetSize(1280, 720);
        engine::SceneRegistry::Register(
            "card-under", [](engine::Runtime& r) { r.CreateObject("reader")->AddComponent<Reader>(); });
        ASSERT_TRUE(rt.LoadSceneNow("card-under"));
        reader = rt.FindObjectOfType<Reader>();
        // One step before the test begins gives the reader its first frame; LastSeen calls back()
        // on the list, which must not be empty.
        rt.Step();
    }
    engine::ScriptedInput& input() { return rt.Service<InputSystem>().Scripted(); }
    HouseAdCard& Open() {
        auto& card = HouseAdCard::Find(rt);
        card.Open([this] { ++closes; });
        return card;
    }
    Vec2 CloseCentre() const {
        auto r = Layout::CloseButton(1280, 720);
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    // Valid only after a step in which the current reader ran.
    Seen LastSeen() const { return reader->frames.back(); }
};

// Follows one touch through four frames: landing, resting, lifting and quiet. The card closes in
// the first, but the capture stays until the fourth, so the reader sees nothing in between.
TEST_F(Card, ATouchOnTheCloseButtonClosesAtOnceAndNothingOfItReachesTheApp) {
    auto& card = Open();
    EXPECT_TRUE(card.isOpen());
    EXPECT_TRUE(card.view->activeSelf());
    input().Down(CloseCentre());
    rt.Step();
    EXPECT_FALSE(card.isOpen()) << "closed in the frame the finger landed";
    EXPECT_FALSE(card.view->activeSelf());
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(LastSeen().any());
    rt.Step();  // the finger still down
    EXPECT_FALSE(LastSeen().any());
    input().Up(CloseCentre());
    rt.Step();  // the release
    EXPECT_FALSE(LastSeen().any());
    // The release itself still counts as input, so the capture survives this frame and ends in the
    // next one.
    EXPECT_TRUE(card.capturing());
    rt.Step();
    EXPECT_FALSE(card.capturing()) << "let go once nothing of the touch is left";
    // Afterwards the app has its input again.
    input().Down({100, 100});
    // A new press after the capture has ended reaches the reader, and the callback count stays at
    // 1 because the card is closed.
    rt.Step();
    EXPECT_TRUE(LastSeen().pressed);
    EXPECT_EQ(closes, 1);
}

TEST_F(Card, TheBackKeyClosesItAndIsNotPassedOn) {
    auto& card = Open();
    input().Back();
    rt.Step();
    EXPECT_FALSE(card.isOpen());
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(LastSeen().back);
    // A frame without the key is needed here: the card keeps the capture in the frame that closed
    // it and lets go in the first quiet one.
    rt.Step();
    input().Back();
    rt.Step();
    EXPECT_TRUE(LastSeen().back) << "the next back key belongs to the app again";
}

TEST_F(Card, TouchesElsewhereOnTheCardDoNothingAndReachNobody) {
    auto& card = Open();
    // The close target starts at about (1105, 545) on this screen. The point (40, 700) is high
    // enough but too far left, and (1240, 40) is far enough right but too low, so each axis is
    // tested by itself.
    const Vec2 elsewhere[] = {{640, 360}, {40, 40}, {40, 700}, {1240, 40}};
    for (Vec2 p : elsewhere) {
        input().Tap(p);
        rt.Step();
        EXPECT_FALSE(LastSeen().any()) << p.x << "," << p.y;
        // The tap's finger lifts in this second frame, and the release must stay hidden as well.
        rt.Step();
        EXPECT_FALSE(LastSeen().any()) << p.x << "," << p.y;
    }
    EXPECT_TRUE(card.isOpen());
    EXPECT_EQ(closes, 0);
    // A second finger on the close button while the first rests elsewhere still closes it.
    input().Down({640, 360}, 0);
    rt.Step();
    // The card looks at every touch that began in this frame, so the resting finger 0 does not
    // stop finger 1 from closing it.
    input().Down(CloseCentre(), 1);
    rt.Step();
    EXPECT_FALSE(card.isOpen());
    EXPECT_EQ(closes, 1);
}

// The load happens while the card is up, so the object, its open state and its hold on the input
// all have to survive the change of scene.
TEST_F(Card, ItIsKeptAcrossSceneLoadsAndShownOverTheNextScene) {
    auto& card = Open();
    rt.LoadScene("card-under");
    rt.Step();
    // The load replaces the scene's objects, so the old pointer must not be used again; the reader
    // of the new scene takes its place.
    reader = rt.FindObjectOfType<Reader>();
    ASSERT_TRUE(reader);
    // Comparing addresses shows that Find returned the kept card and did not make a second one.
    EXPECT_EQ(&HouseAdCard::Find(rt), &card);
    EXPECT_TRUE(card.isOpen());
    input().Tap({640, 360});
    rt.Step();
    EXPECT_FALSE(LastSeen().any()) << "the new scene is under the card too";
    rt.Step();  // the tap's finger lifts
    input().Down(CloseCentre());
    rt.Step();
    EXPECT_EQ(closes, 1);
}

TEST_F(Card, EveryShowsCallbackRunsWhenItCloses) {
    auto& card = Open();
    // This second Open finds the card already up and just adds its callback. The different steps
    // tell the two apart: 1 + 10 = 11 shows that each ran once.
    card.Open([this] { closes += 10; });
    input().Back();
    rt.Step();
    EXPECT_EQ(closes, 11);
    // The capture has not ended yet, so the card still receives this key, but it is no longer open
    // and does not close again.
    input().Back();
    rt.Step();
    EXPECT_EQ(closes, 11) << "a closed card has nothing more to report";
}

// The close button is a child-sized target in the top-right corner on every screen shape.
TEST(CardLayout, TheCloseButtonIsABigTargetInTheTopRightCorner) {
    // Wide, 4:3, square and upright shapes. The button is sized by the height alone, so the
    // upright 720x1280 screen is where it takes the largest share of the width.
    const SDL_Point sizes[] = {{1280, 720}, {1920, 1080}, {1024, 768}, {2340, 1080}, {720, 1280}, {800, 800}};
    for (auto [w, h] : sizes) {
        SCOPED_TRACE(::testing::Message() << w << "x" << h);
        const auto button = Layout::CloseButton(w, h);
        const auto target = Layout::CloseTarget(w, h);
        // In UI units: the reference keeps the height at 1080.
        EXPECT_GE(button.h * 1080.0f / h, 90.0f);
        EXPECT_GE(button.x, w / 2.0f);
        EXPECT_GE(button.y, h / 2.0f);
        EXPECT_LE(button.x + button.w, static_cast<float>(w));
        EXPECT_LE(button.y + button.h, static_cast<float>(h));
        EXPECT_TRUE(target.Contains({button.x, button.y}));
        EXPECT_TRUE(target.Contains({button.x + button.w, button.y + button.h}));
        // The slack must not reach the middle. The closest case is 720x1280: the button starts at
        // x = 476.8, the slack is 67.2, and so the target starts at 409.6, to the right of the
        // centre at 360.
        EXPECT_FALSE(target.Contains({w / 2.0f, h / 2.0f}));
        // The picture covers the whole screen.
        const auto picture = Layout::Picture(w, h);
        EXPECT_LE(picture.x, 0.0f);
        EXPECT_LE(picture.y, 0.0f);
        // The far edge is a sum of rounded floats, so it may fall short by a hundredth of a pixel.
        EXPECT_GE(picture.x + picture.w, static_cast<float>(w) - 0.01f);
        EXPECT_GE(picture.y + picture.h, static_cast<float>(h) - 0.01f);
    }
}

using engine::testing::DrawAndRead;
using engine::testing::PixelAt;
using engine::testing::Rgb;

// Drawn over everything, on every screen shape: a scene sprite covering the screen in pure red is
// gone under the card, and the close button is where the touch target is.
// TINYZOO_AD_CARD_SHOT=prefix keeps the pictures as prefix-<w>x<h>.png.
TEST(CardPicture, DrawsInFrontOfTheSceneWithTheCloseButtonInItsCorner) {
    // All three are narrower than the design box, so the picture is 800x360 each time and loses
    // 80, 160 and 10 pixels on either side.
    const SDL_Point sizes[] = {{640, 360}, {480, 360}, {780, 360}};
    for (auto [kW, kH] : sizes) {
        SCOPED_TRACE(::testing::Message() << kW << "x" << kH);
        engine::LogCapture log;
        engine::Runtime rt;
        ASSERT_TRUE(engine::OpenOffscreen(rt, kW, kH));
        auto* cam = rt.CreateObject("camera");
        cam->tag = "MainCamera";
        cam->AddComponent<engine::Camera>();
        cam->transform().SetPosition({0, 0, -10});
        auto* red = rt.CreateObject("red wall")->AddComponent<engine::SpriteRenderer>();
        red->sprite = engine::Sprite::FromSvg(
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10" fill="#ff0000"/></svg>)",
            "red");
        red->size = {40, 40};
        // A very high order within the scene; the card sets only its sorting layer, so that has to
        // be enough to bring it to the front.
        red->sortingOrder = 1000000;
        auto& card = HouseAdCard::Find(rt);
        // Drawn before the card opens, to prove that the red wall really shows. Without this the
        // later count of no red pixels could pass on an empty scene.
        auto under = DrawAndRead(rt);
        ASSERT_TRUE(under);
        const Rgb wall = PixelAt(under.get(), 10, 10);
        EXPECT_GT(wall.r, 240);
        EXPECT_LT(wall.g, 20);

        // An empty callback is allowed: Open does not store it, so there is nothing to run at a
        // close.
        card.Open({});
        auto shot = DrawAndRead(rt);
        ASSERT_TRUE(shot);
        if (const char* keep = std::getenv("TINYZOO_AD_CARD_SHOT"))
            IMG_SavePNG(
                shot.get(),
                (std::string(keep) + "-" + std::to_string(kW) + "x" + std::to_string(kH) + ".png").c_str());
        int redPixels = 0;
        // Every fourth pixel in both directions is enough to find an uncovered strip and keeps the
        // loop short.
        for (int y = 0; y < kH; y += 4)
            for (int x = 0; x < kW; x += 4) {
                const Rgb p = PixelAt(shot.get(), x, y);
                if (p.r > 240 && p.g < 20 && p.b < 20) ++redPixels;
            }
        EXPECT_EQ(redPixels, 0) << "nothing of the scene shows through";
        // The button's face is the purple of its picture.
        const auto button = Layout::CloseButton(kW, kH);
        // A point 30 percent in from the button's corner, taken from the same layout rectangle
        // that the touch target is built on, so a button drawn elsewhere fails the colour test.
        const Rgb face = PixelAt(shot.get(), static_cast<int>(button.x + button.w * 0.3f),
                                 static_cast<int>(button.y + button.h * 0.3f));
        EXPECT_GT(face.b, face.g + 40) << face.r << "," << face.g << "," << face.b;
        // A sprite that fails to load is skipped in drawing, so the pixels alone might not show
        // it; the captured log does.
        EXPECT_EQ(log.Count("resource not found"), 0) << "the card's pictures and the cast's poses exist";
    }
}

}  // namespace
}  // namespace services
