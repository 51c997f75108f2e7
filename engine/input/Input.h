#pragma once
// Pointer, primary button, touches and the back key, sampled once per frame at the input step.
//
// Positions are screen pixels with the origin at the bottom-left corner, y up (engine/window/Screen.h).
// Sources (SDL events, scripted input, replays) hand raw events to the input system, which turns
// them into per-frame state:
//   - each finger changes state (lands or lifts) at most once per frame; a later edge of the same
//     finger, and what follows it, waits for the next frame. So a tap whose down and up arrive in
//     one frame is held for one frame and released in the next;
//   - a lifted finger is still listed in its lifting frame, with phase Ended, and gone after;
//   - the primary button is held while any finger is down; pressed and released are its edges;
//   - the pointer follows the first listed finger and keeps its last value when none is down;
//     with no finger down, hover moves (a desktop mouse) move it too;
//   - the back key went down this frame for every reader in the frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Runtime;
class ScriptedInput;

enum class InputKind { Down, Move, Up, Back };

struct InputEvent {
    InputKind kind = InputKind::Move;
    int finger = 0;
    Vec2 position{0, 0};
    bool operator==(const InputEvent&) const = default;
};

class InputSource {
  public:
    virtual ~InputSource() = default;
    // Appends the events due by this frame's sampling, in arrival order.
    virtual void Poll(uint64_t frame, std::vector<InputEvent>& out) = 0;
};

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    Vec2 position{0, 0};
    Vec2 deltaPosition{0, 0};
    TouchPhase phase = TouchPhase::Began;
};

// The runtime's input: one per runtime (rt.Service<InputSystem>()), sampled at Phase::Input.
class InputSystem {
  public:
    explicit InputSystem(Runtime& rt);

    void AddSource(std::shared_ptr<InputSource> source);
    void RemoveSource(const InputSource* source);
    // The scripted source of this runtime, made and attached on first use.
    ScriptedInput& Scripted();
    // Sees every event as a source delivers it, with the frame it arrived in (for recording).
    std::function<void(uint64_t frame, const InputEvent&)> onEvent;

    Vec2 pointerPosition() const { return pointer_; }
    bool primaryHeld() const { return !captor_ && held_; }
    bool primaryPressed() const { return !captor_ && pressed_; }
    bool primaryReleased() const { return !captor_ && released_; }
    bool backPressed() const { return !captor_ && back_; }
    int touchCount() const { return captor_ ? 0 : static_cast<int>(touches_.size()); }
    const std::vector<Touch>& touches() const { return captor_ ? noTouches_ : touches_; }

    // Modal capture, for an element shown over everything (the ad card; the UI's modal layer can
    // take this over). While an owner holds it, every reader above sees no finger, no button and no
    // back key (the pointer keeps its place); the owner reads the sampled input through
    // `Uncaptured()`. The newest owner wins; Release by another owner does nothing.
    struct Sampled {
        Vec2 pointer{0, 0};
        bool held = false, pressed = false, released = false, back = false;
        std::vector<Touch> touches;
    };
    void Capture(const void* owner) { captor_ = owner; }
    void Release(const void* owner) {
        if (captor_ == owner) captor_ = nullptr;
    }
    const void* captor() const { return captor_; }
    Sampled Uncaptured() const { return {pointer_, held_, pressed_, released_, back_, touches_}; }
    // Touch by list position (0 = the first finger); a default touch when out of range.
    Touch touch(int index) const;

    // Runs at the input step; public so tools can sample by hand.
    void Sample();

  private:
    void Apply(const InputEvent& e, std::vector<int>& changed, std::vector<int>& waiting);
    Touch* Find(int finger);

    Runtime& rt_;
    std::vector<std::shared_ptr<InputSource>> sources_;
    std::shared_ptr<ScriptedInput> scripted_;
    std::vector<InputEvent> waiting_;  // events held back for the next frame
    std::vector<Touch> touches_;
    Vec2 pointer_{0, 0};
    bool held_ = false, pressed_ = false, released_ = false, back_ = false;
    const void* captor_ = nullptr;
    std::vector<Touch> noTouches_;
};

// What game code reads: the current runtime's input.
class Input {
  public:
    static Vec2 pointerPosition();
    static bool PrimaryHeld();
    static bool PrimaryPressed();
    static bool PrimaryReleased();
    static bool BackPressed();
    static int touchCount();
    static Touch GetTouch(int index);

  private:
    static InputSystem& System();
};

}  // namespace engine
