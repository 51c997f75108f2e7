// The stacking scene as built for the game: the deck of nine, the fall straight down into the
// stack, the layout that keeps every piece reachable, the order rule, the fox's tail and the win.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <set>

#include "core/audio/AudioManager.h"
#include "core/cloud/CloudTestFixture.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Shape2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/window/Screen.h"
#include "games/puzzles/stack/ItemStack.h"
#include "games/puzzles/stack/StackManager.h"
#include "play/glide/Glide.h"
#include "play/grab/Grabber.h"
#include "play/win/WinManager.h"

using namespace engine;
using namespace games::stack;

namespace {

// Until the pieces have fallen in and reached their scatter places.
constexpr double kUntilScattered = 0.2 + 6 * 0.3 + 1.5 + 1.6;

// Loads the real scene and plays it through scripted touches, so the tests go through the same
// input, grabbing and frame updates as a player. Times are simulated by stepping the runtime.
struct StackTest : core::testing::CoreTest {
    std::unique_ptr<Runtime> rt;
    StackManager* manager = nullptr;

    void SetUp() override {
        CoreTest::SetUp();
        core::AudioManager::Reset();
        // The deck is static and outlives a Runtime, so it is emptied before and after each test;
        // otherwise the characters drawn would depend on which tests ran earlier.
        StackManager::ForgetDeck();
    }
    void TearDown() override {
        rt.reset();
        core::AudioManager::Reset();
        StackManager::ForgetDeck();
        CoreTest::TearDown();
    }
    // The seed is set before the scene loads because the character is drawn during loading.
    // Passing a character makes a deck of one, which forces the draw. The single step lets the
    // pieces run their first frame, so finalPos and the waiting positions are set on return.
    void Start(uint64_t seed = 3, const char* character = nullptr) {
        Random::Seed(seed);
        if (character) StackManager::animalName = {character};
        rt = std::make_unique<Runtime>();
        ASSERT_TRUE(rt->LoadSceneNow("Stack"));
        rt->Step();
        manager = rt->FindObjectOfType<StackManager>();
        ASSERT_NE(manager, nullptr);
    }
    ItemStack& Piece(int k) { return *manager->items.at(k)->GetComponent<ItemStack>(); }
    ScriptedInput& in() { return rt->Service<InputSystem>().Scripted(); }
    Vec2 ScreenAt(const Vec3& world) {
        const Vec3 s = Camera::MainOf(*rt)->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Leaves the finger down, so a test can look at the piece while it is held; Lift ends the
    // touch. The path is cut into equal moves with a frame after each, so the piece is dragged
    // rather than thrown across in one jump.
    void Press(Vec3 from, Vec3 to, int steps = 10) {
        in().Down(ScreenAt(from));
        rt->Step();
        for (int i = 1; i <= steps; ++i) {
            in().Move(ScreenAt(from + (to - from) * (float(i) / steps)));
            rt->Step();
        }
    }
    void Lift(Vec3 at) {
        in().Up(ScreenAt(at));
        rt->Step();
    }
    // Aims at the piece's own place, so it stacks only if it is next in order; otherwise it is let
    // go there and starts to glide back.
    void Carry(ItemStack& p) {
        Press(p.currentPosition(), p.finalPos);
        Lift(p.finalPos);
        rt->RunSeconds(0.1);
    }
    int Count(const std::string& sound) {
        int n = 0;
        // Each match adds one, and only the end of the name is compared, so any folder in front of
        // it does not matter.
        for (auto& s : manager->soundsPlayed()) n += s.ends_with(sound);
        return n;
    }
    // The piece's touch box in world units, centred on `at`.
    static Vec2 Box(ItemStack& p) { return p.object().GetComponent<BoxShape2D>()->size; }
};

TEST_F(StackTest, NineGamesShowEveryCharacterOnceThenAFreshDeckStarts) {
    std::set<std::string> seen;
    // Seeded once for all the games; seeding inside the loop would restart the random sequence for
    // each draw.
    Random::Seed(17);
    rt = std::make_unique<Runtime>();
    for (int game = 0; game < 9; ++game) {
        ASSERT_TRUE(rt->LoadSceneNow("Stack"));
        rt->Step();
        auto* m = rt->FindObjectOfType<StackManager>();
        const std::string name = m->character();
        EXPECT_TRUE(seen.insert(name).second) << name << " came twice";
        // One name leaves the deck per game: 8 remain after the first and 0 after the ninth.
        EXPECT_EQ(StackManager::animalName.size(), size_t(8 - game));
        for (int k = 0; k < 6; ++k) {
            auto* item = m->items.at(k).Get();
            EXPECT_EQ(item->GetComponent<SpriteRenderer>()->sprite->name(), name + "_" + std::to_string(k));
            EXPECT_EQ(item->GetComponent<ItemStack>()->myType, name);
        }
    }
    EXPECT_EQ(seen, (std::set<std::string>{"cebra", "dozi", "elef", "jiraf", "leon", "mona", "direra",
                                           "pingu", "vaved"}));
    ASSERT_TRUE(rt->LoadSceneNow("Stack"));
    rt->Step();
    // The empty deck is refilled with nine names and one is drawn at once, which leaves 8.
    EXPECT_EQ(StackManager::animalName.size(), 8u) << "the tenth game draws from a refilled deck";
}

TEST_F(StackTest, PiecesFallStraightIntoTheStackAndScatterToPlacesThatHideNothing) {
    // Screens of 16:9, 4:3 and 20:9. The narrow one matters most: its half width is about 6.67
    // units, so the scene pulls the side spots in from 5.2 to about 4.38 to keep the pieces on
    // screen.
    for (Vec2 size : {Vec2{1280, 720}, Vec2{1024, 768}, Vec2{2400, 1080}}) {
        StackManager::ForgetDeck();
        Random::Seed(5);
        rt = std::make_unique<Runtime>();
        rt->Service<engine::Screen>().SetSize(int(size.x), int(size.y));
        ASSERT_TRUE(rt->LoadSceneNow("Stack"));
        rt->Step();
        manager = rt->FindObjectOfType<StackManager>();
        for (int k = 0; k < 6; ++k) {
            ItemStack& p = Piece(k);
            EXPECT_EQ(p.currentPosition(), p.initialPos->transform().position()) << "waiting above";
            EXPECT_FLOAT_EQ(p.initialPos->transform().position().x, p.finalPos.x)
                << "straight above its place";
            // Each piece's lower edge must not be below the upper edge of the piece under it.
            // Neighbouring bands share an edge, so the small margin absorbs rounding; the bottom
            // piece has no neighbour and is held against -9 instead.
            EXPECT_GT(p.finalPos.y - Box(p).y / 2 + 1e-3f,
                      k ? Piece(k - 1).finalPos.y + Box(Piece(k - 1)).y / 2 : -9);
        }
        // This reaches 2.75 seconds. The last fall starts at 2.0 and takes 0.7, so all the pieces
        // are down, while the scatter does not begin until 3.5.
        rt->RunSeconds(0.2 + 6 * 0.3 + 0.75);
        for (int k = 0; k < 6; ++k)
            EXPECT_NEAR(glm::distance(Piece(k).currentPosition(), Piece(k).finalPos), 0, 1e-3f)
                << "fallen in";
        rt->RunSeconds(1.5 + 1.6);
        const Camera* cam = Camera::MainOf(*rt);
        // Spread apart: no box overlaps another's nor the finished stack.
        auto overlap = [](Vec3 a, Vec2 sa, Vec3 b, Vec2 sb) {
            // Two boxes overlap only when their centres are closer than half their summed sizes on
            // both axes; boxes that merely touch do not count.
            return std::abs(a.x - b.x) < (sa.x + sb.x) / 2 && std::abs(a.y - b.y) < (sa.y + sb.y) / 2;
        };
        for (int k = 0; k < 6; ++k) {
            ItemStack& p = Piece(k);
            ASSERT_TRUE(p.isActive()) << "arrived";
            // Two opposite corners are enough for an upright box: if both are on screen, so is the
            // rest.
            for (Vec3 corner : {p.currentPosition() + Vec3(Box(p) / 2.0f, 0),
                                p.currentPosition() - Vec3(Box(p) / 2.0f, 0)}) {
                const Vec3 s = cam->WorldToScreenPoint(corner);
                EXPECT_TRUE(s.x >= 0 && s.x <= size.x && s.y >= 0 && s.y <= size.y)
                    << "piece " << k << " off screen at " << size.x << "x" << size.y;
            }
            // The piece's own place is checked too, since a piece resting over it would hide where
            // it has to go. Only the comparison of current positions skips the piece itself.
            for (int j = 0; j < 6; ++j) {
                EXPECT_FALSE(overlap(p.currentPosition(), Box(p), Piece(j).finalPos, Box(Piece(j))))
                    << "piece " << k << " lies on the stack's piece " << j;
                if (j != k) {
                    EXPECT_FALSE(
                        overlap(p.currentPosition(), Box(p), Piece(j).currentPosition(), Box(Piece(j))))
                        << "pieces " << k << " and " << j << " overlap";
                }
            }
        }
    }
}

TEST_F(StackTest, NoPieceCanBeTakenBeforeItArrivesAndOnlyTheNextInOrderSnaps) {
    Start();
    // Stops at 3.55 seconds, just 0.05 into the glide, when the spots are given out but no piece
    // has arrived.
    rt->RunSeconds(0.2 + 6 * 0.3 + 1.5 + 0.05);
    ASSERT_TRUE(manager->scattered());
    EXPECT_EQ(Count("stack_pieces_fall"), 1);
    EXPECT_EQ(Count("stack_pieces_divide"), 1);
    ItemStack& second = Piece(1);
    const Vec3 flying = second.currentPosition();
    Press(flying, flying + Vec3(0, -1, 0), 3);
    // The piece turns active only on arrival, and that flag is what isActive reports.
    EXPECT_FALSE(second.grabbed) << "on its way out it cannot be taken";
    Lift(flying);
    rt->RunSeconds(1.6);

    // Order 1 before order 0: no snap; let go, it glides back.
    Press(second.currentPosition(), second.finalPos);
    EXPECT_TRUE(second.grabbed);
    // Nothing is stacked yet, so order 0 is wanted and this piece has order 1, however close it is
    // to its place.
    EXPECT_FALSE(second.stacked());
    Lift(second.finalPos);
    rt->RunSeconds(2.0);
    // The spot is kept until a piece stacks, so after a refused carry the piece still has
    // somewhere to return to.
    EXPECT_LT(glm::distance(second.currentPosition(), second.mySpot->transform().position()), 0.05f);

    Carry(Piece(0));
    EXPECT_TRUE(Piece(0).stacked());
    EXPECT_EQ(Count("puzzle_right"), 1);
    Carry(second);
    EXPECT_TRUE(second.stacked());
    EXPECT_EQ(Piece(0).object().parent(), second.object().parent());
    EXPECT_EQ(second.object().parent(), second.stackedParent.Get());
    EXPECT_FALSE(second.isActive());
    EXPECT_FALSE(second.mySpot);
    EXPECT_EQ(manager->stackedItem.size(), 2u);
    EXPECT_EQ(Count("puzzle_right"), 2);
    // Stacking cleared both the active flag and the spot, so this drag finds nothing to take and
    // no glide moves the piece.
    Press(second.finalPos, second.finalPos + Vec3(3, 0, 0));
    EXPECT_LT(glm::distance(second.currentPosition(), second.finalPos), 1e-4f) << "a stacked piece stays";
    Lift(second.finalPos + Vec3(3, 0, 0));
}

TEST_F(StackTest, TheSixthPieceBringsTheStarsAndTheWin) {
    Start();
    rt->RunSeconds(kUntilScattered);
    for (int k = 0; k < 5; ++k) Carry(Piece(k));
    EXPECT_FALSE(manager->winMan->won());
    EXPECT_EQ(Count("puzzle_right"), 5);
    EXPECT_FALSE(manager->stars->activeSelf());
    Carry(Piece(5));
    EXPECT_TRUE(manager->winMan->won());
    EXPECT_EQ(Count("puzzle_right"), 5) << "the sixth sounds finished instead";
    EXPECT_EQ(Count("puzzle_finished"), 1);
    EXPECT_TRUE(manager->stars->activeSelf());
    // Neighbours are compared instead of fixed indices, because a tail at index 0 would shift each
    // piece up by one.
    for (int k = 1; k < 6; ++k)  // (the fox's tail, if any, is first of all)
        EXPECT_EQ(Piece(k).object().GetSiblingIndex(), Piece(k - 1).object().GetSiblingIndex() + 1)
            << "stacked in order";
}

TEST_F(StackTest, OnlyTheFoxHasATailAndItStaysBehindItsPieceWhileCarriedAndOnceStacked) {
    Start(3, "pingu");
    SceneObject* tail = rt->Find("FoxTail");
    ASSERT_NE(tail, nullptr);
    for (int k = 0; k < 6; ++k) EXPECT_FALSE(Piece(k)._foxTail);
    // The scene builds the tail switched off, and only a piece with order 1 and type "vaved"
    // switches it on.
    EXPECT_FALSE(tail->GetComponent<SpriteRenderer>()->enabled());

    Start(3, "vaved");
    // The second Start replaced the runtime and its scene, so the tail has to be looked up again.
    tail = rt->Find("FoxTail");
    ItemStack& second = Piece(1);
    ASSERT_EQ(second._foxTail.Get(), tail);
    for (int k = 0; k < 6; ++k)
        if (k != 1) {
            EXPECT_FALSE(Piece(k)._foxTail);
        }
    EXPECT_TRUE(tail->GetComponent<SpriteRenderer>()->enabled());
    // Taken before the fall, this offset is the measure for every later check: waiting, falling,
    // gliding, carried or stacked, the tail must keep the same distance from its piece.
    const Vec3 dif = second._dif;
    rt->RunSeconds(kUntilScattered);
    EXPECT_LT(glm::distance(second.currentPosition() - tail->transform().position(), dif), 1e-3f);
    // With order 0 on the stack, the second piece becomes the next one and is able to snap later
    // in this test.
    Carry(Piece(0));
    // This point is about 2.06 units from the piece's place, beyond the snap distance of 1, so the
    // piece stays in the hand while the tail is checked.
    const Vec3 to = second.finalPos + Vec3(0.5f, 2.0f, 0);
    Press(second.currentPosition(), to);
    EXPECT_LT(glm::distance(second.currentPosition() - tail->transform().position(), dif), 1e-3f)
        << "the tail follows the carried piece";
    EXPECT_EQ(tail->GetSiblingIndex() + 1, second.object().GetSiblingIndex()) << "drawn just under it";
    // The grabbed piece is the last child of its parent, and so drawn over the other loose pieces.
    EXPECT_EQ(second.object().GetSiblingIndex(), second.object().parent()->childCount() - 1);
    in().Move(ScreenAt(second.finalPos));
    rt->Step();
    // Checked before the finger lifts: a piece snaps while still held, as soon as a frame finds it
    // close enough.
    ASSERT_TRUE(second.stacked());
    Lift(second.finalPos);
    EXPECT_EQ(tail->parent(), second.stackedParent.Get());
    EXPECT_EQ(tail->GetSiblingIndex(), 0) << "behind everything stacked";
    // Another piece joins at the end of the same parent, so the tail must keep index 0 as the
    // stack grows.
    Carry(Piece(2));
    EXPECT_EQ(tail->GetSiblingIndex(), 0);
    EXPECT_LT(glm::distance(second.currentPosition() - tail->transform().position(), dif), 1e-3f);
}

TEST_F(StackTest, StrayTapsAndDragsInEveryPhaseLeaveTheGameWinnable) {
    Start(21);
    // Each stroke presses at one random point, moves halfway to another and lifts there, with a
    // frame after each event. It may hit a piece, a spot or nothing at all.
    auto Scribble = [&](int strokes) {
        for (int s = 0; s < strokes; ++s) {
            const Vec2 a{Random::Range(0.0f, 1280.0f), Random::Range(0.0f, 720.0f)};
            const Vec2 b{Random::Range(0.0f, 1280.0f), Random::Range(0.0f, 720.0f)};
            in().Down(a);
            rt->Step();
            in().Move((a + b) * 0.5f);
            rt->Step();
            in().Up(b);
            rt->Step();
        }
    };
    // These first strokes fall in the opening wait, before any piece has dropped; the later
    // batches come during the scatter and once pieces can be taken.
    Scribble(6);
    rt->RunSeconds(2.0);
    Scribble(6);
    rt->RunSeconds(2.0);
    Scribble(4);
    // The limit of 30 rounds makes a stuck game fail instead of running forever.
    for (int round = 0; round < 30 && !manager->winMan->won(); ++round) {
        // Read afresh each round, because a stray stroke might itself have stacked a piece. If the
        // wanted piece is not active yet, the round only scribbles and waits.
        const size_t next = manager->stackedItem.size();
        if (next < 6 && Piece(int(next)).isActive()) Carry(Piece(int(next)));
        Scribble(1);
        rt->RunSeconds(0.3);
    }
    EXPECT_TRUE(manager->winMan->won());
}

}  // namespace
