/*
 * Checks the pip layout of a face, then rolls the dice through the whole game. The values are
 * drawn at the tap and the tumbling only leads up to them, so the tests can read them while the
 * dice still roll and compare them with what is shown at rest. A tap during a roll does nothing,
 * which is why each roll is waited out.
 */
#include "partybox/dice.hpp"
#include "tests/partybox/partybox_rig.hpp"

#include <gtest/gtest.h>

namespace {

using korvella::partybox::Dice;
using korvella::partybox::pipsOf;
using partybox_test::Rig;

TEST(Dice, EachFaceShowsAsManyPipsAsItsValueInTheirPlaces) {
    for (int value = 1; value <= 6; ++value) {
        const auto pips = pipsOf(value);
        EXPECT_EQ(std::count(pips.begin(), pips.end(), true), value) << value;
        // Odd faces have the centre pip, even ones do not.
        EXPECT_EQ(pips[6], value % 2 == 1) << value;
    }
}

TEST(Dice, ATapRollsTheDiceWhichTumbleToRestOnTheirValuesAndTotal) {
    Rig rig;
    rig.go("g16");
    auto& dice = rig.module<Dice>("g16");
    EXPECT_EQ(dice.diceCount(), 2);
    EXPECT_EQ(rig.text("total").text(), "TAP TO ROLL");
    rig.tap(320, 500);
    ASSERT_TRUE(dice.rolling());
    ASSERT_EQ(dice.values().size(), 2u);
    EXPECT_EQ(rig.text("total").text(), "ROLLING\u2026");
    EXPECT_EQ(rig.played("dice.wav"), 1);
    // A tap while they roll changes nothing.
    const auto rolled = dice.values();
    rig.tap(320, 500);
    EXPECT_EQ(dice.values(), rolled);
    rig.wait(1000);
    EXPECT_FALSE(dice.rolling());
    EXPECT_EQ(dice.total(), rolled[0] + rolled[1]);
    EXPECT_EQ(rig.text("total").text(), "TOTAL " + std::to_string(dice.total()));
    EXPECT_EQ(rig.text("each").text(),
              std::to_string(rolled[0]) + " + " + std::to_string(rolled[1]));
    EXPECT_TRUE(rig.wrote("total " + std::to_string(dice.total())));
    // The dice show what was rolled.
    for (std::size_t d = 0; d < 2; ++d) {
        // The objects are numbered from 1 and the values from 0. The cast is to a reference, so an
        // object that is no group throws instead of giving null.
        const auto& die = dynamic_cast<kv::Group&>(rig.object("die" + std::to_string(d + 1)));
        int shown = 0;
        // Pips are told from the other parts of a die by being visible rounded rectangles less
        // than 40 wide. A hidden pip may stay among the children, so visibility has to be checked.
        for (const auto& child : die.children())
            if (child->visible && child->kind() == kv::ObjectKind::Rect &&
                static_cast<kv::RoundedRect&>(*child).width < 40)
                ++shown;
        EXPECT_EQ(shown, rolled[d]) << d;
    }
}

TEST(Dice, OneToSixDiceAndAShakeRollsAsATapDoes) {
    Rig rig;
    rig.go("g16");
    auto& dice = rig.module<Dice>("g16");
    // At one die a press, four would do from two to six and five from there to one. The presses
    // left over show that the count stops at both ends.
    for (int i = 0; i < 8; ++i)
        rig.tap(450, 135);
    EXPECT_EQ(dice.diceCount(), 6);
    EXPECT_NE(rig.find("die6"), nullptr);
    for (int i = 0; i < 8; ++i)
        rig.tap(190, 135);
    EXPECT_EQ(dice.diceCount(), 1);
    EXPECT_EQ(rig.find("die2"), nullptr);
    EXPECT_EQ(rig.text("count").text(), "1 DIE");
    // Called directly, as the rig's touches cannot shake anything. It must start a roll with the
    // current count, one die.
    dice.shaken();
    EXPECT_TRUE(dice.rolling());
    EXPECT_EQ(dice.values().size(), 1u);
    // Left while they tumble, they come to rest at once.
    rig.tap(80, 35);
    EXPECT_FALSE(dice.rolling());
}

TEST(Dice, EveryValueComesUpAlike) {
    // Chi-square at the 0.1% point for 5 degrees of freedom.
    Rig rig(5);
    rig.go("g16");
    auto& dice = rig.module<Dice>("g16");
    std::array<int, 6> hits{};
    const int rolls = 1500;
    for (int i = 0; i < rolls; ++i) {
        rig.tap(320, 500);
        for (const int v : dice.values())
            ++hits[static_cast<std::size_t>(v - 1)];
        // Without the wait the next tap would be ignored and the same values counted again.
        rig.wait(1000);
    }
    double chi = 0;
    // Two dice a roll give 3000 values, so each face is expected 500 times.
    const double expected = 2.0 * rolls / 6;
    for (const int h : hits)
        chi += (h - expected) * (h - expected) / expected;
    EXPECT_LT(chi, 20.52);
}

} // namespace
