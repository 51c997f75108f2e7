#include "games/tap/memotest/MemoryPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/Random.h"

namespace games::memotest {
namespace {

std::vector<int> Cards(int n) {
    std::vector<int> v(static_cast<size_t>(n));
    std::iota(v.begin(), v.end(), 0);
    return v;
}

TEST(MemoryPlayer, TurnsTheRememberedMatchAsTheSecondCard) {
    MemoryPlayer child;
    child.Seen(3, "Leon");
    child.Seen(5, "Pingu");
    EXPECT_EQ(child.Remembers(3), "Leon");
    // Card 1 shows a lion: the lion it saw at 3 is the one to turn.
    EXPECT_EQ(child.ChooseSecond(1, "Leon", {0, 2, 3, 4, 5}), 3);
    // A remembered card that is no longer face down is not turned again.
    EXPECT_NE(child.ChooseSecond(1, "Leon", {0, 2, 4, 5}), 3);
}

TEST(MemoryPlayer, OpensWithARememberedPairElseACardNotSeenYet) {
    engine::Random::Seed(7);
    MemoryPlayer child;
    child.Seen(0, "Mona");
    child.Seen(2, "Dozi");
    for (int k = 0; k < 20; ++k) {
        const int first = child.ChooseFirst({0, 1, 2, 3, 4});
        EXPECT_TRUE(first == 1 || first == 3 || first == 4) << first;  // not a card it already knows
    }
    child.Seen(4, "Mona");
    EXPECT_EQ(child.ChooseFirst({0, 1, 2, 3, 4}), 0);  // the pair 0 and 4
}

TEST(MemoryPlayer, ForgetsTheOldestSightingsAndMatchedCards) {
    MemoryPlayer child(2);
    child.Seen(0, "Vaved");
    child.Seen(1, "Cebra");
    child.Seen(0, "Vaved");  // seen again: fresh in mind
    child.Seen(2, "Jirafa");
    EXPECT_EQ(child.Remembers(0), "Vaved");
    EXPECT_EQ(child.Remembers(1), "");  // pushed out
    EXPECT_EQ(child.Remembers(2), "Jirafa");
    child.Matched(2);
    EXPECT_EQ(child.Remembers(2), "");
    child.Seen(2, "Jirafa");  // a matched card stays out of mind
    EXPECT_EQ(child.Remembers(2), "");
}

TEST(MemoryPlayer, NothingLeftToTurnGivesNoCard) {
    MemoryPlayer child;
    EXPECT_EQ(child.ChooseFirst({}), -1);
    EXPECT_EQ(child.ChooseSecond(4, "Leon", {4}), -1);
}

// Whole games on a table of grid sizes: the child always finishes; with a small memory on the big
// grids it makes mismatches, but far fewer than turning cards at random would.
TEST(MemoryPlayer, FinishesEveryGridWithAChildsShareOfMismatches) {
    struct Case {
        int pairs;
        bool expectMismatches;
    };
    for (const Case c : {Case{2, false}, Case{6, true}, Case{10, true}}) {
        engine::Random::Seed(11);
        std::vector<std::string> deck;
        for (int p = 0; p < c.pairs; ++p) deck.insert(deck.end(), 2, "animal" + std::to_string(p));
        std::reverse(deck.begin() + 1, deck.end());  // pairs apart
        std::vector<int> down = Cards(2 * c.pairs);
        MemoryPlayer child;
        int turns = 0, mismatches = 0;
        while (!down.empty() && turns < 200) {
            ++turns;
            const int a = child.ChooseFirst(down);
            ASSERT_GE(a, 0);
            child.Seen(a, deck[static_cast<size_t>(a)]);
            const int b = child.ChooseSecond(a, deck[static_cast<size_t>(a)], down);
            ASSERT_GE(b, 0);
            ASSERT_NE(a, b);
            child.Seen(b, deck[static_cast<size_t>(b)]);
            if (deck[static_cast<size_t>(a)] == deck[static_cast<size_t>(b)]) {
                child.Matched(a);
                child.Matched(b);
                std::erase_if(down, [&](int k) { return k == a || k == b; });
            } else {
                ++mismatches;
            }
        }
        EXPECT_TRUE(down.empty()) << c.pairs << " pairs";
        EXPECT_LE(turns, 4 * c.pairs) << c.pairs << " pairs";
        if (c.expectMismatches) {
            EXPECT_GT(mismatches, 0) << c.pairs << " pairs";
        }
    }
}

}  // namespace
}  // namespace games::memotest
