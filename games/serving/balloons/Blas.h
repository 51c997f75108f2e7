#pragma once
// The elephant. It rises into the sky holding its red balloon, floats idly, and is steered
// sideways by the finger (to the middle before the first touch). Each falling balloon it touches
// is caught: a balloon of that colour bounces up among those it holds and everything falls one unit
// a second faster. The seventh catch wins: it gathers its eight balloons and climbs out of sight
// while the falling things slow to a stop.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "play/catching/SideSteer.h"
#include "play/win/WinManager.h"

namespace games::balloons {

class BalloonObject;

class Blas final : public engine::Component {
  public:
    static constexpr float kTouch = 2;        // world units: a falling balloon this near is caught
    static constexpr float kFlyHeight = 150;  // UI units above the canvas's bottom edge
    static constexpr float kRiseTime = 3;
    static constexpr float kFloat = 20, kFloatTime = 1;
    static constexpr int kFloatLoops = 100;
    static constexpr float kSettle = 0.2f;  // world units of x from the target: float again
    static constexpr float kSettleTime = 0.5f;
    static constexpr float kClimb = 5;        // world units a second, after the win
    static constexpr float kSlowDown = 0.1f;  // of speedLevel per fixed step, after the win
    static constexpr int kCatchesToWin = 7;

    static inline Blas* Elephant = nullptr;     // the current scene's, from its first frame
    static inline std::vector<int> colorIndex;  // colours not yet used by a falling balloon this run

    std::vector<engine::Ref<BalloonObject>> balloons;  // the eight held balloons; 0 is the red one
    float speed = 4;                                   // share of the gap to the finger closed per second
    float speedLevel = 3;                              // falling speed of balloons and clouds, units/s
    bool active = false;
    float range = 0;  // not read
    engine::Ref<engine::SceneObject> hand;
    bool win = false;
    engine::Ref<play::WinManager> party;
    engine::Ref<engine::SceneObject> Canvas;

    void startGame();
    void Animation();
    bool Touched(const engine::Vec3& pos) const;
    void ActivateBalloon(const engine::Color& color);

    int index() const { return index_; }
    int catches() const { return catches_; }  // every catch, also those after the win
    float targetX() const { return steer_.targetX(); }
    const std::vector<std::string>& soundsPlayed() const { return sounds_; }
    static void ForgetColours() { colorIndex.clear(); }

  protected:
    void OnFirstFrame() override;
    void OnFixedStep() override;
    void OnDestroyed() override;

  private:
    void PlaySound(const char* path);
    float FlyY() const;
    play::catching::SideSteer steer_;
    int index_ = 0;
    int catches_ = 0;
    bool started_ = false;  // startGame has run
    std::vector<std::string> sounds_;
};

}  // namespace games::balloons
