#include "play/game/RunDeck.h"

#include "engine/core/Random.h"

namespace play {

void RunDeck::Fill(int count) {
    if (!left_.empty()) return;
    for (int i = 0; i < count; ++i) left_.push_back(i);
}

int RunDeck::Draw(int count) {
    if (count <= 0) return -1;
    // A deck made for a bigger count keeps only what still exists.
    std::erase_if(left_, [count](int n) { return n >= count; });
    Fill(count);
    const int p = engine::Random::Range(0, static_cast<int>(left_.size()));
    const int n = left_[static_cast<size_t>(p)];
    left_.erase(left_.begin() + p);
    return n;
}

}  // namespace play
