/*
 * Checks the coin first as a pure function of time, starting side and number of turns, then as a
 * module driven by taps through the whole game. A tap starts a flip, waiting lets it land, and the
 * landing feeds the history, the tallies and the texts on screen. Taps in the air are ignored, so
 * the tests wait out each flight before the next tap.
 */
#include "partybox/coin.hpp"
#include "tests/partybox/partybox_rig.hpp"

#include <gtest/gtest.h>

namespace {

using namespace korvella::partybox;
using partybox_test::Rig;

// A turn is half a revolution: after 12 the starting side is up again, after 13 the other one.
TEST(Coin, AFlipLeavesTheHandAndComesBackFlatOnTheSideItsTurnsGive) {
    for (const Side from : {Side::Heads, Side::Tails}) {
        for (const int turns : {12, 13}) {
            const FlipPose start = flipPose(0, from, turns);
            EXPECT_DOUBLE_EQ(start.height, 0);
            EXPECT_DOUBLE_EQ(start.scale, 1);
            EXPECT_EQ(start.side, from);
            const FlipPose end = flipPose(1, from, turns);
            EXPECT_DOUBLE_EQ(end.height, 0);
            EXPECT_NEAR(end.scale, 1, 1e-9);
            const Side other = from == Side::Heads ? Side::Tails : Side::Heads;
            EXPECT_EQ(end.side, turns % 2 == 0 ? from : other);
            EXPECT_DOUBLE_EQ(flipPose(0.5, from, turns).height, 1);
        }
    }
    // The side turns over only where the coin stands edge on.
    Side last = Side::Heads;
    // The step has to be fine, because a change of side is only noticed at the next sample. At an
    // even pace, 13 turns move the coin by 0.0065 of a turn per step, so it is still nearly edge
    // on there.
    for (double t = 0; t <= 1; t += 0.0005) {
        const FlipPose pose = flipPose(t, Side::Heads, 13);
        if (pose.side != last) {
            EXPECT_LT(pose.scale, 0.05) << t;
        }
        last = pose.side;
    }
}

TEST(Coin, ATapFlipsTheCoinWhichLandsAndJoinsTheLastTen) {
    Rig rig;
    rig.go("g17");
    auto& coin = rig.module<Coin>("g17");
    // Two more flips than the history holds, which tells its limit of ten apart from the tallies,
    // which go on to 12.
    for (int i = 1; i <= 12; ++i) {
        rig.tap(320, 500);
        EXPECT_TRUE(coin.flipping());
        // A tap while it is in the air changes nothing.
        rig.tap(320, 500);
        rig.wait(1400);
        EXPECT_FALSE(coin.flipping());
        EXPECT_EQ(coin.history().back(), coin.side());
        EXPECT_EQ(rig.text("outcomeText").text(), coin.side() == Side::Heads ? "HEADS!" : "TAILS!");
        EXPECT_EQ(coin.heads() + coin.tails(), i);
    }
    EXPECT_EQ(coin.history().size(), 10u);
    EXPECT_TRUE(rig.object("flip10").visible);
    EXPECT_EQ(rig.text("counts").text(), "Heads " + std::to_string(coin.heads()) +
                                             " \u00b7 Tails " + std::to_string(coin.tails()));
    // There were 24 taps, so 12 lines show that the second tap of each pair started nothing.
    EXPECT_EQ(std::count(rig.console.lines.begin(), rig.console.lines.end(), "flip"), 12);
}

TEST(Coin, LeftInTheAirItLandsWithoutASoundOverTheNextScreen) {
    Rig rig;
    rig.go("g17");
    auto& coin = rig.module<Coin>("g17");
    rig.tap(320, 500);
    rig.wait(300);
    // Forgotten just before leaving, so that the landing sound can only be counted if leaving
    // caused it.
    rig.forgetSounds();
    rig.tap(80, 35);
    EXPECT_FALSE(coin.flipping());
    EXPECT_EQ(coin.history().size(), 1u);
    EXPECT_EQ(rig.played("coinland.wav"), 0);
    EXPECT_FALSE(rig.wrote("heads") || rig.wrote("tails"));
}

TEST(Coin, HeadsAndTailsComeUpAlike) {
    Rig rig(3);
    rig.go("g17");
    auto& coin = rig.module<Coin>("g17");
    const int flips = 2000;
    for (int i = 0; i < flips; ++i) {
        rig.tap(320, 500);
        rig.wait(1400);
    }
    // Chi-square at the 0.1% point for one degree of freedom.
    const double expected = flips / 2.0;
    // Heads and tails miss the expected 1000 by the same amount, so one term is doubled. With 1050
    // heads that is 50 * 50 / 1000 * 2 = 5, and a miss of 73 still passes while 74 does not.
    const double chi = (coin.heads() - expected) * (coin.heads() - expected) / expected * 2;
    EXPECT_LT(chi, 10.83);
}

} // namespace
