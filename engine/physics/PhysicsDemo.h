#pragma once
// Bouncing balls: a floor between two walls (and a lid, if asked), a ramp, and five balls that
// click on every bounce. The scene "PhysicsDemo" is the pen alone on a whole screen; the Gallery
// puts a small one among its other exhibits.
#include <memory>
#include <string>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Component.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Contact.h"

namespace engine {

// Clicks on every collision of its ball, louder the faster the ball came; kicks the ball up
// again once it has come to rest, so the demo never stops.
class BounceClick final : public Cloneable<BounceClick>, public ContactListener {
  public:
    Ref<SoundSource> source;
    Ref<Body2D> body;
    float kick = 9;            // velocity a resting ball is thrown back up with
    float sideways = 2;        // and across, alternating left and right
    float loudAt = 10;         // landing speed that clicks at full volume
    float restBeforeKick = 1;  // seconds a ball lies still before it is thrown up
    int bounces = 0;

    void OnCollisionBegin(const Contact& c) override;

  protected:
    void OnFixedStep() override;

  private:
    float lastSpeed_ = 0;
    float restingFor_ = 0;
    float side_ = 1;
};

// A soft 30 ms click, made in code.
std::shared_ptr<SoundClip> ClickSound();

// Where a pen of balls goes, in world units. Heights, throws and speeds follow `height` (the
// full-screen demo's pen is 9 high), so a small pen plays the demo's bounces smaller and faster.
struct BallPen {
    float left = -8, right = 8;  // inner faces of the walls
    float floorTop = -4;         // where the balls land
    float height = 9;            // from the floor to the top of the walls (the lid's underside)
    float thickness = 1;         // of the floor, walls and lid
    float ballSize = 1;          // balls and ramp, times this
    bool lid = false;            // closed at the top, so no ball can leave
    int sortingOrder = 0;
    std::shared_ptr<SoundClip> click;  // null: ClickSound()
};

// Adds the pen under a new root object named `name` and returns that object.
SceneObject* AddBouncingBalls(Runtime& rt, const BallPen& pen, const std::string& name = "Ball pen");

}  // namespace engine
