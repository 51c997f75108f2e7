#pragma once
// Where frame time comes from: the wall clock in a window, a fixed step in headless runs and tests.
#include <chrono>

namespace engine {

class Clock {
  public:
    virtual ~Clock() = default;
    // Seconds since the previous call (the first call gives the first frame's length).
    virtual double NextFrameDelta() = 0;
    // Real seconds since the clock was made; keeps running while the game is paused.
    virtual double RealTime() const = 0;
};

class FixedClock final : public Clock {
  public:
    explicit FixedClock(double hz = 60.0) : step_(1.0 / hz) {}
    double NextFrameDelta() override {
        elapsed_ += step_;
        return step_;
    }
    double RealTime() const override { return elapsed_; }
    double step() const { return step_; }

  private:
    double step_;
    double elapsed_ = 0;
};

class RealClock final : public Clock {
  public:
    RealClock() : start_(std::chrono::steady_clock::now()), last_(start_) {}
    double NextFrameDelta() override {
        auto now = std::chrono::steady_clock::now();
        double d = std::chrono::duration<double>(now - last_).count();
        last_ = now;
        return d;
    }
    double RealTime() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

  private:
    std::chrono::steady_clock::time_point start_, last_;
};

// A clock tests move by hand.
class ManualClock final : public Clock {
  public:
    double NextFrameDelta() override { return frame; }
    double RealTime() const override { return real; }
    double frame = 1.0 / 60.0;
    double real = 0;
};

}  // namespace engine
