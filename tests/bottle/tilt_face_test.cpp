/*
 * Checks tiltStep first as a plain function of position and tilt, then through the g4 scene, where
 * each frame moves the face's pictures. Both parts rest on the same sums: inside its range a
 * feature moves by tilt times speed, and its mask shifts by -1.3 times its distance from home.
 */
#include "bottle/tilt_face.hpp"
#include "tests/bottle/bottle_rig.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace {

using bottle_test::Rig;
using korvella::bottle::FeatureMotion;
using korvella::bottle::tiltStep;

// Home 175, speed 10, range 0 to 350.
constexpr FeatureMotion feature1{175, 10, 0, 350};

TEST(TiltStep, MovesInsideTheRangeAndComesBackOneUnitAFrame) {
    const struct {
        double x, g, after;
    } cases[] = {
        {175, 0, 175},  {300, 0, 300},    {355, 0, 354}, // g = 0: nothing moves inside
        {175, 1, 185},  {175, -0.5, 170}, {0, 1, 10},    // a bound counts as inside
        {350, -1, 340}, {0, -1, -9},      {350, 1, 359}, // carried out, one unit back
        {355, -1, 354}, {-20, 1, -19},    {-1, -100, 0}, // outside: one unit, whatever the tilt
    };
    for (const auto& c : cases) {
        const auto step = tiltStep(feature1, c.x, c.g);
        EXPECT_DOUBLE_EQ(step.x, c.after) << c.x << " " << c.g;
        EXPECT_DOUBLE_EQ(step.maskX, -1.3 * (c.after - 175)) << c.x << " " << c.g;
    }
}

TEST(TiltStep, HeldAgainstABoundAFeatureHoversJustBeyondIt) {
    std::vector<double> seen;
    double x = 345;
    for (int frame = 0; frame < 7; ++frame) {
        x = tiltStep(feature1, x, 1).x;
        seen.push_back(x);
    }
    // 345 + 10 = 355 passes 350 and loses one unit: 354. The tilt then counts for nothing until
    // 350, which is inside again, so the next step gives 360 - 1 = 359.
    EXPECT_EQ(seen, (std::vector<double>{354, 353, 352, 351, 350, 359, 358}));
    EXPECT_DOUBLE_EQ(tiltStep(feature1, 349.5, 0).maskX, -1.3 * 174.5);
    EXPECT_DOUBLE_EQ(tiltStep(feature1, 350, 0).maskX, -227.5);
    EXPECT_DOUBLE_EQ(tiltStep(feature1, 0, 0).maskX, 227.5);
}

TEST(TiltFace, StepsOnceAFrameFromTheFirstEntryEvenWhenEnteredAgain) {
    Rig rig;
    rig.go("g4");
    rig.go("g5");
    rig.go("g4");
    // One frame at half tilt moves feature 1 by 10 * 0.5, from 175 to 180; stepping twice would
    // give 185.
    rig.tilt.value = 0.5;
    rig.frameAt(100);
    // Feature 1 at speed 10, 2 and 3 at speed 6; 4 and 5 never move.
    EXPECT_DOUBLE_EQ(rig.image("facee1").x, 180);
    EXPECT_DOUBLE_EQ(rig.image("facee1").maskX, -6.5);
    EXPECT_DOUBLE_EQ(rig.image("facee2").x, 468);
    EXPECT_DOUBLE_EQ(rig.image("facee3").x, 323);
    EXPECT_DOUBLE_EQ(rig.image("facee4").x, 150);
    EXPECT_DOUBLE_EQ(rig.image("facee5").x, 490);
    EXPECT_DOUBLE_EQ(rig.image("facee1").y, 660);
}

} // namespace
