#pragma once
// Input given by code: tests, autoplay and replays feed the same input layer as the SDL events.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

class ScriptedInput final : public InputSource {
  public:
    // Given now, delivered at the next sampling.
    void Down(Vec2 position, int finger = 0) { Push({InputKind::Down, finger, position}); }
    void Move(Vec2 position, int finger = 0) { Push({InputKind::Move, finger, position}); }
    void Up(Vec2 position, int finger = 0) { Push({InputKind::Up, finger, position}); }
    void Tap(Vec2 position, int finger = 0) {
        Down(position, finger);
        Up(position, finger);
    }
    void Back() { Push({InputKind::Back, 0, {0, 0}}); }
    void Push(const InputEvent& e) { now_.push_back(e); }

    // Delivered at the sampling of frame `frame` (or the first one after it); same-frame events
    // keep the order they were given in.
    void At(uint64_t frame, const InputEvent& e) { timed_.emplace(frame, e); }
    bool Idle() const { return now_.empty() && timed_.empty(); }

    void Poll(uint64_t frame, std::vector<InputEvent>& out) override;

  private:
    std::vector<InputEvent> now_;
    std::multimap<uint64_t, InputEvent> timed_;
};

}  // namespace engine
