/*
 * Checks the sums between a turn of the ring and a time, then drags the handle and runs the
 * countdown on a manual clock. A full turn is 300 seconds, so 0.2 of a turn is the 60 seconds the
 * timer opens with. One button starts, pauses and resumes, while another puts the set time back
 * after the end. Leaving the screen pauses a running timer.
 */
#include "partybox/party_timer.hpp"
#include "tests/partybox/partybox_rig.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

using namespace korvella::partybox;
using partybox_test::Rig;

kv::Point ringAt(double turn) {
    const double a = turn * 2 * std::numbers::pi;
    // Turn 0 is at the top and grows clockwise, since y runs downwards: a quarter turn lies
    // straight to the right of the centre.
    return {ringX + ringRadius * std::sin(a), ringY - ringRadius * std::cos(a)};
}

TEST(PartyTimer, TheHandleSetsTenSecondsToFiveMinutesInStepsOfFive) {
    const struct {
        double turn;
        int seconds;
    } cases[] = {{0, 10},     {0.01, 10}, {0.05, 15}, {0.1, 30}, {0.2, 60},    {0.5, 150},
                 {0.99, 295}, {1, 300},   {1.5, 300}, {-1, 10},  {0.0417, 15}, {0.0416, 10}};
    // The turn times 300, to the nearest 5 and kept within 10 and 300. 0.0417 gives 12.51 and so
    // 15, while 0.0416 gives 12.48 and so 10.
    for (const auto& c : cases)
        EXPECT_EQ(timerSecondsAt(c.turn), c.seconds) << c.turn;
    EXPECT_DOUBLE_EQ(timerTurnOf(150), 0.5);
    EXPECT_EQ(timerText(0), "0:00");
    EXPECT_EQ(timerText(65), "1:05");
    EXPECT_EQ(timerText(300), "5:00");
}

TEST(PartyTimer, DraggingRoundTheRingSetsTheTimeAndStopsAtItsEnds) {
    Rig rig;
    rig.go("g18");
    auto& timer = rig.module<PartyTimer>("g18");
    EXPECT_EQ(timer.setSeconds(), 60);
    const kv::Point from = ringAt(0.2);
    rig.touch(kv::TouchPhase::Began, from);
    // The steps of 0.05 add up with small rounding errors; the extra 0.0001 keeps the last one, at
    // 0.5, in the loop.
    for (double turn = 0.2; turn <= 0.5001; turn += 0.05)
        rig.touch(kv::TouchPhase::Moved, ringAt(turn));
    rig.touch(kv::TouchPhase::Ended, ringAt(0.5));
    EXPECT_EQ(timer.setSeconds(), 150);
    EXPECT_TRUE(rig.wrote("set 150"));
    EXPECT_EQ(rig.text("time").text(), "2:30");
    // Past the top from either side: it stays at its end.
    rig.touch(kv::TouchPhase::Began, ringAt(0.9));
    rig.touch(kv::TouchPhase::Moved, ringAt(0.97));
    rig.touch(kv::TouchPhase::Moved, ringAt(0.03));
    rig.touch(kv::TouchPhase::Ended, ringAt(0.1));
    // The finger ends at 0.1, which by itself would mean 30 seconds, but the drag came over the
    // top from the high side.
    EXPECT_EQ(timer.setSeconds(), 300);
    rig.touch(kv::TouchPhase::Began, ringAt(0.1));
    rig.touch(kv::TouchPhase::Moved, ringAt(0.02));
    rig.touch(kv::TouchPhase::Moved, ringAt(0.95));
    rig.touch(kv::TouchPhase::Ended, ringAt(0.9));
    // The same the other way: 0.9 alone would be 270 seconds.
    EXPECT_EQ(timer.setSeconds(), 10);
    // A press away from the ring sets nothing.
    rig.tap(ringX, ringY);
    EXPECT_EQ(timer.setSeconds(), 10);
}

TEST(PartyTimer, ItCountsDownPausesAndRingsAtTheEnd) {
    Rig rig;
    rig.go("g18");
    auto& timer = rig.module<PartyTimer>("g18");
    rig.tap(95, 715);
    EXPECT_EQ(timer.setSeconds(), 30);
    rig.tap(210, 820);
    EXPECT_EQ(timer.stage(), PartyTimer::Stage::Running);
    EXPECT_EQ(rig.text("startCaption").text(), "PAUSE");
    rig.wait(10000);
    EXPECT_EQ(rig.text("time").text(), "0:20");
    rig.tap(210, 820);
    EXPECT_EQ(timer.stage(), PartyTimer::Stage::Paused);
    EXPECT_TRUE(rig.wrote("pause 20"));
    // Far longer than the 20 seconds left, so time that leaked through the pause would show.
    rig.wait(60000);
    EXPECT_EQ(rig.text("time").text(), "0:20");
    rig.tap(210, 820);
    EXPECT_TRUE(rig.wrote("resume 20"));
    rig.forgetSounds();
    // Stops 100 ms short of the end, with the ticks for 5 down to 1 already played.
    rig.wait(19900);
    EXPECT_EQ(timer.stage(), PartyTimer::Stage::Running);
    // The last five seconds tick.
    EXPECT_EQ(rig.played("aimtick.wav"), 5);
    rig.wait(200);
    EXPECT_EQ(timer.stage(), PartyTimer::Stage::Done);
    EXPECT_TRUE(rig.wrote("time up"));
    rig.wait(3000);
    EXPECT_EQ(rig.played("alarm.wav"), 3);
    EXPECT_EQ(rig.text("outcomeText").text(), "TIME'S UP!");
    rig.tap(470, 820);
    EXPECT_EQ(timer.stage(), PartyTimer::Stage::Set);
    // Back to the time that was set, not the 20 seconds it was resumed from.
    EXPECT_EQ(rig.text("time").text(), "0:30");
}

TEST(PartyTimer, LeftWhileItRunsItWaitsPaused) {
    Rig rig;
    rig.go("g18");
    auto& timer = rig.module<PartyTimer>("g18");
    rig.tap(210, 820);
    rig.wait(5000);
    rig.tap(80, 35);
    rig.wait(120000);
    EXPECT_FALSE(rig.wrote("time up"));
    EXPECT_EQ(timer.stage(), PartyTimer::Stage::Paused);
    // 5 of the 60 seconds ran before leaving; the two minutes away took nothing more. The second
    // of leeway covers how finely the pause keeps time.
    EXPECT_NEAR(timer.leftMs(), 55000, 1000);
}

} // namespace
