// The whole game on a manual clock for tests of the beach screens: reach the
// controller and the views, touch in landscape coordinates, run frames.
#pragma once

#include "beach/beach_view.hpp"
#include "beach/swipe_dig.hpp"
#include "engine/engine.hpp"
#include "frame/app.hpp"

#include <string>

namespace beach_test {

struct Rig {
    Rig() {
        random.fixSeed(1);
        korvella::defineScenes(app);
    }

    korvella::beach::SwipeDig& sd() {
        return *engine.scenes().moduleAs<korvella::beach::SwipeDig>("sd");
    }
    const kv::Scene* module(const std::string& name) { return engine.scenes().module(name); }

    void go(const std::string& name) {
        engine.gotoScene(name);
        engine.scenes().settle(clock.nowMs());
    }
    // Runs every frame that falls due up to the time, then sets the clock to it.
    void wait(double ms) {
        const double until = clock.nowMs() + ms;
        while (nextFrame_ * kv::Engine::frameMs <= until + 1e-9) {
            clock.set(nextFrame_ * kv::Engine::frameMs);
            ++nextFrame_;
            engine.frame();
        }
        clock.set(until);
    }
    // A touch handed to the controller as a view does: begun by `view` at
    // (x0, y0), ended `heldMs` later at (x1, y1).
    void stroke(const std::string& view, double x0, double y0, double x1, double y1,
                double heldMs = 0) {
        sd().tbegin(module(view), x0, y0, clock.nowMs());
        clock.advance(heldMs);
        sd().tend(x1, y1);
        engine.scenes().settle(clock.nowMs());
    }
    void tap(const std::string& view, double x, double y) { stroke(view, x, y, x, y); }
    // The picture of the topmost image on the landscape top level.
    std::string topImage() {
        const auto& children = engine.topLevel(kv::LayoutFrame::Landscape).children();
        if (children.empty()) return "";
        const auto* image = dynamic_cast<const kv::Image*>(children.back().get());
        return image ? image->source->file : "";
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

} // namespace beach_test
