#pragma once
// The fruit stand. Three kinds of fruit are chosen for the game; a customer walks in from the left
// and thinks of an order (a thought bubble with one to four fruits of each kind, three different
// amounts, and a number under each kind). Each fruit carried from a crate to the delivery spot
// lands in the basket, ticks off one fruit in the bubble and lowers its number. When the numbers
// reach 0 the customer leaves and a second one orders the same kinds anew; after the second order
// both customers celebrate and the win celebration begins.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "play/customers/Customers.h"
#include "play/game/GameBase.h"
#include "play/win/WinManager.h"

namespace games::delivery {

class DeliverManager : public play::GameBase {
  public:
    static constexpr int kKinds = 3;
    static constexpr int kCustomers = 2;
    static constexpr float kWalkPause = 0.5f;
    static constexpr float kWalkTime = 0.5f;
    static constexpr float kBubbleGrow = 0.7f;
    static constexpr float kFruitsDelay = 0.5f;  // real time
    static constexpr float kTextWait = 0.15f;
    static constexpr float kPictureWait = 0.15f;
    static constexpr float kTickedAlpha = 0.2f;
    static constexpr float kLeaveDelay = 0.5f;  // real time
    static constexpr float kLeaveMove = 350;
    static constexpr float kCelebrateDelay = 0.5f;

    std::vector<std::string> posibleFruits;
    std::vector<std::string> characterArray;
    // Customers not come yet in this run of the program; refilled when everyone has come.
    static inline play::customers::CustomerDeck charactersList;
    std::vector<engine::Ref<engine::SceneObject>> character;  // exactly two figures, one per turn
    engine::Ref<engine::SceneObject> thinkBubble;
    std::array<std::vector<engine::Ref<engine::ui::Image>>, kKinds> fruitsType;  // the bubble's pictures
    std::vector<engine::Ref<engine::SceneObject>> containers;                    // the crates, kind order
    engine::Ref<engine::ParticleSystem> particles;
    engine::Ref<play::WinManager> party;
    std::array<engine::Ref<engine::ui::Text>, kKinds> fruitText;
    int fruit1Count = 0, fruit2Count = 0, fruit3Count = 0;

    void SetFruits();
    void SetCharacter();
    void CharacterTweenAnimation(engine::SceneObject& chara);
    void Bubbles();
    void Fruits();
    static void AddFruits(std::vector<engine::Ref<engine::ui::Image>>& listToAdd,
                          const std::vector<engine::Ref<engine::ui::Image>>& fruits, int count);
    engine::Routine ActiveFruits(std::vector<engine::Ref<engine::ui::Image>> fruits);
    void ActiveContainers();
    void DeactivateContainers();
    void FruitOnBucket(const std::string& kind);
    std::shared_ptr<engine::Sprite> GetSpriteForGrabbedFruit(const std::string& kind) const;
    void UpdateFruitText();
    void DeactiveFruit(engine::ui::Image& picture);
    void DeactiveBubbles();
    void CheckIfIWin();
    void CharactersCelebrating();

    static void ForgetDeck() { charactersList.Forget(); }
    // "FruitType1".."FruitType3" to 0..2; -1 for any other string.
    static int KindIndex(std::string_view kind);
    static std::string KindName(int index);

    // Read-only views for tests and the player.
    int countOf(int kind) const;  // fruits of kind 0..2 still wanted
    const std::vector<std::string>& kinds() const { return fruitsSelected; }
    const std::vector<std::string>& customers() const { return currentCharacter; }
    int turn() const { return characterIndex; }
    bool cratesOpen() const { return cratesOpen_; }
    int delivered() const { return delivered_; }
    bool won() const { return party && party->won(); }

    std::string charactersFolderPath = std::string(play::customers::kFolder);
    std::string fruitsFolderPath = "Art/Razuza/Delivery/";

  protected:
    void OnFirstFrame() override;

  private:
    std::vector<std::string> currentCharacter;
    int characterIndex = 0;
    float finalPosX = 0;
    std::vector<std::string> fruitsSelected;
    int& CountRef(int kind);
    // Pictures shown for this order and ticked off so far, per kind: the next tick is the last shown
    // one not ticked yet, counted rather than found by colour (a picture still turning grey would
    // otherwise be taken twice).
    std::array<int, kKinds> shown_{};
    std::array<int, kKinds> ticked_{};
    std::vector<engine::Vec3> pictureScales_[kKinds];
    std::array<engine::Vec3, kKinds> textScales_{};
    bool cratesOpen_ = false;
    int delivered_ = 0;
};

}  // namespace games::delivery
