#pragma once
// Order by size. Four cards of one animal, each its own size, open in their places in a row by
// size; after 1 s they glide to scatter places drawn from `spots`. A card carried back to its own
// place clicks in; the fourth starts the win celebration, the cards drop their frames and fall into
// one row. The picture comes from a deck of thirteen kept for the run: every picture once, then a
// fresh deck.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "play/game/GameBase.h"
#include "play/win/WinManager.h"

namespace games::order_size {

class OrdenablePiece;

class OrderSizeManager : public play::GameBase {
  public:
    static constexpr float kStartDelay = 1.0f;

    static inline engine::Ref<OrderSizeManager> Instance;
    std::vector<engine::Ref<OrdenablePiece>> piecesToUse;
    std::string resourcesPath = "Art/Vaved/Puzzle/";
    std::vector<engine::Ref<engine::SceneObject>> spots;
    engine::Ref<play::WinManager> party;
    std::array<int, 13> ints{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    static inline std::vector<int> arrayInts;  // the deck, for the whole run
    int countToWin = 4;

    void StartGame();
    void CheckIfIWin();

    // Read-only views for tests and the autoplayer.
    int pictureNumber() const { return pictureNumber_; }
    bool started() const { return started_; }
    // The deck starts empty again (tests: each behaves as a fresh run).
    static void ForgetDeck() { arrayInts.clear(); }

  protected:
    void OnFirstFrame() override;

  private:
    int pictureNumber_ = -1;
    bool started_ = false;
};

}  // namespace games::order_size
