// The whole game on a manual clock, for tests of its screens: go to a scene,
// run frames as the simulator does, touch in one layout space's coordinates,
// read the current view's objects. Each test folder layers its own helpers on it.
#pragma once

#include "frame/startup.hpp"
#include "tests/support/test_engine.hpp"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace korvella::test {

struct GameRig {
    // Touches are given in `touchSpace`'s coordinates; `seed` fixes the dice.
    explicit GameRig(kv::LayoutSpace touchSpace, std::uint32_t seed = 1) : touchSpace_(touchSpace) {
        random.fixSeed(seed);
        korvella::defineScenes(app);
    }

    void go(const std::string& name) { host.gotoScene(name, kv::Effect::None, 0); }
    // Runs every frame that falls due up to the time, then sets the clock to it.
    // Frame k runs at k·frameMs exactly, so long waits do not drift.
    void waitUntil(double ms) { host.advanceTo(ms); }
    void wait(double ms) { host.advanceBy(ms); }
    // Runs one frame at exactly this time and none of the regular frames
    // before it; they stay due for the next wait.
    void loneFrameAt(double ms) {
        host.setTimeWithoutFrames(ms);
        host.frameNow();
    }
    // As waitUntil, and then a frame at exactly that time, for timers that
    // fall due between two regular frames.
    void extraFrameAt(double ms) {
        waitUntil(ms);
        host.frameNow();
    }

    void touch(kv::TouchPhase phase, kv::Point at) {
        host.touch(phase, kv::spaceToContent(touchSpace_).apply(at));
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
        kv::Group* view = host.scenes().currentView();
        return view ? view->find(name) : nullptr;
    }
    // As find, but a missing object throws, naming it.
    kv::DisplayObject& object(const std::string& name) {
        kv::DisplayObject* found = find(name);
        if (!found) throw std::runtime_error("no object " + name);
        return *found;
    }
    // As object, for a picture; an object of another kind throws too. The
    // test then fails with the message instead of reading through null.
    kv::Image& image(const std::string& name) {
        auto* found = dynamic_cast<kv::Image*>(&object(name));
        if (!found) throw std::runtime_error("object " + name + " is not a picture");
        return *found;
    }
    // The module of a scene (loaded if need be) as its type; a missing scene
    // or a module of another type throws, naming the scene.
    template <typename T> T& module(const std::string& name) {
        T* found = host.scenes().moduleAs<T>(name);
        if (!found) throw std::runtime_error("no module of that type for scene " + name);
        return *found;
    }

    kv::RecordingConsole console;
    kv::Random random;
    kv::RecordingAudio audio;
    kv::FixedAccelerometer tilt;
    kv::Host host{{console, random, audio, tilt, KORVELLA_ASSET_DIR, {}}};
    kv::Engine& engine = host.engine();
    kv::test::HostClock clock{host};
    korvella::App app{engine};

  private:
    kv::LayoutSpace touchSpace_;
};

} // namespace korvella::test
