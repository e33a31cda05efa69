/*
 * Turns the platform's clock readings and finger events into engine calls. Time enters through
 * advanceTo, which takes off the paused spans, and runTo, which sets the clock for each due frame
 * before running it. Touches pass through press, which keeps the list of fingers down and decides
 * which phases reach the engine. The frame loop, handed-on touches, scene requests and asset news
 * end in showRing, so the ring follows the scene manager's hold.
 */
#include "engine/host.hpp"

#include <algorithm>
#include <cmath>

namespace kv {

double SaneAccelerometer::gravityX() const {
    const double g = sensor_.gravityX();
    if (std::isnan(g)) return 0;
    // Infinite readings end at plus or minus mostG. NaN has to be caught first, since clamp would
    // hand it through.
    return std::clamp(g, -mostG, mostG);
}

// Members are built in the order the class declares them: the engine is given clock_ and tilt_, so
// both must stay declared ahead of it.
Host::Host(EngineServices services, Options options)
    : tilt_(services.accelerometer),
      engine_(clock_, {services.console, services.random, services.audio, tilt_,
                       std::move(services.assetDir), std::move(services.memoryKb),
                       std::move(services.log), services.saves}),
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
    // Must come before pausedAt_ is set, since advanceTo does nothing once paused.
    advanceTo(platformMs);
    // From the game's own time, so that a platform time that ran backwards
    // cannot move the clock on resume.
    pausedAt_ = clock_.nowMs() + pausedMs_;
}

void Host::resume(double platformMs) {
    if (!paused()) return;
    // Paused at 1000 and resumed at 5000, pausedMs_ grows by 4000, and a later advanceTo(5040)
    // runs to 1040.
    if (platformMs > *pausedAt_) pausedMs_ += platformMs - *pausedAt_;
    pausedAt_.reset();
}

int Host::runTo(double ms) {
    // Written as a negation so that NaN is turned away along with times gone by.
    if (!(ms >= clock_.nowMs())) return 0;
    // With a limit of 100, no frame run yet and ms at 1010, 1010 / 33.3 floors to 30, so the index
    // becomes 29 and the loop runs frame 30 alone. Dropped frames still count in frameIndex_.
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

bool Host::saneTouch(TouchPhase phase, Point& content, Point last) {
    const auto sane = [&](double& value, double lastValue) {
        if (std::isnan(value)) {
            if (phase == TouchPhase::Began) return false;
            // Each coordinate is mended by itself: a move to (NaN, 50) after (10, 20) becomes (10,
            // 50).
            value = lastValue;
        }
        value = std::clamp(value, -farthest, farthest);
        return true;
    };
    return sane(content.x, last.x) && sane(content.y, last.y);
}

Host::Finger* Host::finger(std::int64_t id) {
    // The pointer holds only until fingers_ gains or loses an entry.
    for (Finger& f : fingers_)
        if (f.id == id) return &f;
    return nullptr;
}

void Host::touch(std::int64_t id, TouchPhase phase, Point content) {
    press(id, phase, content, false);
}

void Host::press(std::int64_t id, TouchPhase phase, Point content, bool againWhileDown) {
    Finger* known = finger(id);
    if (!saneTouch(phase, content, known ? known->last : Point{})) return;
    if (phase == TouchPhase::Began) {
        if (known && !againWhileDown) return;
        if (known) {
            known->last = content;
            known->swallowed = known->swallowed || waitingForAssets();
        } else {
            known = &fingers_.emplace_back(Finger{id, content, waitingForAssets()});
            // Even a swallowed press takes the playing place. When the playing finger lifts, one
            // already down is not promoted; the next new press is.
            if (!playing_) playing_ = id;
        }
    } else {
        if (!known) return;
        known->last = content;
    }
    // Read before the erase below, which leaves known dangling and clears playing_.
    const bool swallowed = known->swallowed;
    const bool plays = playing_ == id;
    const bool ends = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    if (ends) {
        std::erase_if(fingers_, [id](const Finger& f) { return f.id == id; });
        if (plays) playing_.reset();
    }
    if (swallowed || (!plays && !engine_.allFingers())) {
        // Pressed where every finger was taken, it may be down there still.
        if (ends) engine_.forgetFinger(id);
        return;
    }
    engine_.touch(id, phase, content);
    showRing();
}

void Host::cancelTouch() {
    // By id: each cancel may change the list.
    std::vector<std::int64_t> down;
    for (const Finger& f : fingers_)
        down.push_back(f.id);
    for (const std::int64_t id : down)
        if (const Finger* f = finger(id)) touch(id, TouchPhase::Cancelled, f->last);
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
    // Reads the hold afresh, so callers change the hold or arrivedFraction_ first.
    if (waitingForAssets())
        ring_.show(arrivedFraction_, clock_.nowMs());
    else if (ring_.shown())
        ring_.hide();
}

void Host::setScreen(const Presentation& presentation) {
    // The window's corners in content units, whichever way it is turned.
    Box screen = Box::none();
    const double w = presentation.windowWidth, h = presentation.windowHeight;
    for (const Point corner : {Point{0, 0}, Point{w, 0}, Point{0, h}, Point{w, h}}) {
        // In a quarter turn the top left may land at (320, 0) and the bottom right at (0, 480);
        // taking least and greatest still gives 0 to 320 by 0 to 480.
        const Point p = presentation.windowToContent(corner);
        screen.x0 = std::min(screen.x0, p.x);
        screen.y0 = std::min(screen.y0, p.y);
        screen.x1 = std::max(screen.x1, p.x);
        screen.y1 = std::max(screen.y1, p.y);
    }
    engine_.setScreen(screen);
}

} // namespace kv
