#pragma once
// Stacking. A character of six pieces: they fall one after another into the finished stack, then
// fly apart to scatter places drawn from `spots`. The child rebuilds it from the bottom up; the
// sixth piece brings the stars and the win celebration. The character comes from a deck of nine
// kept for the run: every one once, then a fresh deck.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "play/game/GameBase.h"
#include "play/win/WinManager.h"

namespace games::stack {

class ItemStack;

class StackManager : public play::GameBase {
  public:
    static constexpr float kFirstWait = 0.2f, kBetweenFalls = 0.3f, kScatterWait = 1.5f;

    static inline std::vector<std::string> animalName;  // the deck, for the whole run
    std::string resourcePath = "Art/Vaved/Stack/";
    std::vector<engine::Ref<ItemStack>> stackedItem;
    std::vector<engine::Ref<engine::SceneObject>> spots;
    engine::Ref<play::WinManager> winMan;
    engine::Ref<engine::SceneObject> stars;
    std::vector<engine::Ref<engine::SceneObject>> items;

    engine::Routine BeginAnimation();
    void AsignSpot();
    void CheckIfIWin();

    // Read-only views for tests and the autoplayer.
    const std::string& character() const { return character_; }
    bool scattered() const { return scattered_; }
    bool finished() const { return finished_; }
    // The deck starts empty again (tests: each behaves as a fresh run).
    static void ForgetDeck() { animalName.clear(); }

  protected:
    void OnCreate() override;
    void OnFirstFrame() override;

  private:
    std::string character_;
    bool scattered_ = false;
    bool finished_ = false;
};

}  // namespace games::stack
