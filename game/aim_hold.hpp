// What a player sees while holding a press to aim the bottle: a ring of dots
// around the finger that fills clockwise over the hold, then a short tick
// (sound and buzz) the moment the aim locks. It only shows; the spin is the
// screen's own.
#pragma once

#include "engine/engine.hpp"

#include <array>
#include <memory>

namespace korvella {

class AimHold {
  public:
    static constexpr int dotCount = 24;
    // Around the finger, clear of a fingertip on a phone.
    static constexpr double ringRadius = 78;
    static constexpr int tickChannel = 11;
    static constexpr int tickBuzzMs = 25;

    AimHold() = default;
    AimHold(const AimHold&) = delete;
    AimHold& operator=(const AimHold&) = delete;
    ~AimHold() { clear(); }

    // Builds the hidden ring into the group (above the bottle), as "aimHold".
    // `holdMs` is how long a press must be held to aim.
    void build(kv::Engine& engine, kv::Group& parent, double holdMs);
    // Drops the ring and stops following the clock.
    void clear();

    // A press began here: the ring shows around it and starts filling.
    void begin(kv::Point at);
    // The press ended or was cancelled, or the screen was left.
    void end();

    bool showing() const { return active_; }
    bool locked() const { return locked_; }

  private:
    void step();
    void lock();

    kv::Engine* engine_ = nullptr;
    double holdMs_ = 1000;
    kv::GroupRef group_;
    std::array<std::shared_ptr<kv::RoundedRect>, dotCount> dots_{};
    std::shared_ptr<kv::RoundedRect> flash_;
    kv::Sound tick_;
    kv::FrameHandle frame_{};
    bool frameAdded_ = false;
    kv::TimerHandle lockTimer_{};
    kv::TweenHandle flashTween_{};
    double start_ = 0;
    int lit_ = 0;
    bool active_ = false;
    bool locked_ = false;
};

} // namespace korvella
