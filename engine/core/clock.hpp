// The game's clock: milliseconds since the app started. The desktop and web
// read a steady clock; the simulator moves a manual one frame by frame.
#pragma once

#include <chrono>
#include <cmath>

namespace kv {

class Clock {
  public:
    virtual ~Clock() = default;
    virtual double nowMs() const = 0;

    // The time between two readings, in whole microseconds: readings are
    // doubles, and 1024.1 - 24.1 is 999.9999999999999 in them, where the
    // player held for exactly 1000 ms.
    static double between(double fromMs, double toMs) {
        return std::round((toMs - fromMs) * 1000) / 1000;
    }
};

class ManualClock final : public Clock {
  public:
    double nowMs() const override { return now_; }
    void set(double ms) { now_ = ms; }
    void advance(double ms) { now_ += ms; }

  private:
    double now_ = 0;
};

class SteadyClock final : public Clock {
  public:
    SteadyClock() : start_(std::chrono::steady_clock::now()) {}
    double nowMs() const override {
        const auto elapsed = std::chrono::steady_clock::now() - start_;
        return std::chrono::duration<double, std::milli>(elapsed).count();
    }

  private:
    std::chrono::steady_clock::time_point start_;
};

} // namespace kv
