#pragma once
// Customers for the serving games: one cast of animal customers drawn in one art folder, a deck
// per game that brings every customer once before any comes again, the endless bob of a customer
// waiting at the counter, and the object a finger carries from a tub or crate (placed right under
// the finger, not offset, and not through the drag controller).
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class SceneObject;
class Transform;
namespace ui {
class Image;
}
}  // namespace engine

namespace play::customers {

// Where every customer's two pictures live: folder + name + "_chousing" (waiting, thinking of the
// order) and folder + name + "_happy" (served).
inline constexpr std::string_view kFolder = "Art/Zuza/IceCream/";
inline constexpr std::string_view kChoosing = "_chousing";
inline constexpr std::string_view kHappy = "_happy";
// The cast members who come to the counters (never the game's owner, who runs the stand).
inline constexpr std::array<std::string_view, 10> kNames = {"Vaved", "Blas",     "Ridade", "Mona", "Direra",
                                                            "Dozi",  "Zedezize", "Cebra",  "Leon", "Pingu"};
std::vector<std::string> AllNames();

std::string ChoosingSprite(std::string_view folder, std::string_view name);
std::string HappySprite(std::string_view folder, std::string_view name);

// A run-long deck of customer names: each draw takes a random name still in the deck and removes it;
// an empty deck is refilled from `all` first. A game keeps one for the whole run (static), so a
// replay brings customers not seen yet until everyone has come once.
class CustomerDeck {
  public:
    std::string Draw(std::span<const std::string> all);
    const std::vector<std::string>& remaining() const { return names_; }
    void Forget() { names_.clear(); }

  private:
    std::vector<std::string> names_;
};

// The bob of a waiting customer: local y down 20 units and back over 0.5 s a pass, after a random
// delay in [0, 0.3] s, InOutSine, 50 passes yoyo, then again, for ever (stopped by killing the
// object's tweens).
inline constexpr float kBobDepth = 20;
inline constexpr float kBobTime = 0.5f;
inline constexpr float kBobMaxDelay = 0.3f;
inline constexpr int kBobLoops = 50;
void Bob(engine::SceneObject& chara);

// The world point under the finger through the main camera, z = 0 (the last point when no finger
// is down). False when the scene has no camera.
bool FingerWorldPoint(engine::Vec3& out);
// Puts a carried object's world position right under the finger (z = 0). False without a camera.
bool FollowFinger(engine::Transform& carried);
// The distance in x and y only, as the carried objects measure it.
float FlatDistance(const engine::Vec3& a, const engine::Vec3& b);

}  // namespace play::customers
