// An engine on a virtual clock with recording services, for unit tests.
#pragma once

#include "engine/engine.hpp"

#include <string>

namespace kv::test {

struct TestEngine {
    explicit TestEngine(std::string assetDir = "")
        : engine({clock, console, random, audio, tilt, std::move(assetDir), [] { return 512.5; }}) {
        random.fixSeed(1);
    }

    // Runs the frames that fall due up to now + ms, as the simulator does.
    void wait(double ms) {
        const double target = clock.nowMs() + ms;
        for (;;) {
            const double due = static_cast<double>(frames + 1) * Engine::frameMs;
            if (due > target + 1e-9) break;
            ++frames;
            clock.set(due);
            engine.frame();
        }
        clock.set(target);
    }

    void touch(TouchPhase phase, double x, double y) { engine.touch(phase, {x, y}); }
    void tap(double x, double y) {
        touch(TouchPhase::Began, x, y);
        touch(TouchPhase::Ended, x, y);
    }

    ManualClock clock;
    RecordingConsole console;
    Random random;
    RecordingAudio audio;
    FixedAccelerometer tilt;
    Engine engine;
    std::uint64_t frames = 0;
};

} // namespace kv::test
