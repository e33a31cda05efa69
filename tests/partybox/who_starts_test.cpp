// Who starts: the count of three still seconds, what starts it again, the
// choice among up to ten fingers and how evenly it falls.
#include "partybox/who_starts.hpp"
#include "tests/partybox/finger_rig.hpp"

#include <algorithm>
#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

using korvella::partybox::WhoStarts;
using korvella::partybox::whoStartsStillMs;
using partybox_test::Rig;
using Lines = std::vector<std::string>;
using Stage = WhoStarts::Stage;

// Two places more than the ten fingers that can play, so that a test can send some left over.
// Places 5, 6 and 7 have the x values 40, 280 and 160, unlike those of places 0 to 3, so a mark's
// x tells whose finger it belongs to.
constexpr std::array<kv::Point, 12> places{{{60, 160},
                                            {250, 170},
                                            {90, 330},
                                            {230, 320},
                                            {160, 250},
                                            {40, 400},
                                            {280, 400},
                                            {160, 130},
                                            {110, 240},
                                            {210, 240},
                                            {60, 240},
                                            {260, 240}}};
// A frame past the count, where the choice has been made.
constexpr double pastCount = whoStartsStillMs + 50;

// Opens the screen and drops the lines written on the way in, so that a test's first call of
// lines() sees only what its own fingers caused.
struct WhoRig : Rig {
    explicit WhoRig(std::uint32_t seed = 1) : Rig(seed) {
        go("g19");
        lines();
    }
    WhoStarts& game() { return module<WhoStarts>("g19"); }
    // Finger k (from 0) at its place, under the id 100 + k.
    void press(int k) { down(100 + k, places[k].x, places[k].y); }
    // Lifts at the place of the press, whatever moves came between.
    void lift(int k) { up(100 + k, places[k].x, places[k].y); }
    // Takes the number a finger plays under, from 1, and not the index k of press and lift; the
    // two part once numbers are handed out again.
    double alphaOf(int number) { return object("finger" + std::to_string(number)).alpha; }
};

// All games run on one rig, each begun by the first press after the last game's fingers have
// lifted. Fingers press in order, so finger k plays as number k + 1.
TEST(WhoStarts, FiveFingersAreEachChosenEvenlyOverSeeds) {
    WhoRig rig;
    constexpr int games = 1500;
    constexpr int fingers = 5;
    std::array<int, fingers> chosen{};
    for (std::uint32_t seed = 1; seed <= games; ++seed) {
        // Seeded before the first press, so that what the round draws follows from this seed and
        // the test gives the same counts at every run.
        rig.random.fixSeed(seed);
        for (int k = 0; k < fingers; ++k)
            rig.press(k);
        rig.wait(pastCount);
        ASSERT_EQ(rig.game().stage(), Stage::Chosen) << "seed " << seed;
        const int number = rig.game().chosen();
        // These bounds are asserted, not just expected, because the number becomes an array index
        // below.
        ASSERT_GE(number, 1);
        ASSERT_LE(number, fingers);
        ++chosen[static_cast<std::size_t>(number - 1)];
        // Every finger must go: while one stays down the old outcome stands, and the next seed's
        // presses would start no game.
        for (int k = 0; k < fingers; ++k)
            rig.lift(k);
    }
    double chiSquare = 0;
    // 1500 games over 5 fingers make 300 each. A finger chosen 330 times adds 30 * 30 / 300 = 3 to
    // the sum.
    const double expected = static_cast<double>(games) / fingers;
    for (const int count : chosen)
        chiSquare += (count - expected) * (count - expected) / expected;
    // Four degrees of freedom: above 18.47 one run in a thousand.
    EXPECT_LT(chiSquare, 18.47) << chosen[0] << " " << chosen[1] << " " << chosen[2] << " "
                                << chosen[3] << " " << chosen[4];
}

