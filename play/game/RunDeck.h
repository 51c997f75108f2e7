#pragma once
// A deck kept for the whole run: draws numbers 0..count-1 at random without repeats, and starts a
// full deck again once every number came out. It holds indices only (a picture number, a level
// layout), never scene objects, so it outlives every scene. A game keeps one as a static member and
// names its Forget() in its registry entry.
#include <cstddef>
#include <vector>

namespace play {

class RunDeck {
  public:
    // The next number of a deck of `count`; -1 when `count` is not positive.
    int Draw(int count);
    // Fills an empty deck with 0..count-1 (a deck that still holds numbers is left as it is).
    void Fill(int count);
    // The next run starts with a full deck.
    void Forget() { left_.clear(); }
    // Numbers still to come before the deck is full again.
    size_t size() const { return left_.size(); }
    bool empty() const { return left_.empty(); }
    const std::vector<int>& left() const { return left_; }

  private:
    std::vector<int> left_;
};

}  // namespace play
