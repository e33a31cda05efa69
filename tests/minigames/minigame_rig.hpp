// The whole game on a manual clock for tests of the level grid and the
// memory match: touches in landscape coordinates, frames run as the
// simulator runs them, and g2 replaced by a stand-in that records what it saw.
#pragma once

#include "engine/engine.hpp"
#include "frame/app.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace minigame_test {

// Records its entries; `onCreated` looks at the game when it is made.
struct StandIn final : kv::Scene {
    kv::LayoutFrame frame() const override { return kv::LayoutFrame::Landscape; }
    void created(kv::Group&) override {
        if (onCreated) onCreated();
    }
    void entered() override { ++entries; }
    std::function<void()> onCreated;
    int entries = 0;
};

struct Rig {
    explicit Rig(std::uint32_t seed = 1) {
        random.fixSeed(seed);
        korvella::defineScenes(app);
        app.engine.scenes().define("g2", [this] {
            auto scene = std::make_unique<StandIn>();
            g2 = scene.get();
            return scene;
        });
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
    // As waitUntil, and then a frame at exactly that time, for timers that
    // fall due between two regular frames.
    void frameAt(double ms) {
        waitUntil(ms);
        engine.frame();
    }
    void touch(kv::TouchPhase phase, kv::Point at) {
        engine.touch(phase, kv::frameToContent(kv::LayoutFrame::Landscape).apply(at));
    }
    void tap(kv::Point at) {
        touch(kv::TouchPhase::Began, at);
        touch(kv::TouchPhase::Ended, at);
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
    StandIn* g2 = nullptr;

  private:
    double nextFrame_ = 1;
};

} // namespace minigame_test