TEST(WhoStarts, WhatStartsTheCountAgainAndWhatDoesNot) {
    struct Case {
        const char* what;
        // Two seconds into the count of three fingers.
        std::function<void(WhoRig&)> act;
        // Whether the count began again there.
        bool again;
        // What the act itself writes, read before time moves on; empty where the game takes no
        // notice.
        Lines lines;
    };
    const Case cases[] = {
        {"a finger lifted", [](WhoRig& r) { r.lift(1); }, true, {"fingers 2", "count 2"}},
        {"a finger added", [](WhoRig& r) { r.press(3); }, true, {"fingers 4", "count 4"}},
        {"a finger moved past the drift",
         [](WhoRig& r) { r.move(100, places[0].x + 16, places[0].y); },
         true,
         {"count 3"}},
        {"a finger trembling within the drift",
         [](WhoRig& r) {
             r.move(100, places[0].x + 10, places[0].y);
             r.move(100, places[0].x + 10, places[0].y + 10);
             // This place is about 24 units from the one before, more than the 16 that restart the
             // count above, yet only 12 from where the finger pressed. The drift is therefore
             // measured from the press and not from move to move.
             r.move(100, places[0].x, places[0].y - 12);
         },
         false,
         {}},
        {"a finger beyond the screen's fingers lifted, that never pressed",
         [](WhoRig& r) { r.up(77, 100, 100); },
         false,
         {}},
        {"a tap on nothing that plays: the MENU's finger pressed and slid off",
         [](WhoRig& r) {
             // Released away from the button, so that MENU does not lead home and the count can be
             // watched to its end.
             r.down(9, 160, 452);
             r.move(9, 20, 452);
             r.up(9, 20, 452);
         },
         false,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WhoRig rig;
        for (int k = 0; k < 3; ++k)
            rig.press(k);
        // Reading the lines also clears them, so the next reading holds the act's lines alone. The
        // first finger brings no count line, as a count needs two.
        EXPECT_EQ(rig.lines(),
                  (Lines{"fingers 1", "fingers 2", "count 2", "fingers 3", "count 3"}));
        rig.wait(2000);
        c.act(rig);
        EXPECT_EQ(rig.lines(), c.lines);
        // 3050 ms since the last press: enough for a count left alone, but only 1050 into one
        // begun again at the act. The 2000 more below bring that one to 3050 as well.
        rig.wait(1050);
        EXPECT_EQ(rig.game().stage() == Stage::Chosen, !c.again);
        if (c.again) {
            rig.wait(2000);
            EXPECT_EQ(rig.game().stage(), Stage::Chosen);
        }
        ASSERT_EQ(rig.lines().size(), 1u);
    }
}

TEST(WhoStarts, OneFingerAloneWaitsForMore) {
    WhoRig rig;
    rig.press(0);
    rig.wait(10000);
    EXPECT_EQ(rig.game().stage(), Stage::Gathering);
    EXPECT_EQ(rig.lines(), Lines{"fingers 1"});
    // Two, then one again: the count stops.
    rig.press(1);
    // With the 5000 below this passes three seconds by far, so a count that outlived the lifted
    // finger would have chosen by then.
    rig.wait(2000);
    rig.lift(0);
    rig.wait(5000);
    EXPECT_EQ(rig.game().stage(), Stage::Gathering);
    EXPECT_EQ(rig.lines(), (Lines{"fingers 2", "count 2", "fingers 1"}));
}

TEST(WhoStarts, TenFingersPlayAndMoreArePassedBy) {
    for (const std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        WhoRig rig(seed);
        for (int k = 0; k < 12; ++k)
            rig.press(k);
        EXPECT_EQ(rig.game().fingers(), 10);
        // The engine tracks all twelve touches; it is the game that stops at ten.
        EXPECT_EQ(rig.host.engine().fingersDown(), 12u);
        // The two left over come and go unseen.
        rig.wait(1000);
        rig.lift(10);
        // Id 111 is finger 11, moved from (260, 240) far past the drift. A player's finger doing
        // this would restart the count, and the choice would not be made by 3050 ms.
        rig.move(111, 10, 10);
        rig.wait(whoStartsStillMs - 1000 + 50);
        ASSERT_EQ(rig.game().stage(), Stage::Chosen);
        const int chosen = rig.game().chosen();
        EXPECT_GE(chosen, 1);
        EXPECT_LE(chosen, 10);
        // The opacities are compared exactly, so the fades must have ended by now.
        rig.wait(700);
        // Lit, and the others faded away.
        for (int n = 1; n <= 10; ++n)
            EXPECT_EQ(rig.alphaOf(n), n == chosen ? 1 : 0) << n;
        EXPECT_EQ(rig.lines().back(), "chosen " + std::to_string(chosen));
    }
}

TEST(WhoStarts, FingersTakeTheSmallestNumberFree) {
    WhoRig rig;
    for (int k = 0; k < 4; ++k)
        rig.press(k);
    // Number 2 is freed before number 1, so handing numbers out in the order they came free would
    // give finger 5 the wrong one.
    rig.lift(1);
    rig.lift(0);
    // Their marks fade out and go.
    rig.wait(200);
    rig.press(5);
    rig.press(6);
    rig.press(7);
    // 5 took number 1, 6 took 2, 7 took 5.
    EXPECT_EQ(rig.game().fingers(), 5);
    for (const char* name : {"finger1", "finger2", "finger3", "finger4", "finger5"})
        EXPECT_NE(rig.find(name), nullptr) << name;
    EXPECT_EQ(rig.object("finger1").x, places[5].x);
    EXPECT_EQ(rig.object("finger2").x, places[6].x);
    EXPECT_EQ(rig.object("finger5").x, places[7].x);
}

TEST(WhoStarts, TheOutcomeStandsUntilEveryFingerHasLiftedThenATouchPlaysAgain) {
    WhoRig rig;
    for (int k = 0; k < 4; ++k)
        rig.press(k);
    rig.wait(pastCount);
    ASSERT_EQ(rig.game().stage(), Stage::Chosen);
    const int chosen = rig.game().chosen();
    rig.lines();
    // Fingers lift and a late one comes while others stay: nothing changes.
    rig.lift(0);
    // Fingers 2, 3 and 8 are then down, enough for a count, and the 5000 ms below would complete
    // one if it had started.
    rig.press(8);
    rig.lift(1);
    rig.wait(5000);
    EXPECT_EQ(rig.game().stage(), Stage::Chosen);
    EXPECT_EQ(rig.game().chosen(), chosen);
    EXPECT_TRUE(rig.lines().empty());
    rig.lift(2);
    rig.lift(3);
    rig.lift(8);
    EXPECT_EQ(rig.game().fingers(), 0);
    EXPECT_EQ(dynamic_cast<kv::Text&>(rig.object("whoHint")).text(),
              "Touch the screen to play again");
    // The chosen finger's light stays on screen.
    EXPECT_NE(rig.find("finger" + std::to_string(chosen)), nullptr);
    rig.press(4);
    // The touch that starts the new game also joins it: the old game is cleared first, then the
    // finger counted.
    EXPECT_EQ(rig.lines(), (Lines{"again", "fingers 1"}));
    EXPECT_EQ(rig.game().stage(), Stage::Gathering);
    EXPECT_EQ(rig.game().chosen(), 0);
    EXPECT_EQ(dynamic_cast<kv::Text&>(rig.object("whoTitle")).text(), "Who starts?");
    EXPECT_EQ(rig.object("whoMarks").alpha, 1);
    // One mark only: the light of the finger chosen before is gone.
    EXPECT_EQ(dynamic_cast<kv::Group&>(rig.object("whoMarks")).size(), 1u);
}

TEST(WhoStarts, MenuLeadsHomeWhileFingersPlayAndTheCountDiesWithTheScreen) {
    WhoRig rig;
    rig.press(0);
    rig.press(1);
    rig.wait(1000);
    rig.lines();
    // A third finger on MENU: no player, and home.
    rig.tap(50, 160, 452);
    // No "fingers 3" here, so the finger on MENU was not taken for a player.
    EXPECT_EQ(rig.lines(), Lines{"menu"});
    rig.wait(900);
    EXPECT_EQ(rig.host.scenes().current(), "menu");
    // The count was 1000 ms in when MENU was tapped; had it lived on, it would have chosen 1 or 2
    // by now.
    rig.wait(5000);
    EXPECT_FALSE(rig.wrote("chosen 1"));
    EXPECT_FALSE(rig.wrote("chosen 2"));
    // The fingers held through the change reach nobody; back on the screen
    // a fresh game waits.
    rig.lift(0);
    rig.lift(1);
    rig.go("g19");
    EXPECT_EQ(rig.game().stage(), Stage::Gathering);
    EXPECT_EQ(rig.game().fingers(), 0);
    EXPECT_EQ(dynamic_cast<kv::Group&>(rig.object("whoMarks")).size(), 0u);
    rig.press(2);
    rig.press(3);
    rig.wait(pastCount);
    EXPECT_EQ(rig.game().stage(), Stage::Chosen);
}

TEST(WhoStarts, FingersInAnyOrderLeaveTheCountRightAndNoFingerBehind) {
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        WhoRig rig(seed);
        // The steps come from their own generator, apart from the game's. The standard fixes the
        // sequence of mt19937, and plain remainders keep the steps the same on every library.
        std::mt19937 dice(seed);
        std::vector<std::int64_t> down;
        for (int step = 0; step < 400; ++step) {
            // Twelve ids, so that the limit of ten can be reached and passed.
            const std::int64_t id = 1 + static_cast<std::int64_t>(dice() % 12);
            const kv::Point at{static_cast<double>(dice() % 320),
                               static_cast<double>(dice() % 480)};
            const bool isDown = std::find(down.begin(), down.end(), id) != down.end();
            switch (dice() % 4) {
            case 0:
                rig.down(id, at.x, at.y);
                // A press may repeat for a finger already down. It is listed once, or the bound on
                // the game's fingers below would be too loose.
                if (!isDown) down.push_back(id);
                break;
            case 1:
                rig.move(id, at.x, at.y);
                break;
            case 2:
                rig.up(id, at.x, at.y);
                std::erase(down, id);
                break;
            default:
                rig.wait(static_cast<double>(dice() % 4000));
            }
            const WhoStarts& game = rig.game();
            ASSERT_LE(game.fingers(), 10) << seed;
            ASSERT_LE(game.fingers(), static_cast<int>(down.size())) << seed;
            // Holds after every step and in both directions: a count runs exactly while two or
            // more fingers play and nobody is chosen, which chosen() tells by 0.
            ASSERT_EQ(game.stage() == Stage::Counting, game.fingers() >= 2 && game.chosen() == 0)
                << seed;
        }
        for (const std::int64_t id : down)
            rig.up(id, 0, 0);
        ASSERT_EQ(rig.game().fingers(), 0) << seed;
        ASSERT_EQ(rig.host.engine().fingersDown(), 0u) << seed;
    }
}

} // namespace
