#include "bottle/spin_screen.hpp"
#include "game/spin.hpp"
#include "tests/bottle/bottle_rig.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

using bottle_test::Rig;
using korvella::aimAngle;
using korvella::aimedTarget;
using korvella::randomTarget;

TEST(AimedSpin, EndsWhereThePressPoints) {
    const struct {
        double R, dx, dy, target;
    } cases[] = {
        {0, 0, -100, 2340},    // straight up
        {0, 100, 0, 2430},     // straight right
        {0, 0, 100, 2520},     // straight down
        {0, -100, 0, 2610},    // straight left
        {0, -100, -100, 2655}, // up and left at 45 degrees
        {0, 100, 100, 2475},   // down and right at 45 degrees
        {0, 1, -1e9, 2340},    // just right of straight up: case 1, not case 4
        {7200, 0, -100, 9540},  {359.9, 0, -5, 2340}, // a turn of 1980.1
        {720.5, 0, -100, 3060},
    };
    for (const auto& c : cases) {
        const auto T = aimedTarget(c.R, c.dx, c.dy);
        ASSERT_TRUE(T.has_value());
        EXPECT_NEAR(*T, c.target, 1e-6) << c.R << " " << c.dx << " " << c.dy;
    }
}

TEST(AimedSpin, RestsAt180PlusTheAimFromAnyRotationAfterFiveAndAHalfToSevenAndAHalfTurns) {
    const double rotations[] = {0, 0.1, 179.9, 359.9, 360, 2475.3, 1e6 + 0.25};
    const double points[][2] = {{0, -1}, {3, -4}, {4, 3}, {-3, 4}, {-4, -3}, {-1, 0}, {0, 1}};
    for (const double R : rotations) {
        for (const auto& p : points) {
            const double phi = *aimAngle(p[0], p[1]);
            EXPECT_GE(phi, 0);
            EXPECT_LT(phi, 360);
            const double T = *aimedTarget(R, p[0], p[1]);
            EXPECT_NEAR(std::fmod(T, 360), std::fmod(180 + phi, 360), 1e-6);
            EXPECT_GT(T - R, 1980 - 1e-6);
            EXPECT_LT(T - R, 2700);
        }
    }
}

TEST(AimedSpin, APressAtTheCentreHasNoAim) {
    EXPECT_FALSE(aimAngle(0, 0).has_value());
    EXPECT_FALSE(aimedTarget(100, 0, 0).has_value());
}

TEST(RandomSpin, TurnsFiveWholeTurnsPlusKTenths) {
    EXPECT_DOUBLE_EQ(randomTarget(0, 10), 1801);
    EXPECT_DOUBLE_EQ(randomTarget(0, 7200), 2520);
    EXPECT_DOUBLE_EQ(randomTarget(359.9, 10), 2160.9);
}

// The first seed, from 1 on, whose first draw from 10 ... 7200 is k.
std::uint32_t seedDrawingFirst(int k) {
    for (std::uint32_t seed = 1; seed < 10'000'000; ++seed)
        if (kv::Random(seed).range(10, 7200) == k) return seed;
    ADD_FAILURE() << "no seed draws " << k;
    return 0;
}

TEST(SpinScreen, ATapSpinsByTheDrawnKAtEitherEndOfTheRange) {
    for (const int k : {10, 7200}) {
        Rig rig(seedDrawingFirst(k));
        rig.go("g5");
        rig.tap(600, 700, 100);
        rig.wait(6000);
        EXPECT_DOUBLE_EQ(rig.image("faceb").rotation, 1800 + k / 10.0) << k;
        EXPECT_EQ(rig.console.lines, (std::vector<std::string>{"100", "600\t700", "+1"}));
    }
}

TEST(SpinScreen, AHoldOf1000MsAimsAndOf999SpinsAtRandom) {
    for (const double held : {999.0, 1000.0}) {
        Rig rig;
        rig.go("g5");
        rig.console.lines.clear();
        // Straight above the centre: an aimed spin rests at 2340.
        rig.tap(320, 100, held);
        rig.wait(6000);
        const bool aimed = held >= 1000;
        EXPECT_EQ(rig.console.lines.size(), aimed ? 2u : 3u) << held;
        EXPECT_EQ(rig.console.lines.at(0), aimed ? "1000" : "999");
        EXPECT_EQ(rig.console.lines.at(1), "320\t100");
        if (aimed) {
            EXPECT_DOUBLE_EQ(rig.image("faceb").rotation, 2340);
        }
    }
}

