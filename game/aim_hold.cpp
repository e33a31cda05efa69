/*
 * Draws the hold ring and times its lock. build makes the hidden ring and hooks step to every
 * frame; begin moves the ring to the press and starts a one-shot timer. While the press lasts,
 * step lights dots from the elapsed time, and the timer calls lock, which turns them all gold. end
 * hides the ring for the next press, while clear drops it until another build.
 */
#include "game/aim_hold.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace korvella {

namespace {

constexpr double dotSize = 13;

// Places to a thousandth, so that a dump shows 0 and not a rounding's 4e-15.
double tidy(double v) {
    return std::round(v * 1000) / 1000;
}
const kv::Paint trackPaint{{255, 255, 255}, 0.35};
const kv::Paint litPaint{{255, 255, 255}, 1};
const kv::Paint lockedPaint{{255, 201, 60}, 1};
const kv::Paint dotStroke{{168, 22, 74}, 0.9};

} // namespace

// Clearing first lets a second build replace the ring without leaving the old frame callback
// running.
void AimHold::build(kv::Engine& engine, kv::Group& parent, double holdMs) {
    clear();
    engine_ = &engine;
    holdMs_ = holdMs;
    group_ = engine.newGroup(parent, {.name = "aimHold", .visible = false});
    // Corners as large as half the side make this square a circle. It stays invisible until lock
    // raises its alpha.
    flash_ = engine.newRect(*group_, {.width = 2 * ringRadius,
                                      .height = 2 * ringRadius,
                                      .cornerRadius = ringRadius,
                                      .fill = {{255, 201, 60}, 0},
                                      .stroke = {{255, 201, 60}, 1},
                                      .strokeWidth = 6,
                                      .alpha = 0});
    for (int i = 0; i < dotCount; ++i) {
        // Clockwise from straight up, as the bottle's angles run.
        const double turn = 2 * std::numbers::pi * i / dotCount;
        // Places are relative to the group, which begin moves to the finger: dot 0 lies at (0,
        // -78), dot 6 at (78, 0).
        dots_[static_cast<std::size_t>(i)] =
            engine.newRect(*group_, {.width = dotSize,
                                     .height = dotSize,
                                     .cornerRadius = dotSize / 2,
                                     .x = tidy(ringRadius * std::sin(turn)),
                                     .y = tidy(-ringRadius * std::cos(turn)),
                                     .fill = trackPaint,
                                     .stroke = dotStroke,
                                     .strokeWidth = 0});
    }
    tick_ = engine.loadSound("aimtick.wav");
    frame_ = engine.onFrame([this] { step(); });
    frameAdded_ = true;
}

// The callbacks hold this, so they must be cancelled before the object goes; the destructor relies
// on that. Before the first build engine_ is null.
void AimHold::clear() {
    if (engine_) {
        engine_->cancelTimer(lockTimer_);
        engine_->cancelTween(flashTween_);
        if (frameAdded_) engine_->removeFrame(frame_);
    }
    frameAdded_ = false;
    active_ = false;
    locked_ = false;
    if (group_) group_->removeSelf();
    group_.reset();
    flash_.reset();
    dots_ = {};
}

void AimHold::begin(kv::Point at) {
    if (!group_) return;
    // Ends a press still showing, or its timer would lock the new one early.
    end();
    active_ = true;
    start_ = engine_->now();
    group_->x = at.x;
    group_->y = at.y;
    group_->visible = true;
    for (const auto& dot : dots_) {
        dot->fill = trackPaint;
        dot->strokeWidth = 0;
    }
    lit_ = 0;
    lockTimer_ = engine_->after(holdMs_, [this] { lock(); });
}

void AimHold::end() {
    if (!group_ || !active_) return;
    active_ = false;
    locked_ = false;
    engine_->cancelTimer(lockTimer_);
    engine_->cancelTween(flashTween_);
    flash_->alpha = 0;
    group_->visible = false;
}

void AimHold::step() {
    if (!active_ || locked_) return;
    const double progress = std::clamp(engine_->since(start_) / holdMs_, 0.0, 1.0);
    // With a 1000 ms hold, 500 ms gives 12, so dots 0 to 11 are lit; the loop catches up after a
    // slow frame.
    const int lit = static_cast<int>(std::floor(progress * dotCount));
    for (; lit_ < lit && lit_ < dotCount; ++lit_) {
        auto& dot = dots_[static_cast<std::size_t>(lit_)];
        dot->fill = litPaint;
        dot->strokeWidth = 2;
    }
}

void AimHold::lock() {
    if (!active_) return;
    locked_ = true;
    lit_ = dotCount;
    // Repaints every dot, including those step had not reached when the timer fired.
    for (const auto& dot : dots_) {
        dot->fill = lockedPaint;
        dot->strokeWidth = 2;
    }
    flash_->alpha = 1;
    // The previous flash may have left the scale at 1.3, so it starts again from 0.85.
    flash_->xScale = flash_->yScale = 0.85;
    flashTween_ = engine_->tween(
        flash_,
        {.alpha = 0, .xScale = 1.3, .yScale = 1.3, .time = 300, .easing = kv::Easing::OutExpo});
    if (tick_) engine_->audio().play(tick_, tickChannel);
    engine_->vibrate(tickBuzzMs);
}

} // namespace korvella
