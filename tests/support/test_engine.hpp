// An engine on a virtual clock with recording services, for unit tests,
// driven through the host as every platform drives it.
#pragma once

#include "engine/host.hpp"

#include <string>

namespace kv::test {

// The host's clock as a test sees it: read it, or move it without frames to
// touch between two of them.
struct HostClock {
    Host& host;
    double nowMs() const { return host.nowMs(); }
    void set(double ms) { host.setTimeWithoutFrames(ms); }
    void advance(double ms) { set(nowMs() + ms); }
};

struct TestEngine {
    explicit TestEngine(std::string assetDir = "")
        : host({console, random, audio, tilt, std::move(assetDir), [] { return 512.5; }}) {
        random.fixSeed(1);
    }

    // Runs the frames that fall due up to now + ms, as the simulator does.
    void wait(double ms) { host.advanceBy(ms); }

    void touch(TouchPhase phase, double x, double y) { host.touch(phase, {x, y}); }
    void tap(double x, double y) {
        touch(TouchPhase::Began, x, y);
        touch(TouchPhase::Ended, x, y);
    }
    std::uint64_t frames() const { return host.framesRun(); }

    RecordingConsole console;
    Random random;
    RecordingAudio audio;
    FixedAccelerometer tilt;
    Host host;
    Engine& engine = host.engine();
    HostClock clock{host};
};

} // namespace kv::test
