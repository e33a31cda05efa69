/*
 * Checks the wheel's arithmetic on its own, then the module that uses it, played by touch. The
 * rotation is in degrees and is never wrapped, so spins add up and the wedge at rest is worked out
 * from the final angle. A tap, a flick or a held press starts a spin, and the result is announced
 * only if the player is still there when it ends. The seeds are fixed, so the random spins repeat
 * from run to run.
 */
#include "game/spin.hpp"
#include "partybox/dare_wheel.hpp"
#include "tests/partybox/partybox_rig.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

using namespace korvella::partybox;
using partybox_test::Rig;

// Turning by minus 45 degrees brings on the next higher wedge, and wedge 1 holds from 0 down to
// just short of -45. Whole turns drop out: -820 is -100 after two of them, which is past two
// wedges and so gives 3. Just above 0 it wraps round to 8.
TEST(DareWheel, TheWedgeUnderThePointerFollowsTheTurn) {
    const struct {
        double rotation;
        int wedge;
    } cases[] = {
        {0, 1},      {-0.001, 1}, {-44.999, 1}, {-45, 2}, {-90, 3}, {-359.9, 8},     {0.001, 8},
        {44.999, 8}, {45, 8},     {45.1, 7},    {180, 5}, {720, 1}, {-720 - 100, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wheelWedgeAt(c.rotation), c.wedge) << c.rotation;
}

TEST(DareWheel, AnAimedSpinRestsWithThePressedWedgeUnderThePointer) {
    for (const double R : {0.0, 123.4, -987.6, 7200.5}) {
        for (double angle = 1; angle < 360; angle += 7.3) {
            const double T = wheelAimedTarget(R, angle);
            // The aimed spin makes at least five whole turns and less than six, so it looks like a
            // spin wherever the press was.
            EXPECT_GE(T - R, 1800);
            EXPECT_LT(T - R, 2160);
            // The pressed wedge is looked up with the rotation before the spin, since the same
            // angle lies over another wedge afterwards.
            EXPECT_EQ(wheelWedgeAt(T), wheelWedgeUnder(R, angle)) << R << " " << angle;
        }
    }
}

TEST(DareWheel, RandomSpinsRestOnEveryWedgeAlike) {
    // Chi-square against equal odds at the 0.1% point for 7 degrees of
    // freedom: a fair wheel fails about once in a thousand seeds.
    kv::Random random(2024);
    std::array<int, wheelWedges> hits{};
    const int spins = 4000;
    double R = 0;
    for (int i = 0; i < spins; ++i) {
        // Each spin starts where the last one rested, as in play, so a bias that builds up from
        // spin to spin would show too.
        R = korvella::randomTarget(R, random.range(korvella::randomKLo, korvella::randomKHi));
        ++hits[static_cast<std::size_t>(wheelWedgeAt(R) - 1)];
    }
    double chi = 0;
    // 4000 spins over 8 wedges make 500 each. A wedge hit 540 times adds 40 * 40 / 500 = 3.2 to
    // the sum.
    const double expected = spins / static_cast<double>(wheelWedges);
    for (const int h : hits)
        chi += (h - expected) * (h - expected) / expected;
    EXPECT_LT(chi, 24.32);
}

TEST(DareWheel, ATapSpinsAtRandomAFlickBackSpinsBackAndAHeldPressAims) {
    Rig rig;
    rig.go("g10");
    auto& wheel = rig.module<DareWheel>("g10");
    ASSERT_EQ(wheel.dares().size(), 8u);
    rig.tap(560, 200);
    EXPECT_TRUE(wheel.spinning());
    EXPECT_TRUE(rig.wrote("spin"));
    rig.wait(6100);
    EXPECT_FALSE(wheel.spinning());
    EXPECT_EQ(wheel.landed(), wheelWedgeAt(wheel.rotation()));
    EXPECT_TRUE(rig.wrote("wedge " + std::to_string(wheel.landed())));
    EXPECT_GE(rig.played("wheeltick.wav"), 30);

    // Across the top from right to left: against the clock.
    const double before = wheel.rotation();
    rig.touch(kv::TouchPhase::Began, 450, 200);
    rig.touch(kv::TouchPhase::Moved, 300, 190);
    rig.touch(kv::TouchPhase::Ended, 200, 190);
    rig.wait(6100);
    EXPECT_TRUE(rig.wrote("spin back"));
    EXPECT_LT(wheel.rotation(), before - 1800);

    // Held a second on the wheel's lower left.
    const double aimX = 200, aimY = 520;
    const double angle = *korvella::aimAngle(aimX - wheelX, aimY - wheelY);
    // Worked out before the press, because the spin it starts changes the rotation this depends
    // on.
    const int aimed = wheelWedgeUnder(wheel.rotation(), angle);
    rig.tapHeld(aimX, aimY, 1000);
    EXPECT_TRUE(rig.wrote("spin aimed " + std::to_string(aimed)));
    rig.wait(6100);
    EXPECT_EQ(wheel.landed(), aimed);
}

TEST(DareWheel, LeftWhileItSpinsItStandsWhereItWouldHaveRestedSilently) {
    Rig rig;
    rig.go("g10");
    auto& wheel = rig.module<DareWheel>("g10");
    rig.tap(560, 200);
    rig.wait(1000);
    rig.tap(80, 35);
    // Cleared after leaving, so that only what the abandoned spin might still write or play is
    // looked at. The wait is longer than the 6100 ms that see a spin through, so a late ending
    // would fall inside it.
    rig.console.lines.clear();
    rig.forgetSounds();
    rig.wait(8000);
    EXPECT_TRUE(rig.console.lines.empty());
    EXPECT_EQ(rig.played("chosen.wav"), 0);
    EXPECT_FALSE(wheel.spinning());
    EXPECT_EQ(wheel.landed(), wheelWedgeAt(wheel.rotation()));
    rig.go("g10");
    // The result was kept although nothing announced it: coming back shows the card of the wedge
    // the wheel stands on.
    EXPECT_EQ(rig.text("cardHeader").text(), "DARE " + std::to_string(wheel.landed()));
}

TEST(DareWheel, NewDaresPutEightOthersOnTheWheel) {
    Rig rig;
    rig.go("g10");
    auto& wheel = rig.module<DareWheel>("g10");
    // The texts are copied, because the button replaces the dares the wheel holds.
    std::vector<std::string> first;
    for (const auto& dare : wheel.dares())
        first.push_back(dare.text);
    rig.tap(548, 640);
    EXPECT_TRUE(rig.wrote("new dares"));
    // The pack holds more than sixteen dares: none of the eight comes back.
    for (const auto& dare : wheel.dares())
        EXPECT_EQ(std::count(first.begin(), first.end(), dare.text), 0) << dare.text;
    // Wedges count from 1, so 0 means that none has been landed on since the dares changed.
    EXPECT_EQ(wheel.landed(), 0);
}

} // namespace
