#include "engine/host.hpp"

#include <algorithm>
#include <cmath>

namespace kv {

double SaneAccelerometer::gravityX() const {
    const double g = sensor_.gravityX();
    if (std::isnan(g)) return 0;
    return std::clamp(g, -mostG, mostG);
}

Host::Host(EngineServices services, Options options)
    : tilt_(services.accelerometer),
      engine_(clock_, {services.console, services.random, services.audio, tilt_,
                       std::move(services.assetDir), std::move(services.memoryKb),
                       std::move(services.log)}),
      options_(options) {}

void Host::start(const GameStart& game) {
    game_ = game(engine_);
    engine_.sceneManager().settle(clock_.nowMs());
}

int Host::advanceTo(double ms) {
    if (paused()) return 0;
    return runTo(ms - pausedMs_);
}

void Host::pause(double platformMs) {
    if (paused()) return;
    advanceTo(platformMs);
    // From the game's own time, so that a platform time that ran backwards
    // cannot move the clock on resume.
    pausedAt_ = clock_.nowMs() + pausedMs_;
}

void Host::resume(double platformMs) {
    if (!paused()) return;
    if (platformMs > *pausedAt_) pausedMs_ += platformMs - *pausedAt_;
    pausedAt_.reset();
}

int Host::runTo(double ms) {
    if (!(ms >= clock_.nowMs())) return 0;
    if (ms - nextFrameMs() > options_.catchUpLimitMs)
        frameIndex_ = static_cast<std::uint64_t>(std::floor(ms / Engine::frameMs)) - 1;
    int ran = 0;
    // Frame k at k * frameMs, computed from k so that no rounding piles up;
    // a hair of slack for targets that are frame times written in decimals.
    for (double due = nextFrameMs(); due <= ms + 1e-9; due = nextFrameMs()) {
        ++frameIndex_;
        clock_.set(due);
        engine_.frame();
        showRing();
        ++ran;
    }
    // The time asked for, even where the last frame's own time lies a hair
    // past it.
    clock_.set(ms);
    return ran;
}

bool Host::saneTouch(TouchPhase phase, Point& content) const {
    const auto sane = [&](double& value, double last) {
        if (std::isnan(value)) {
            if (phase == TouchPhase::Began) return false;
            value = last;
        }
        value = std::clamp(value, -farthest, farthest);
        return true;
    };
    return sane(content.x, lastPoint_.x) && sane(content.y, lastPoint_.y);
}

void Host::touch(std::int64_t finger, TouchPhase phase, Point content) {
    if (!saneTouch(phase, content)) return;
    if (phase == TouchPhase::Began) {
        if (playing_) return;
        playing_ = finger;
    } else if (playing_ != finger) {
        return;
    }
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) playing_.reset();
    touch(phase, content);
}

void Host::touch(TouchPhase phase, Point content) {
    if (!saneTouch(phase, content)) return;
    lastPoint_ = content;
    if (phase == TouchPhase::Began && waitingForAssets()) swallowing_ = true;
    if (swallowing_) {
        if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) swallowing_ = false;
        return;
    }
    engine_.touch(phase, content);
    showRing();
}

void Host::cancelTouch() {
    if (playing_) touch(*playing_, TouchPhase::Cancelled, lastPoint_);
}

void Host::back() {
    engine_.back();
    showRing();
}

void Host::gotoScene(const std::string& name, Effect effect, double timeMs) {
    engine_.gotoScene(name, effect, timeMs);
    engine_.sceneManager().settle(clock_.nowMs());
    showRing();
}

void Host::setAssetsArriving(double fraction) {
    engine_.showAboveAll(ring_.group());
    arrivedFraction_ = fraction;
    engine_.sceneManager().holdChanges(true, clock_.nowMs());
    showRing();
}

void Host::assetsArrived() {
    arrivedFraction_ = 1;
    engine_.sceneManager().holdChanges(false, clock_.nowMs());
    engine_.sceneManager().settle(clock_.nowMs());
    showRing();
}

void Host::showRing() {
    if (waitingForAssets())
        ring_.show(arrivedFraction_, clock_.nowMs());
    else if (ring_.shown())
        ring_.hide();
}

} // namespace kv
