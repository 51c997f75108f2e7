#pragma once
// The ice-cream stand. Three customers come up one at a time and order 2, 3 and 4 scoops, shown
// scoop by scoop in a speech balloon; the child takes scoops from three tubs and fills the cone
// from the bottom up. A served customer cheers and sinks away; after the third the served ones
// rise together behind the counter, the cone drops and the celebration begins 0.5 s (real time)
// later. The customers come from a deck kept for the whole run.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "play/customers/Customers.h"
#include "play/game/GameBase.h"
#include "play/win/WinManager.h"

namespace games::icecream {

class Flavor;
class FlavorSpot;
class IceSpot;

class CreamManager : public play::GameBase {
  public:
    // ---- timings (seconds) and moves (UI units) ----
    static constexpr float kConeDrop = 500;
    static constexpr float kConeTime = 0.5f;
    static constexpr float kArrivePause = 0.5f;
    static constexpr float kArriveTime = 0.7f;
    static constexpr float kBalloonGrow = 1.2f;
    static constexpr float kOrderWait = 0.7f;
    static constexpr float kScoopWait = 0.2f;
    static constexpr float kSmallScale = 0.6f;
    static constexpr float kJumpScale = 1.9f;
    static constexpr float kLeaveDelay = 0.5f;
    static constexpr float kLeaveTime = 0.8f;
    static constexpr float kWinDelay = 0.5f;  // real time
    static constexpr int kFirstOrder = 2;
    static constexpr int kLastOrder = 4;
    static constexpr int kTubs = 3;

    std::string folderPath = std::string(play::customers::kFolder);
    std::vector<std::string> characterArray;
    // Customers not served yet in this run of the program; refilled when everyone has come.
    static inline play::customers::CustomerDeck charactersList;
    engine::Ref<engine::SceneObject> character;
    engine::Vec3 characterFinalPos{0, 0, 0};
    std::vector<engine::Ref<engine::SceneObject>> charactersBack;
    std::vector<engine::Ref<FlavorSpot>> flavorSpot;
    engine::Ref<engine::SceneObject> orderBalloon;
    engine::Ref<engine::SceneObject> cornet;
    engine::Ref<Flavor> flavorObject;
    std::vector<engine::Ref<engine::ui::Image>> order;
    std::vector<engine::Ref<IceSpot>> myIceCream;
    std::vector<engine::Color> flavors;
    // The topping picture of each flavour, beside `flavors`: flavours differ by more than colour.
    std::vector<std::string> toppings;
    int flavorCount = 0;
    engine::Ref<play::WinManager> party;
    engine::Ref<engine::SceneObject> iceCreamContainer;

    void CharacterStartAnimation(engine::Vec3 finalPos);
    void CharacterTweenAnimation(engine::SceneObject& chara);
    void FlavorSetTarget();
    void CheckIfIWin();
    void SetCharacterHappy();
    void IceCreamAnimation();
    engine::Routine SetOrder();

    // Gives a scoop picture its flavour: the colour, and its first child the flavour's topping.
    void Dress(engine::ui::Image& scoop, engine::Color c) const;
    std::string ToppingFor(engine::Color c) const;
    static void ForgetDeck() { charactersList.Forget(); }

    // Read-only views for tests and the player.
    int orderSize() const { return ice_lenght; }
    bool serving() const;  // the scoop object is out: the tubs answer
    const std::string& currentCustomer() const { return currentCharacter; }
    const std::vector<std::string>& customersServed() const { return served_; }
    // This order's colours, bottom first (valid once the order has been shown).
    std::vector<engine::Color> orderColors() const;
    // The three flavours of this game, by tub.
    std::vector<engine::Color> tubColors() const;
    IceSpot* currentPlace() const;
    bool won() const { return party && party->won(); }

  protected:
    void OnFirstFrame() override;

  private:
    engine::Ref<engine::ui::RectTransform> myTransform;
    std::map<int, engine::Color> varietFlavors;
    std::string currentCharacter;
    engine::Vec3 IceCreamPos{0, 0, 0};
    int ice_lenght = kFirstOrder;
    float bottom() const;
    std::vector<std::string> served_;
    std::vector<std::pair<engine::Color, std::string>> toppingOf_;
};

}  // namespace games::icecream
