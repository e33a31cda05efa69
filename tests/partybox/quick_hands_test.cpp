// Quick hands: both ready, the random wait, green, the first tap; a tap too
// soon; the rest after an outcome; the halves' names and who holds them.
#include "partybox/quick_hands.hpp"
#include "tests/partybox/finger_rig.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using korvella::partybox::QuickHands;
using korvella::partybox::quickHandsLongestWaitMs;
using korvella::partybox::quickHandsShortestWaitMs;
using partybox_test::Rig;
using Lines = std::vector<std::string>;
using Stage = QuickHands::Stage;

// Within each half, clear of its name plate.
constexpr kv::Point half1{160, 330};
constexpr kv::Point half2{160, 150};

struct QuickRig : Rig {
    explicit QuickRig(std::uint32_t seed = 1) : Rig(seed) {}
    QuickHands& game() { return module<QuickHands>("g20"); }
    void open() {
        go("g20");
        lines();
    }
    void tapHalf(int player, std::int64_t finger = 0) {
        const kv::Point at = player == 1 ? half1 : half2;
        tap(finger ? finger : player, at.x, at.y);
    }
    // Both ready, then frames until green; the time it took.
    double untilGreen() {
        tapHalf(1);
        tapHalf(2);
        const double from = host.nowMs();
        while (game().stage() == Stage::Waiting)
            wait(kv::Engine::frameMs);
        return host.nowMs() - from;
    }
    std::string text(const std::string& name) {
        return dynamic_cast<kv::Text&>(object(name)).text();
    }
};

TEST(QuickHands, TheFirstTapAfterGreenWinsAndTheWaitIsRandomWithinItsBounds) {
    double shortest = 1e9, longest = 0;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        QuickRig rig(seed);
        rig.open();
        const double waited = rig.untilGreen();
        ASSERT_EQ(rig.game().stage(), Stage::Green) << seed;
        // Green in the frame its time falls in.
        EXPECT_GE(waited, quickHandsShortestWaitMs) << seed;
        EXPECT_LE(waited, quickHandsLongestWaitMs + kv::Engine::frameMs) << seed;
        shortest = std::min(shortest, waited);
        longest = std::max(longest, waited);
        rig.wait(250);
        const int first = seed % 2 ? 2 : 1;
        rig.tapHalf(first);
        rig.tapHalf(3 - first);
        const Lines lines = rig.lines();
        ASSERT_EQ(lines.size(), 6u) << seed;
        EXPECT_EQ(lines[0], "ready 1");
        EXPECT_EQ(lines[1], "ready 2");
        EXPECT_EQ(lines[2], "wait");
        EXPECT_EQ(lines[3], "green");
        EXPECT_EQ(lines[4], "win " + std::to_string(first));
        EXPECT_EQ(lines[5], "reaction 250");
        EXPECT_EQ(rig.game().winner(), first);
        EXPECT_EQ(rig.game().wins(first), 1);
        EXPECT_EQ(rig.game().wins(3 - first), 0);
        EXPECT_TRUE(rig.audio.played.back().path.ends_with("/go.wav"));
    }
    // The waits spread over their range.
    EXPECT_LT(shortest, quickHandsShortestWaitMs + 500);
    EXPECT_GT(longest, quickHandsLongestWaitMs - 500);
}

TEST(QuickHands, TheReactionIsTheTimeFromGreenToThePress) {
    QuickRig rig;
    rig.open();
    rig.untilGreen();
    rig.lines();
    rig.clock.advance(123);
    // A press counts as it comes down; its lift does not matter.
    rig.down(5, half2.x, half2.y);
    EXPECT_EQ(rig.lines(), (Lines{"win 2", "reaction 123"}));
    EXPECT_EQ(rig.text("quickLine2"), "123 ms");
    EXPECT_EQ(rig.text("quickWord2"), "You win!");
    EXPECT_EQ(rig.text("quickWord1"), "Too slow");
    EXPECT_EQ(rig.text("quickLine1"), "Player 2 took 123 ms");
    EXPECT_TRUE(rig.object("quickTrophy2").visible);
    EXPECT_FALSE(rig.object("quickTrophy1").visible);
}

TEST(QuickHands, ATapBeforeGreenLosesAndGreenNeverComes) {
    for (const int early : {1, 2}) {
        QuickRig rig;
        rig.open();
        rig.tapHalf(1);
        rig.tapHalf(2);
        rig.wait(quickHandsShortestWaitMs - 100);
        rig.tapHalf(early);
        EXPECT_EQ(rig.lines(),
                  (Lines{"ready 1", "ready 2", "wait", "false start " + std::to_string(early),
                         "win " + std::to_string(3 - early)}));
        EXPECT_TRUE(rig.audio.played.back().path.ends_with("/falsestart.wav"));
        EXPECT_EQ(rig.game().winner(), 3 - early);
        EXPECT_EQ(rig.text("quickWord" + std::to_string(early)), "Too soon!");
        rig.wait(quickHandsLongestWaitMs);
        EXPECT_FALSE(rig.wrote("green"));
        EXPECT_EQ(rig.game().stage(), Stage::Over);
    }
}

