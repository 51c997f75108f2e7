#pragma once
// A pooled thing that falls through a scene until it is missed (its local y drops below `yMin`) or
// caught. Each frame it falls, then asks whether it is missed, and only if not whether it is caught:
// a thing that crosses the bottom line inside the catch zone on the same frame is missed, once.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "play/pool/IPooleable.h"

namespace play::catching {

class FallingThing : public engine::Component, public IPooleable {
  public:
    enum class Outcome { Falling, Missed, Caught };

    float yMin = 0;  // local y below which it is missed; set at spawn

    // One step of `dt` seconds: fall, then the miss test, then the catch test. Missed and caught
    // things deactivate themselves (Deactivate), which frees them for their pool.
    Outcome Fall(float dt);
    Outcome lastOutcome() const { return last_; }

    void Deactivate() override;

  protected:
    // World units a second, downwards.
    virtual float FallSpeed() const = 0;
    // Degrees a second about its own z axis.
    virtual float SpinSpeed() const { return 0; }
    virtual void OnMissed() {}
    // Whether the catcher takes it at this world point (asked only while not missed).
    virtual bool Catches(const engine::Vec3& /*world*/) const { return false; }
    virtual void OnCaught() {}

    void OnFrame() override;

  private:
    Outcome last_ = Outcome::Falling;
};

}  // namespace play::catching
