#pragma once
// Fruit basket. Fruits fall from the top of the manager's rectangle, spinning, one every 0.8 to
// 1.8 s, at most ten on their way or in the basket; the child slides the basket along the bottom.
// A fruit in the basket sparkles, counts and pulses the badge; a missed one frees its place. The
// tenth catch wins: the basket drops away, the badge flies up and the celebration begins.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "play/game/GameBase.h"
#include "play/pool/PoolManager.h"
#include "play/win/WinManager.h"

namespace games::fruitbasket {

class Basket;

class FruitsManager : public play::GameBase {
  public:
    static constexpr float kStartDelay = 1;
    static constexpr float kBadgeLift = 350;
    static constexpr float kBadgeWait = 0.5f, kBadgeDrop = 0.8f;
    static constexpr float kSpawnMin = 0.8f, kSpawnMax = 1.8f;
    static constexpr float kPulseScale = 1.9f, kPulseTime = 0.15f;
    static constexpr float kBasketDrop = 200;  // below the bottom edge, at the win
    static constexpr float kFinalBadgeDelay = 0.5f;

    static inline FruitsManager* manager = nullptr;  // the current scene's, from its first frame

    engine::Ref<engine::SceneObject>
        hud;  // the counter badge (not under the kit's HUD: it flies up after the win)
    engine::Ref<play::PoolManager> pool;
    engine::Ref<Basket> basket;
    int instantiatedObjects = 0;  // spawned and not missed; a caught fruit keeps its place
    int collected = 0;
    engine::Ref<play::WinManager> party;
    engine::Ref<engine::ui::Text> number;

    void startGame();
    void CheckIfIWin();
    void AnimateHUD();
    void FinalAnimationHUD();
    int maxToInstantiate() const { return maxToInstantiate_; }
    engine::ui::RectTransform* rect() const;

    // Read-only views for tests and the player.
    const std::vector<std::string>& soundsPlayed() const { return sounds_; }
    bool won() const { return won_; }
    static void ForgetScene() { manager = nullptr; }

  protected:
    void OnFirstFrame() override;
    void OnDestroyed() override;

  private:
    engine::Routine InstantiateFruit();
    engine::Routine InitialAnimationHUD(float pos);
    void PlaySound(std::string_view path);

    engine::Ref<engine::ui::RectTransform> myTransform;
    int maxToInstantiate_ = 10;
    bool won_ = false;
    engine::Tween pulse_;
    std::vector<std::string> sounds_;
};

}  // namespace games::fruitbasket
