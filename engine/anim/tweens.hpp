// Tweens move properties of one object to targets over a time. A tween refers
// to its object weakly: an object dropped with its scene just ends its tweens.
// Several tweens may run on one object; none stops another. Cancelling one
// costs the same however many run, and a steady step allocates nothing.
#pragma once

#include "engine/anim/easing.hpp"
#include "engine/display/display_object.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

struct TweenDef {
    std::optional<double> x{}, y{}, alpha{}, xScale{}, yScale{}, rotation{};
    double time = 500;
    double delay = 0;
    Easing easing = Easing::Linear;
    std::function<void()> onComplete{};
};

struct TweenHandle {
    std::uint64_t id = 0;
};

class Tweens {
  public:
    // Starts at nowMs; a tween without delay reads its start values now, one
    // with a delay reads them in the first step after the delay has passed.
    TweenHandle start(const std::shared_ptr<DisplayObject>& object, TweenDef def, double nowMs);
    void cancel(TweenHandle handle);
    void step(double nowMs);
    std::size_t running() const { return tweens_.size(); }

  private:
    struct Channel {
        double from = 0;
        double to = 0;
        bool active = false;
    };
    struct Tween {
        std::uint64_t id;
        std::weak_ptr<DisplayObject> object;
        DisplayObject* target;
        // x, y, alpha, xScale, yScale, rotation
        Channel channels[6];
        std::optional<double> targets[6];
        double begin;
        double time;
        Easing easing;
        bool started;
        bool cancelled;
        std::function<void()> onComplete;
    };
    static void readStart(Tween& tween, const DisplayObject& object);
    static void apply(const Tween& tween, DisplayObject& object, double eased);

    // In the order started, so ids rise along each list and a handle is
    // found by halving; the ids of tweens_ lie apart too, so that the
    // halving reads a few lines of memory, not a tween's each time. Tweens
    // started during a step wait in added_.
    std::vector<Tween> tweens_;
    std::vector<std::uint64_t> ids_;
    std::uint64_t nextId_ = 1;
    bool stepping_ = false;
    std::vector<Tween> added_;
    // Kept between steps, so that finishing tweens allocates nothing.
    std::vector<std::function<void()>> completions_;
};

} // namespace kv
