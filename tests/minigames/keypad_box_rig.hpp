// The whole game on a manual clock, for tests of the keypad and the toy box:
// go to a scene, touch it in landscape coordinates, read its objects.
#pragma once

#include "engine/engine.hpp"
#include "frame/app.hpp"

#include <stdexcept>
#include <string>

namespace keypad_box_test {

struct Rig {
    explicit Rig(std::uint32_t seed = 1) {
        random.fixSeed(seed);
        korvella::defineScenes(app);
    }

    void go(const std::string& name) {
        engine.gotoScene(name);
        engine.scenes().settle(clock.nowMs());
    }
    void touch(kv::TouchPhase phase, double x, double y) {
        engine.touch(phase, kv::frameToContent(kv::LayoutFrame::Landscape).apply({x, y}));
    }
    void tap(double x, double y) {
        touch(kv::TouchPhase::Began, x, y);
        touch(kv::TouchPhase::Ended, x, y);
    }
    kv::DisplayObject& object(const std::string& name) {
        kv::Group* view = engine.scenes().currentView();
        kv::DisplayObject* found = view ? view->find(name) : nullptr;
        if (!found) throw std::runtime_error("no object " + name);
        return *found;
    }
    std::string layerOf(const std::string& name) {
        const kv::Group* parent = object(name).parent();
        return parent ? parent->name : "";
    }
    std::string text(const std::string& name) {
        return dynamic_cast<kv::Text&>(object(name)).text();
    }

    kv::ManualClock clock;
    kv::RecordingConsole console;
    kv::Random random;
    kv::RecordingAudio audio;
    kv::FixedAccelerometer tilt;
    kv::Engine engine{{clock, console, random, audio, tilt, KORVELLA_ASSET_DIR, {}}};
    korvella::App app{engine};
};

} // namespace keypad_box_test
