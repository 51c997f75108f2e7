#pragma once
// The memory game. On its first frame it lays out the level's grid of cards (column by column,
// 3 units apart), centres itself on them, deals pairs of animals, scales for the screen's shape
// and shows the cards one by one (0.5 s, then one every 0.13 s). Two cards turned up are compared
// once the second has finished turning: a match wobbles and stays, a mismatch turns back 0.4 s
// later. The last pair wins, and the next game is one grid size bigger (up to the sixth).
#include <array>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "play/game/GameBase.h"
#include "play/win/WinManager.h"

namespace games::memotest {

class Card;

struct cardNums {
    int num = 0;   // columns
    int num2 = 0;  // rows
};

class CardsManager : public play::GameBase {
  public:
    static constexpr int kLevels = 6;
    static constexpr float kSpacing = 3.0f;
    static constexpr float kFirstWait = 0.5f;
    static constexpr float kEachWait = 0.13f;
    static constexpr float kShowScale = 0.3f;
    static constexpr float kShowTime = 0.8f;
    static constexpr float kFlipBackDelay = 0.4f;
    static constexpr float kWideAspect = 1.7f;

    std::string pathSound = "Audio/SFX/Memotest/";
    std::string folderPath = "Art/Zedezize/Memotest/";
    std::vector<engine::Ref<engine::SceneObject>> cards;
    engine::Ref<engine::SceneObject> myCanvas;
    engine::Ref<play::WinManager> party;
    std::vector<engine::Ref<engine::SceneObject>> _cardsUsables;
    std::vector<engine::Ref<Card>> cardsToCheck;
    std::array<std::string, 10> _animals{"Vaved", "Cebra",  "Zedezize", "Mona", "Leon",
                                         "Dozi",  "Direra", "Jirafa",   "Mono", "Pingu"};
    static inline int indexNum = 0;  // the level, for the life of the process
    std::vector<cardNums> maxNumCards;

    void CheckCards(Card& card);
    void FlipCards();
    void CardAnimation(engine::SceneObject& card);
    void CheckIfIWin();
    void GetCenter();
    void SetParent();
    void SetAnimalToCards();
    engine::Routine StartGame();
    void AssignCardsCount(int num);

    // The grid scale and height for a level and a screen shape.
    static float ScaleFor(int level, float aspect);
    static float OffsetFor(int level);

    // Read-only views for tests and the autoplayer.
    int level() const { return level_; }
    int shownCount() const { return shown_; }
    std::vector<Card*> usedCards() const;  // this level's cards in layout order, matched ones too

  protected:
    void OnFirstFrame() override;

  private:
    friend class Card;
    int level_ = 0;
    int shown_ = 0;
    int flipRound_ = 0;  // turn-backs done: a scheduled one acts only on the list it was asked for
    std::vector<engine::Ref<engine::SceneObject>> used_;
};

}  // namespace games::memotest
