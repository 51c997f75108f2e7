#pragma once
// Balloons: opens the scene (the ground sinks away after 1 s while the elephant rises) and spawns
// falling balloons (every 4 to 7 s, from well above the top) and clouds (every 0.2 to 0.8 s, from
// the moment the child may steer) from two pools, until the elephant has won.
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "play/game/GameBase.h"
#include "play/pool/PoolManager.h"

namespace games::balloons {

class BalloonManager : public play::GameBase {
  public:
    static constexpr float kStartDelay = 1;
    static constexpr float kGroundTime = 2;
    static constexpr float kBalloonMin = 4, kBalloonMax = 7;
    static constexpr float kCloudMin = 0.2f, kCloudMax = 0.8f;
    static constexpr float kAboveTop = 200;  // UI units a falling balloon starts above its own height

    engine::Ref<engine::SceneObject> background;
    engine::Ref<play::PoolManager> poolCloud;
    engine::Ref<play::PoolManager> poolBalloon;

    void StartGame();
    engine::ui::RectTransform* rect() const { return rectTransform.Get(); }
    int balloonsSpawned() const { return balloons_; }
    int cloudsSpawned() const { return clouds_; }

  protected:
    void OnFirstFrame() override;

  private:
    engine::Routine InstantiateCloud();
    engine::Routine InstantiateBalloon();
    engine::Ref<engine::ui::RectTransform> rectTransform;
    int balloons_ = 0, clouds_ = 0;
};

}  // namespace games::balloons