TEST(SpinScreen, TheBottleSlowsExponentiallyAndStopsExactlyOnTheTarget) {
    Rig rig;
    rig.go("g5");
    rig.touch(kv::TouchPhase::Began, 320, 100);
    rig.clock.set(1000);
    rig.touch(kv::TouchPhase::Ended, 320, 100);
    const struct {
        double t, rotation;
    } curve[] = {
        {0, 0},
        {600, 2340 * (1 - std::pow(2.0, -1))},
        {3000, 2340 * (1 - std::pow(2.0, -5))},
        {5999, 2340 * (1 - std::pow(2.0, -10 * 5999.0 / 6000))},
        {6000, 2340},
        {9000, 2340},
    };
    for (const auto& point : curve) {
        rig.frameAt(1000 + point.t);
        EXPECT_DOUBLE_EQ(rig.image("faceb").rotation, point.rotation) << point.t;
    }
}

TEST(SpinScreen, ANewReleaseMidSpinStartsFromTheRotationOfThatMoment) {
    Rig rig;
    rig.go("g5");
    rig.tap(320, 100, 1000);
    rig.frameAt(1000 + 3000);
    const double R = rig.image("faceb").rotation;
    ASSERT_DOUBLE_EQ(R, 2340 * (1 - std::pow(2.0, -5)));
    // Aimed to the right: from R the spin ends at 360 * floor(R / 360) + 2430.
    rig.touch(kv::TouchPhase::Began, 600, 480);
    rig.clock.set(5000);
    rig.touch(kv::TouchPhase::Ended, 600, 480);
    const double T = 360 * std::floor(R / 360) + 2430;
    // The new spin alone moves the bottle, also after the old one's end time.
    rig.frameAt(5000 + 600);
    EXPECT_DOUBLE_EQ(rig.image("faceb").rotation, R + (T - R) / 2);
    rig.frameAt(7500);
    EXPECT_DOUBLE_EQ(rig.image("faceb").rotation,
                     R + (T - R) * (1 - std::pow(2.0, -10 * 2500.0 / 6000)));
    rig.frameAt(11000);
    EXPECT_DOUBLE_EQ(rig.image("faceb").rotation, T);
}

TEST(SpinScreen, ReleasesThatFindNoPressOrNoAimStayWellDefined) {
    Rig rig;
    rig.go("g5");
    rig.console.lines.clear();
    // A touch that began on a bar button and ends on the background, before
    // any press began there: nothing to measure, nothing happens.
    rig.touch(kv::TouchPhase::Began, 400, 925);
    rig.touch(kv::TouchPhase::Ended, 400, 600);
    rig.wait(100);
    EXPECT_TRUE(rig.console.lines.empty());
    EXPECT_EQ(rig.image("faceb").rotation, 0);

    // Held at the very centre: no direction, so a random spin.
    rig.tap(320, 480, 1500);
    rig.wait(6000);
    EXPECT_EQ(rig.console.lines, (std::vector<std::string>{"1500", "320\t480", "+1"}));
    const double R = rig.image("faceb").rotation;
    EXPECT_TRUE(std::isfinite(R));
    EXPECT_GE(R, 1801);
    EXPECT_LE(R, 2520);

    // A cancelled touch does nothing; a later aimed spin still lands true.
    rig.touch(kv::TouchPhase::Began, 100, 480);
    rig.touch(kv::TouchPhase::Cancelled, 100, 480);
    rig.tap(100, 480, 1000);
    rig.wait(6000);
    EXPECT_NEAR(std::fmod(rig.image("faceb").rotation, 360), 90, 1e-9);
}

TEST(SpinScreen, EnteringAgainLeavesOneHandlerOnEachButton) {
    Rig rig;
    rig.go("g5");
    rig.go("g8");
    rig.go("g5");
    EXPECT_EQ(rig.image("bt3").touchListeners().size(), 1u);
    EXPECT_EQ(rig.image("mapback").touchListeners().size(), 1u);
    rig.console.lines.clear();
    rig.tap(560, 35);
    EXPECT_EQ(rig.console.lines, (std::vector<std::string>{"3"}));
}

TEST(SpinScreen, TheDeviceBuzzesOnceWhenTheBottleComesToRest) {
    Rig rig;
    std::vector<int> buzzes;
    rig.host.setVibrator([&](int ms) { buzzes.push_back(ms); });
    rig.go("g5");
    rig.tap(320, 100);
    rig.wait(3000);
    // A second spin replaces the first, which then never comes to rest.
    rig.tap(320, 100);
    rig.wait(5900);
    EXPECT_TRUE(buzzes.empty());
    rig.wait(200);
    EXPECT_EQ(buzzes, (std::vector<int>{korvella::restBuzzMs}));
}

} // namespace
