#include "engine/input/shake.hpp"
#include "tests/support/test_engine.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

using kv::Engine;
using kv::ShakeDetector;

// Readings one a frame, from frame 1 on; the frames at which a shake counts.
struct Case {
    const char* what;
    std::vector<double> readings;
    std::vector<int> shakes;
};

std::vector<double> ramp(double from, double to, double gPerSecond) {
    std::vector<double> out;
    const double step = gPerSecond / Engine::framesPerSecond * (to > from ? 1 : -1);
    for (double g = from; (to > from) ? g < to : g > to; g += step)
        out.push_back(g);
    out.push_back(to);
    return out;
}

std::vector<double> joined(std::initializer_list<std::vector<double>> parts) {
    std::vector<double> out;
    for (const auto& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

TEST(Shake, ASwingOfTheReadingWithinAShortWindowIsAShakeOncePerBurst) {
    const double nan = std::nan("");
    const std::vector<double> level(20, 0.0);
    // Left, right, left ... every frame for two seconds.
    std::vector<double> shaking;
    for (int k = 0; k < 60; ++k)
        shaking.push_back(k % 2 ? 1.2 : -1.2);
    const Case cases[] = {
        {"lying still", level, {}},
        {"the arrow keys, full tilt and back",
         joined({ramp(0, -1, 4), ramp(-1, 1, 4), ramp(1, 0, 4)}),
         {}},
        {"a slow turn onto its side", ramp(0, 1, 1), {}},
        {"a swing just short of a shake", {0, 0, 1.4, 0, 0}, {}},
        {"a swing of exactly a shake", {0, 0, 1.5, 0, 0}, {3}},
        {"a flick one way", {0, 0, 2, 2, 2}, {3}},
        {"the same swing spread over more than the window", ramp(0, 2, 4.5), {}},
        // Counted at once, then not again until the quiet time is over
        // (frame 2 plus 600 ms is frame 20), then again each quiet time.
        {"shaking on and on", shaking, {2, 20, 38, 56}},
        {"a reading from no sensor between", {0, nan, 1.6, nan, 0}, {3}},
        {"two shakes a second apart",
         joined({{0, 2}, level, {0, 0, 0, 0, 0, 0, 0, 0, 2}}),
         {2, 31}},
    };
    for (const Case& c : cases) {
        ShakeDetector shake;
        std::vector<int> seen;
        for (std::size_t i = 0; i < c.readings.size(); ++i) {
            const int frame = static_cast<int>(i) + 1;
            if (shake.feed(frame * Engine::frameMs, c.readings[i])) seen.push_back(frame);
        }
        EXPECT_EQ(seen, c.shakes) << c.what;
    }
}

TEST(Shake, ListenersHearAShakeOfTheTiltInTheFrameItComes) {
    kv::test::TestEngine t;
    std::vector<std::string> heard;
    const kv::ShakeHandle first = t.engine.onShake([&] { heard.push_back("first"); });
    t.engine.onShake([&] { heard.push_back("second"); });
    t.engine.onFrame([&] {
        if (!heard.empty() && heard.back() != "frame") heard.push_back("frame");
    });
    // As a script makes one: tilt in steps a frame or two apart.
    t.wait(100);
    t.tilt.value = 1;
    t.wait(40);
    t.tilt.value = -0.8;
    t.wait(40);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second", "frame"}));
    t.tilt.value = 0;
    t.wait(1000);
    t.engine.removeShake(first);
    t.tilt.value = 2;
    t.wait(40);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second", "frame", "second", "frame"}));
    // A reading beyond any sensor's is held at the host's bound, still a shake.
    t.wait(1000);
    t.tilt.value = -1e308;
    t.wait(40);
    EXPECT_EQ(heard.size(), 7u);
}

} // namespace
