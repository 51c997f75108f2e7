/*
 * Chooses which card to turn from a short queue of sightings. Seen and Matched update what is
 * known; ChooseFirst and ChooseSecond only read it, and fall back on a random card from Unseen
 * when no remembered one fits. The caller must keep each card's number the same throughout a game.
 */
#include "games/tap/memotest/MemoryPlayer.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace games::memotest {

void MemoryPlayer::Seen(int card, const std::string& animal) {
    if (std::find(matched_.begin(), matched_.end(), card) != matched_.end()) return;
    // Removing the old entry keeps one sighting per card and moves a repeated card to the newest
    // end: 0, 1 becomes 1, 0 when 0 is seen again, so 1 is forgotten first.
    std::erase_if(seen_, [card](const Sighting& s) { return s.card == card; });
    seen_.push_back({card, animal});
    while (static_cast<int>(seen_.size()) > memory_) seen_.pop_front();
}

void MemoryPlayer::Matched(int card) {
    std::erase_if(seen_, [card](const Sighting& s) { return s.card == card; });
    if (std::find(matched_.begin(), matched_.end(), card) == matched_.end()) matched_.push_back(card);
}

std::string MemoryPlayer::Remembers(int card) const {
    for (const auto& s : seen_)
        if (s.card == card) return s.animal;
    return "";
}

int MemoryPlayer::Unseen(const std::vector<int>& faceDown, int except) const {
    std::vector<int> fresh, any;
    for (int c : faceDown) {
        if (c == except) continue;
        any.push_back(c);
        if (Remembers(c).empty()) fresh.push_back(c);
    }
    // With every candidate remembered, any of them will do; -1 means no card but the excepted one
    // was face down.
    const auto& from = fresh.empty() ? any : fresh;
    if (from.empty()) return -1;
    return from[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(from.size())))];
}

int MemoryPlayer::ChooseFirst(const std::vector<int>& faceDown) const {
    auto down = [&](int c) { return std::find(faceDown.begin(), faceDown.end(), c) != faceDown.end(); };
    // A remembered pair counts only if both cards are still face down; the one seen earlier is
    // turned first.
    for (size_t i = 0; i < seen_.size(); ++i)
        for (size_t j = i + 1; j < seen_.size(); ++j)
            if (seen_[i].animal == seen_[j].animal && down(seen_[i].card) && down(seen_[j].card))
                return seen_[i].card;
    return Unseen(faceDown, -1);
}

int MemoryPlayer::ChooseSecond(int first, const std::string& animal, const std::vector<int>& faceDown) const {
    // The first card may itself be remembered with this animal, so it is ruled out by number.
    for (const auto& s : seen_)
        if (s.card != first && s.animal == animal &&
            std::find(faceDown.begin(), faceDown.end(), s.card) != faceDown.end())
            return s.card;
    return Unseen(faceDown, first);
}

}  // namespace games::memotest
