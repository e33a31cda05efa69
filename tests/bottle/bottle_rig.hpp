// The whole game on a manual clock, for tests of the bottle screens: go to a
// scene, touch it in canvas coordinates, run frames, read its objects.
#pragma once

#include "engine/engine.hpp"
#include "frame/app.hpp"

#include <gtest/gtest.h>
#include <string>

namespace bottle_test {

struct Rig {
    explicit Rig(std::uint32_t seed = 1) {
        random.fixSeed(seed);
        korvella::defineScenes(app);
    }

    void go(const std::string& name) {
        engine.gotoScene(name);
        engine.scenes().settle(clock.nowMs());
    }
    // Runs every frame that falls due up to the time, then sets the clock to it.
    void waitUntil(double ms) {
        while (nextFrame_ * kv::Engine::frameMs <= ms + 1e-9) {
            clock.set(nextFrame_ * kv::Engine::frameMs);
            ++nextFrame_;
            engine.frame();
        }
        clock.set(ms);
    }
    void wait(double ms) { waitUntil(clock.nowMs() + ms); }
    // Runs one frame at exactly this time.
    void frameAt(double ms) {
        clock.set(ms);
        engine.frame();
    }
    void touch(kv::TouchPhase phase, double x, double y) {
        engine.touch(phase, kv::frameToContent(kv::LayoutFrame::Canvas).apply({x, y}));
    }
    void tap(double x, double y, double heldMs = 0) {
        touch(kv::TouchPhase::Began, x, y);
        wait(heldMs);
        touch(kv::TouchPhase::Ended, x, y);
    }
    kv::Image& image(const std::string& name) {
        kv::Group* view = engine.scenes().currentView();
        kv::DisplayObject* found = view ? view->find(name) : nullptr;
        EXPECT_NE(found, nullptr) << name;
        return dynamic_cast<kv::Image&>(*found);
    }

    kv::ManualClock clock;
    kv::RecordingConsole console;
    kv::Random random;
    kv::RecordingAudio audio;
    kv::FixedAccelerometer tilt;
    kv::Engine engine{{clock, console, random, audio, tilt, KORVELLA_ASSET_DIR, {}}};
    korvella::App app{engine};

  private:
    double nextFrame_ = 1;
};

} // namespace bottle_test
