// The whole game on a manual clock, for tests of its screens: go to a scene,
// run frames as the simulator does, touch in one layout frame's coordinates,
// read the current view's objects. Each test folder layers its own helpers on it.
#pragma once

#include "engine/engine.hpp"
#include "frame/app.hpp"

#include <cstdint>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace korvella::test {

struct GameRig {
    // Touches are given in `touchFrame`'s coordinates; `seed` fixes the dice.
    explicit GameRig(kv::LayoutFrame touchFrame, std::uint32_t seed = 1) : touchFrame_(touchFrame) {
        random.fixSeed(seed);
        korvella::defineScenes(app);
    }

    void go(const std::string& name) {
        engine.gotoScene(name);
        engine.scenes().settle(clock.nowMs());
    }
    // Runs every frame that falls due up to the time, then sets the clock to it.
    // Frame k runs at k·frameMs exactly, so long waits do not drift.
    void waitUntil(double ms) {
        while (nextFrame_ * kv::Engine::frameMs <= ms + 1e-9) {
            clock.set(nextFrame_ * kv::Engine::frameMs);
            ++nextFrame_;
            engine.frame();
        }
        clock.set(ms);
    }
    void wait(double ms) { waitUntil(clock.nowMs() + ms); }
    // Runs one frame at exactly this time and none of the regular frames
    // before it; they stay due for the next wait.
    void loneFrameAt(double ms) {
        clock.set(ms);
        engine.frame();
    }
    // As waitUntil, and then a frame at exactly that time, for timers that
    // fall due between two regular frames.
    void extraFrameAt(double ms) {
        waitUntil(ms);
        engine.frame();
    }

    void touch(kv::TouchPhase phase, kv::Point at) {
        engine.touch(phase, kv::frameToContent(touchFrame_).apply(at));
    }
    void touch(kv::TouchPhase phase, double x, double y) { touch(phase, kv::Point{x, y}); }
    // Began and Ended at the same moment.
    void tap(kv::Point at) {
        touch(kv::TouchPhase::Began, at);
        touch(kv::TouchPhase::Ended, at);
    }
    void tap(double x, double y) { tap(kv::Point{x, y}); }
    // Began, then the frames that fall due while held (even for 0 ms), then Ended.
    void tapHeld(double x, double y, double heldMs) {
        touch(kv::TouchPhase::Began, x, y);
        wait(heldMs);
        touch(kv::TouchPhase::Ended, x, y);
    }

    // The named object in the current view, or null.
    kv::DisplayObject* find(const std::string& name) {
        kv::Group* view = engine.scenes().currentView();
        return view ? view->find(name) : nullptr;
    }
    // As find, but a missing object throws, naming it.
    kv::DisplayObject& object(const std::string& name) {
        kv::DisplayObject* found = find(name);
        if (!found) throw std::runtime_error("no object " + name);
        return *found;
    }
    kv::Image& image(const std::string& name) {
        kv::DisplayObject* found = find(name);
        EXPECT_NE(found, nullptr) << name;
        return dynamic_cast<kv::Image&>(*found);
    }
    template <typename T> T& module(const std::string& name) {
        T* found = engine.scenes().moduleAs<T>(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

    kv::ManualClock clock;
    kv::RecordingConsole console;
    kv::Random random;
    kv::RecordingAudio audio;
    kv::FixedAccelerometer tilt;
    kv::Engine engine{{clock, console, random, audio, tilt, KORVELLA_ASSET_DIR, {}}};
    korvella::App app{engine};

  private:
    kv::LayoutFrame touchFrame_;
    double nextFrame_ = 1;
};

} // namespace korvella::test
