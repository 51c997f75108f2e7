#pragma once
// How a small child plays the memory game: it remembers the last few cards it has seen face up
// (not all of them), turns a pair it remembers, otherwise a card it has not seen yet, and looks for
// the second card of a pair among those it remembers. Older sightings are forgotten, so bigger
// grids bring some mismatches, as with a real child.
#include <deque>
#include <string>
#include <vector>

namespace games::memotest {

class MemoryPlayer {
  public:
    static constexpr int kMemory = 4;  // cards a child of four keeps in mind

    explicit MemoryPlayer(int memory = kMemory) : memory_(memory) {}

    // A card seen face up; seeing it again refreshes it.
    void Seen(int card, const std::string& animal);
    // A pair that is out of the game.
    void Matched(int card);
    // What it remembers of a card ("" when nothing).
    std::string Remembers(int card) const;

    // The first card of a turn, among the face-down ones (-1 when there is none).
    int ChooseFirst(const std::vector<int>& faceDown) const;
    // The second, after `first` showed `animal`.
    int ChooseSecond(int first, const std::string& animal, const std::vector<int>& faceDown) const;

  private:
    struct Sighting {
        int card;
        std::string animal;
    };
    int Unseen(const std::vector<int>& faceDown, int except) const;
    int memory_;
    std::deque<Sighting> seen_;  // oldest first
    std::vector<int> matched_;
};

}  // namespace games::memotest
