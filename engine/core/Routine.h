#pragma once
// Routines: C++20 coroutines that wait for time or for the end of the frame, resumed by the runtime.
//   Routine Blink() { for (;;) { Toggle(); co_await WaitSeconds{0.5f}; } }
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

struct WaitSeconds {
    float seconds;
};  // scaled time
struct WaitRealSeconds {
    float seconds;
};                         // unscaled time
struct WaitEndOfFrame {};  // after the frame is drawn
struct WaitNextFrame {};   // the next frame's resume step

class Routine {
  public:
    enum class WaitKind { None, Seconds, RealSeconds, EndOfFrame, NextFrame };
    struct promise_type {
        WaitKind wait = WaitKind::None;
        float seconds = 0;
        bool failed = false;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failed = true; }
        std::suspend_always await_transform(WaitSeconds w) {
            wait = WaitKind::Seconds;
            seconds = w.seconds;
            return {};
        }
        std::suspend_always await_transform(WaitRealSeconds w) {
            wait = WaitKind::RealSeconds;
            seconds = w.seconds;
            return {};
        }
        std::suspend_always await_transform(WaitEndOfFrame) {
            wait = WaitKind::EndOfFrame;
            return {};
        }
        std::suspend_always await_transform(WaitNextFrame) {
            wait = WaitKind::NextFrame;
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle Release() { return std::exchange(h_, {}); }

  private:
    Handle h_;
};

// Identifies a started routine; stopping an empty or finished handle does nothing.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace engine