TEST(QuickHands, BothHalvesTakeTheirFingersAtOnce) {
    QuickRig rig;
    rig.open();
    // Player 2's finger stays down on the half; player 1's still counts.
    rig.down(21, half2.x, half2.y);
    rig.down(22, half1.x, half1.y);
    EXPECT_EQ(rig.lines(), (Lines{"ready 2", "ready 1", "wait"}));
    while (rig.game().stage() == Stage::Waiting)
        rig.wait(kv::Engine::frameMs);
    rig.lines();
    // Both fingers still down from the ready taps: the next presses race.
    rig.down(23, half1.x, half1.y + 40);
    rig.down(24, half2.x, half2.y - 40);
    EXPECT_EQ(rig.lines(), (Lines{"win 1", "reaction 0"}));
    EXPECT_EQ(rig.game().wins(1), 1);
    EXPECT_EQ(rig.game().wins(2), 0);
}

TEST(QuickHands, AfterAnOutcomeTapsRestAMomentThenStartTheNextGame) {
    QuickRig rig;
    rig.open();
    rig.untilGreen();
    rig.tapHalf(1);
    rig.lines();
    EXPECT_EQ(rig.text("quickNext1"), "");
    rig.wait(500);
    rig.tapHalf(2);
    EXPECT_TRUE(rig.lines().empty());
    EXPECT_EQ(rig.game().stage(), Stage::Over);
    rig.wait(600);
    EXPECT_EQ(rig.text("quickNext1"), "Tap to play again");
    EXPECT_EQ(rig.text("quickNext2"), "Tap to play again");
    rig.tapHalf(2);
    EXPECT_EQ(rig.lines(), Lines{"ready 2"});
    EXPECT_EQ(rig.game().stage(), Stage::Ready);
    EXPECT_TRUE(rig.game().ready(2));
    EXPECT_FALSE(rig.game().ready(1));
    EXPECT_EQ(rig.text("quickWord1"), "Tap when ready");
    EXPECT_EQ(rig.text("quickWord2"), "Ready!");
    // The tally goes on over the games.
    rig.untilGreen();
    rig.tapHalf(1);
    EXPECT_EQ(rig.game().wins(1), 2);
    EXPECT_EQ(rig.text("quickScore1"), "Wins 2");
}

TEST(QuickHands, TheHalvesNameTheRoundsSeatsAndATapOnANameHandsItOn) {
    QuickRig rig;
    rig.open();
    // No round set up: players by number, no names to change.
    EXPECT_EQ(rig.text("quickName1"), "Player 1");
    EXPECT_EQ(rig.text("quickName2"), "Player 2");
    EXPECT_FALSE(rig.object("quickChange1").visible);
    // A round of four seats.
    korvella::RoundRecord round;
    round.seats.resize(4);
    rig.app.run.party.round = round;
    rig.app.run.party.names[0] = "Zoe";
    rig.app.run.party.names[1] = "Ana";
    rig.app.run.party.names[2] = "Kit";
    rig.app.run.party.names[3] = "Max";
    rig.go("menu");
    rig.go("g20");
    rig.lines();
    EXPECT_EQ(rig.text("quickName1"), "Zoe");
    EXPECT_EQ(rig.text("quickName2"), "Ana");
    EXPECT_TRUE(rig.object("quickChange1").visible);
    // Player 1's plate at the foot of the screen; player 2's, turned, at
    // its head.
    const kv::Point plate1{160, 360 + korvella::partybox::quickHandsPlateY};
    const kv::Point plate2{160, 120 - korvella::partybox::quickHandsPlateY};
    // Each goes to the next seat the other half does not hold.
    rig.tap(1, plate1.x, plate1.y);
    rig.tap(2, plate2.x, plate2.y);
    rig.tap(2, plate2.x, plate2.y);
    EXPECT_EQ(rig.lines(), (Lines{"player 1 seat 3", "player 2 seat 4", "player 2 seat 1"}));
    EXPECT_EQ(rig.text("quickName1"), "Kit");
    EXPECT_EQ(rig.text("quickName2"), "Zoe");
    EXPECT_FALSE(rig.game().ready(1));
    // Once the wait begins a tap on a name is a tap like any other.
    rig.tapHalf(1);
    rig.tapHalf(2);
    rig.lines();
    rig.tap(1, plate1.x, plate1.y);
    EXPECT_EQ(rig.lines(), (Lines{"false start 1", "win 2"}));
    EXPECT_EQ(rig.text("quickLine2"), "Kit tapped too soon");
    // The seats stay for the next visit, the tally does not.
    rig.go("menu");
    rig.go("g20");
    EXPECT_EQ(rig.game().seat(1), 3);
    EXPECT_EQ(rig.game().seat(2), 1);
    EXPECT_EQ(rig.game().wins(2), 0);
}

TEST(QuickHands, MenuLeadsHomeAndAWaitLeftBehindNeverTurnsGreen) {
    QuickRig rig;
    rig.open();
    rig.tapHalf(1);
    rig.tapHalf(2);
    rig.lines();
    rig.tap(9, 272, 240);
    EXPECT_EQ(rig.lines(), Lines{"menu"});
    rig.wait(quickHandsLongestWaitMs + 500);
    EXPECT_EQ(rig.host.scenes().current(), "menu");
    EXPECT_FALSE(rig.wrote("green"));
    rig.go("g20");
    EXPECT_EQ(rig.game().stage(), Stage::Ready);
    EXPECT_FALSE(rig.game().ready(1));
}

} // namespace
