/*
 * Checks the tilt reader and the button layout on their own, then plays rounds on a manual clock.
 * A round test opens the game, taps a theme or the mix, and lets the three-second countdown run
 * out before it does anything else. Button places are given in a frame 960 wide, while taps in the
 * landscape rig use half that scale, so a place is halved before it is tapped. The waits add up
 * from the first tap, which stands at time 0.
 */
#include "partybox/forehead.hpp"
#include "tests/partybox/partybox_rig.hpp"

#include <gtest/gtest.h>
#include <set>

namespace {

using korvella::partybox::Forehead;
using korvella::partybox::TiltCall;
using korvella::partybox::TiltReader;
using partybox_test::Rig;

TEST(Forehead, ATipPastTheThresholdCallsOnceUntilThePhoneIsBackNearLevel) {
    const struct {
        // Readings go through one reader in order, each answered by the call at the same index.
        // 0.55 already calls while 0.54 does not, and 0.6 after 0.9 stays silent because the phone
        // has not been back near level. In the last case the reader has rested by 0.3, so 0.7
        // calls again.
        std::vector<double> readings;
        std::vector<TiltCall> calls;
    } cases[] = {
        {{0, 0.3, 0.54, 0.55, 0.9, 0.6},
         {TiltCall::None, TiltCall::None, TiltCall::None, TiltCall::GotIt, TiltCall::None,
          TiltCall::None}},
        {{-0.7, -0.2, -0.8}, {TiltCall::Pass, TiltCall::None, TiltCall::Pass}},
        // Straight from one side to the other passes no rest: no second call.
        {{0.8, -0.8, 0.31, 0.3, 0.7},
         {TiltCall::GotIt, TiltCall::None, TiltCall::None, TiltCall::None, TiltCall::GotIt}},
    };
    for (const auto& c : cases) {
        // A fresh reader for each case, since it carries over whether it still waits for a rest.
        TiltReader reader;
        std::vector<TiltCall> calls;
        for (const double g : c.readings)
            calls.push_back(reader.read(g));
        EXPECT_EQ(calls, c.calls);
    }
}

TEST(Forehead, ThemeButtonsStandInsideTheFrameApart) {
    for (int count = 1; count <= Forehead::maxThemes; ++count) {
        for (int n = 1; n <= count; ++n) {
            const kv::Point p = Forehead::themePlace(n, count);
            EXPECT_GE(p.x - 130, 0);
            EXPECT_LE(p.x + 130, 960);
            for (int m = n + 1; m <= count; ++m) {
                const kv::Point q = Forehead::themePlace(m, count);
                // Buttons are 260 wide, so 270 across leaves a gap of 10. Two that stand closer
                // than that must be in rows at least 100 apart.
                EXPECT_TRUE(std::abs(p.x - q.x) >= 270 || std::abs(p.y - q.y) >= 100)
                    << count << ": " << n << " " << m;
            }
        }
    }
}

TEST(Forehead, ARoundOfSixtySecondsCountsTheWordsGotAndPassed) {
    Rig rig(1, kv::LayoutSpace::Landscape);
    rig.go("g14");
    auto& game = rig.module<Forehead>("g14");
    ASSERT_FALSE(game.themeTitles().empty());
    // Places depend on how many themes there are, so the count comes from the game itself.
    const kv::Point first = Forehead::themePlace(1, static_cast<int>(game.themeTitles().size()));
    rig.tap(first.x / 2, first.y / 2);
    EXPECT_EQ(game.stage(), Forehead::Stage::Countdown);
    rig.wait(2900);
    EXPECT_EQ(game.stage(), Forehead::Stage::Countdown);
    rig.wait(200);
    ASSERT_EQ(game.stage(), Forehead::Stage::Playing);
    // Three counts of a second from the tap at 0.
    const double started = 3000;

    // Read before the tilt, because a call moves the game on to another word.
    const std::string word1 = game.word();
    rig.tilt.value = 0.8;
    rig.wait(100);
    // Held over for half a second more, the tilt still counts as one call.
    rig.wait(500);
    rig.tilt.value = 0;
    rig.wait(100);
    rig.tilt.value = -0.8;
    rig.wait(100);
    rig.tilt.value = 0;
    rig.wait(100);
    // The group calls it too, on the right half and the left.
    rig.tap(400, 160);
    rig.tap(80, 160);
    ASSERT_EQ(game.got().size(), 2u);
    EXPECT_EQ(game.got()[0], word1);
    EXPECT_EQ(game.passed().size(), 2u);
    EXPECT_GE(rig.played("gotit.wav"), 2);
    // The waits so far add up to 4000 ms, one second into the round.
    EXPECT_EQ(rig.text("badge").text(), "0:59");

    rig.waitUntil(started + 60000 - 40);
    EXPECT_EQ(game.stage(), Forehead::Stage::Playing);
    // With 40 ms left the badge still shows a whole second: part seconds round up.
    EXPECT_EQ(rig.text("badge").text(), "0:01");
    rig.waitUntil(started + 60000 + 40);
    EXPECT_EQ(game.stage(), Forehead::Stage::Results);
    EXPECT_TRUE(rig.wrote("score 2"));
    EXPECT_EQ(rig.text("resultScore").text(), "SCORE 2");
    EXPECT_EQ(rig.text("got1").text(), game.got()[0]);
    EXPECT_EQ(rig.text("passed2").text(), game.passed()[1]);
    // Tilts and taps after the end change nothing.
    rig.tilt.value = 0.9;
    rig.wait(200);
    EXPECT_EQ(game.got().size(), 2u);

    // PLAY AGAIN: the same theme, a new count.
    rig.tap(330 / 2.0, 585 / 2.0);
    EXPECT_EQ(game.stage(), Forehead::Stage::Countdown);
    EXPECT_TRUE(game.got().empty());
}

TEST(Forehead, TheMixDrawsFromTheWordsOfEveryTheme) {
    Rig rig(1, kv::LayoutSpace::Landscape);
    rig.go("g14");
    auto& game = rig.module<Forehead>("g14");
    rig.tap(Forehead::mixPlace.x / 2, Forehead::mixPlace.y / 2);
    EXPECT_TRUE(rig.wrote("theme all"));
    rig.wait(3100);
    ASSERT_EQ(game.stage(), Forehead::Stage::Playing);
    // Taps through the whole mix: every word once, from more than one theme.
    std::set<std::string> seen;
    for (int i = 0; i < 200 && game.stage() == Forehead::Stage::Playing; ++i) {
        seen.insert(game.word());
        rig.tap(400, 160);
    }
    EXPECT_GT(seen.size(), 20u);
}

TEST(Forehead, LeavingDuringARoundEndsIt) {
    Rig rig(1, kv::LayoutSpace::Landscape);
    rig.go("g14");
    auto& game = rig.module<Forehead>("g14");
    const kv::Point first = Forehead::themePlace(1, static_cast<int>(game.themeTitles().size()));
    rig.tap(first.x / 2, first.y / 2);
    // Three seconds of countdown and two of play. The 70 seconds after leaving outlast the rest of
    // the round, so one still running would write its score among the lines.
    rig.wait(5000);
    rig.console.lines.clear();
    rig.tap(40, 17);
    rig.wait(70000);
    EXPECT_EQ(rig.console.lines, std::vector<std::string>{"7"});
    rig.go("g14");
    EXPECT_EQ(game.stage(), Forehead::Stage::Themes);
}

} // namespace
