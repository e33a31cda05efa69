#include "tests/support/game_rig.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// The spin screen's curve: R(t) = 2340 (1 - 2^(-10 t / 6000)) for an aimed
// spin straight up from a rest at 0.
double spunBy(double ms) {
    return 2340 * (1 - std::pow(2.0, -10 * ms / 6000));
}

TEST(HostPause, ASpinStandsStillWhileHiddenAndGoesOnFromWhereItStood) {
    korvella::test::GameRig rig(kv::LayoutSpace::Canvas);
    rig.go("g5");
    // Held a second straight above the bottle, released at 1000.
    rig.touch(kv::TouchPhase::Began, 320, 100);
    rig.waitUntil(1000);
    rig.touch(kv::TouchPhase::Ended, 320, 100);
    const auto rotation = [&]() -> double { return rig.image("faceb").rotation; };

    rig.waitUntil(1600);
    ASSERT_DOUBLE_EQ(rotation(), spunBy(600));
    const double frames = static_cast<double>(rig.host.framesRun());

    // Hidden for a minute: neither the platform's time nor the rig's own
    // steps move the game.
    rig.host.pause(1600);
    EXPECT_TRUE(rig.host.paused());
    EXPECT_EQ(rig.host.advanceTo(30000), 0);
    EXPECT_EQ(rig.host.advanceBy(1000), 0);
    rig.host.pause(40000);
    EXPECT_EQ(rig.host.nowMs(), 1600);
    EXPECT_EQ(static_cast<double>(rig.host.framesRun()), frames);
    EXPECT_DOUBLE_EQ(rotation(), spunBy(600));

    // Shown again: the platform's 64000 is the game's 4000, three seconds
    // into the spin, frame after frame with none dropped or replayed.
    rig.host.resume(61600);
    rig.host.resume(70000);
    EXPECT_FALSE(rig.host.paused());
    EXPECT_EQ(rig.host.advanceTo(64000), 72);
    EXPECT_EQ(rig.host.nowMs(), 4000);
    EXPECT_DOUBLE_EQ(rotation(), spunBy(3000));
    EXPECT_EQ(rig.host.advanceTo(61000), 0);

    // A second hidden span adds to the first; the spin ends on its target.
    rig.host.pause(65000);
    rig.host.resume(75000);
    rig.host.advanceTo(85000);
    EXPECT_EQ(rig.host.nowMs(), 15000);
    EXPECT_DOUBLE_EQ(rotation(), 2340);
}

} // namespace
