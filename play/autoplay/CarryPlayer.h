#pragma once
// A game played by carrying pieces, as a child plays it: the room's own chooser says which piece
// to carry where (now and then to the wrong place); this carries it there with the shared finger,
// a piece at a time, with a look at the board between carries. `Chooser::Next(const Manager&)`
// gives an optional move {from, to, mistake} in world points; `Manager::won()` ends it.
#include <string>

#include "engine/core/Runtime.h"
#include "play/autoplay/Finger.h"
#include "play/autoplay/GamePlayer.h"

namespace play {

template <class Manager, class Chooser>
class CarryPlayer final : public GamePlayer {
  public:
    static constexpr int kCarryFrames = 24;  // about 0.4 s from pick-up to the place
    static constexpr double kLook = 0.35;

    CarryPlayer(engine::Runtime& rt, Finger& finger, std::string name)
        : rt_(rt), finger_(finger), name_(std::move(name)) {}

    Status Step() override {
        auto* manager = rt_.FindObjectOfType<Manager>();
        if (!manager) return Status::Playing;
        if (manager->won()) return Status::Won;
        if (finger_.Busy()) return Status::Playing;
        auto move = player_.Next(*manager);
        if (!move) {
            where_ = "waiting in " + name_;
            return Status::Playing;
        }
        engine::Vec2 from, to;
        if (!Finger::ScreenOf(move->from, from) || !Finger::ScreenOf(move->to, to)) return Status::Playing;
        finger_.Drag(from, to, kCarryFrames);
        finger_.Pause(kCarryFrames / 60.0 + kLook);
        where_ = std::string(move->mistake ? "trying a wrong place in " : "carrying a piece in ") + name_;
        return Status::Playing;
    }
    std::string where() const override { return where_; }

  private:
    engine::Runtime& rt_;
    Finger& finger_;
    std::string name_;
    std::string where_;
    Chooser player_;
};

}  // namespace play
