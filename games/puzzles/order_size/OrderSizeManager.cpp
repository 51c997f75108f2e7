/*
 * Deals one game and counts its placements down to the win. OnFirstFrame draws a picture, hands
 * each card a spot and schedules StartGame, which sets the cards off; each card then calls
 * CheckIfIWin as it settles. The deck is static, so it passes from one game to the next, while
 * countToWin belongs to a single manager.
 */
#include "games/puzzles/order_size/OrderSizeManager.h"

#include "core/audio/AudioPaths.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "games/puzzles/order_size/OrdenablePiece.h"

namespace games::order_size {
using namespace engine;

void OrderSizeManager::OnFirstFrame() {
    play::GameBase::OnFirstFrame();
    Instance = this;
    if (arrayInts.empty()) arrayInts.assign(ints.begin(), ints.end());
    const int a = Random::Range(0, static_cast<int>(arrayInts.size()));
    pictureNumber_ = arrayInts[a];
    const std::string number = std::to_string(pictureNumber_);
    for (auto& card : piecesToUse) {
        if (!card) continue;
        if (card->characterImage) card->characterImage->SetSprite(resourcesPath + "puzzle_" + number);
        if (card->backgroundImage) card->backgroundImage->SetSprite(resourcesPath + "back_" + number);
        if (spots.empty()) {
            // A content error: this card keeps its place as its scatter place.
            Log::Error("OrderSizeManager: fewer scatter spots than cards; {} stays in place",
                       card->object().name);
            card->spot = nullptr;
            continue;
        }
        const int c = Random::Range(0, static_cast<int>(spots.size()));
        card->spot = spots[c];
        // Taking the drawn spot out of the list keeps two cards from sharing one.
        spots.erase(spots.begin() + c);
    }
    arrayInts.erase(arrayInts.begin() + a);
    Schedule("StartGame", kStartDelay, [this] { StartGame(); });
}

void OrderSizeManager::StartGame() {
    PlaySound(audiopaths::PuzzleDisassemble);
    for (auto& card : piecesToUse)
        if (card) card->OnStart();
    started_ = true;
}

void OrderSizeManager::CheckIfIWin() {
    // With four cards the count goes 3, 2, 1, 0 and the last call wins; a further call stops here,
    // so the celebration starts only once.
    if (countToWin <= 0) return;
    --countToWin;
    if (countToWin != 0) {
        PlaySound(audiopaths::PuzzleRight);  // a second time on the card's own frame, as designed
        return;
    }
    if (party) party->Win();
    PlaySound(audiopaths::PuzzleFinished);
    for (auto& card : piecesToUse)
        if (card) card->OnWin();
}

}  // namespace games::order_size
