/*
 * Plays the platform's part against the host, sending fingers, times and typed text, and compares
 * what comes out on the game's side. FingerRig records touch phases through a listener, so a test
 * feeds numbered fingers in and reads back the phases that got through. The clock test moves two
 * hosts, one with a catch-up limit, over the same early times and counts their frames. The text
 * test logs the show and hide requests beside the answers, because their order matters too.
 */
#include "tests/support/test_engine.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace {

using kv::TouchPhase;

// A background that records the phases it gets, on a scene of its own.
struct FingerRig : kv::test::TestEngine {
    // Centred on (160, 240), the rectangle covers 0 to 320 by 0 to 480, so the tests' touches at
    // (100, 100) land on it.
    FingerRig() {
        auto& top = engine.topLevel(kv::LayoutSpace::Portrait);
        background = engine.newRect(top, {.width = 320, .height = 480, .x = 160, .y = 240});
        background->addTouchListener(
            kv::TouchListener::keyed(this, [this](const kv::TouchEvent& e) {
                seen.push_back(e.phase);
                return true;
            }));
    }
    std::shared_ptr<kv::RoundedRect> background;
    std::vector<TouchPhase> seen;
};

TEST(Host, OnlyTheFirstFingerDownPlaysUntilItLifts) {
    const struct {
        const char* what;
        std::vector<std::pair<std::int64_t, TouchPhase>> events;
        std::vector<TouchPhase> delivered;
    } cases[] = {
        {"a second finger is ignored while the first is down",
         {{1, TouchPhase::Began},
          {2, TouchPhase::Began},
          {2, TouchPhase::Moved},
          {1, TouchPhase::Moved},
          {2, TouchPhase::Ended},
          {1, TouchPhase::Ended}},
         {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}},
        {"after the first lifts, another may play",
         {{1, TouchPhase::Began},
          {1, TouchPhase::Ended},
          {2, TouchPhase::Began},
          {2, TouchPhase::Cancelled}},
         {TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began, TouchPhase::Cancelled}},
        {"a finger never seen down is ignored",
         {{7, TouchPhase::Moved}, {7, TouchPhase::Ended}},
         {}},
        {"the mouse is one finger among the others",
         {{kv::Host::mouse, TouchPhase::Began},
          {3, TouchPhase::Began},
          {3, TouchPhase::Ended},
          {kv::Host::mouse, TouchPhase::Ended}},
         {TouchPhase::Began, TouchPhase::Ended}},
    };
    for (const auto& c : cases) {
        // A fresh rig for each case: a finger left down or a phase recorded by one would spoil the
        // next.
        FingerRig rig;
        for (const auto& [finger, phase] : c.events)
            rig.host.touch(finger, phase, {100, 100});
        EXPECT_EQ(rig.seen, c.delivered) << c.what;
    }
}

TEST(Host, ACancelledTouchEndsTheFingerThatPlays) {
    FingerRig rig;
    rig.host.touch(4, TouchPhase::Began, {100, 100});
    rig.host.cancelTouch();
    // The second cancel finds no finger playing and adds nothing, and the Ended of finger 4 below
    // is dropped for the same reason.
    rig.host.cancelTouch();
    rig.host.touch(4, TouchPhase::Ended, {100, 100});
    EXPECT_EQ(rig.seen, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Cancelled}));
}

TEST(Host, FramesFallOnTheirOwnTimesAndARealClockDropsWhatItMissed) {
    kv::RecordingConsole console;
    kv::Random random;
    kv::RecordingAudio audio;
    kv::FixedAccelerometer tilt;
    // Given no limit, this host runs the frames that are due however late it is; the other may
    // fall four frames behind, about 133 ms, before it drops any.
    kv::Host virtualTime({console, random, audio, tilt, "", {}});
    kv::Host realTime({console, random, audio, tilt, "", {}},
                      {.catchUpLimitMs = 4 * kv::Engine::frameMs});
    std::vector<double> frameTimes;
    virtualTime.engine().onFrame([&] { frameTimes.push_back(virtualTime.nowMs()); });

    EXPECT_EQ(virtualTime.advanceTo(100), 3);
    // Within a frame the clock reads that frame's own time, not the 100 asked for, and a frame due
    // exactly at the target still runs.
    EXPECT_EQ(frameTimes, (std::vector<double>{1000.0 / 30, 2000.0 / 30, 3000.0 / 30}));
    EXPECT_EQ(virtualTime.nowMs(), 100);
    // A whole day of frames, none dropped, on the grid from the start.
    EXPECT_EQ(virtualTime.advanceTo(86400000), 86400000 / 1000 * 30 - 3);
    // Compared exactly: a time built by adding 1000/30 up 2592000 times could drift off this
    // product through rounding.
    EXPECT_EQ(frameTimes.back(), 2592000 * kv::Engine::frameMs);
    // Earlier times are ignored.
    EXPECT_EQ(virtualTime.advanceTo(50), 0);
    EXPECT_EQ(virtualTime.nowMs(), 86400000);

    EXPECT_EQ(realTime.advanceTo(100), 3);
    // Ten seconds late: one frame, on the grid, and the clock reads the time.
    EXPECT_EQ(realTime.advanceTo(10100), 1);
    // 10100 ms is the time of frame 303, so 300 frames were due since 100 ms and one ran; the next
    // is 304, as if none had been dropped.
    EXPECT_EQ(realTime.nextFrameMs(), 304 * kv::Engine::frameMs);
    EXPECT_EQ(realTime.nowMs(), 10100);
}

} // namespace

namespace {

TEST(Host, TextAskedForReachesTheAskerOnceAndIsDroppedWithItsScene) {
    kv::test::TestEngine t;
    struct Blank : kv::Scene {
        void created(kv::Group&) override {}
    };
    t.engine.defineScene("one", [] { return std::make_unique<Blank>(); });
    t.engine.defineScene("two", [] { return std::make_unique<Blank>(); });
    t.host.gotoScene("one", kv::Effect::None, 0);
    std::vector<std::string> shown, got, edits;
    t.host.setTextInput([&](const std::optional<std::string>& text) {
        shown.push_back(text ? "ask " + *text : "hide");
    });

    t.engine.askText(
        "Player 1", [&](const std::string& text) { got.push_back(text); },
        [&](const std::string& text) { edits.push_back(text); });
    t.host.editText("Ann");
    t.host.typeText("Anna");
    // Answered once: a second answer reaches nobody.
    t.host.typeText("Bob");
    EXPECT_EQ(got, (std::vector<std::string>{"Anna"}));
    EXPECT_EQ(edits, (std::vector<std::string>{"Ann"}));

    // A new request drops the old one; leaving the scene drops the last.
    t.engine.askText("x", [&](const std::string& text) { got.push_back("first " + text); });
    t.engine.askText("y", [&](const std::string& text) { got.push_back("second " + text); });
    // With no effect and a time of 0 the change is done at once, so the request for y is gone
    // before the late text arrives.
    t.host.gotoScene("two", kv::Effect::None, 0);
    t.host.typeText("late");
    EXPECT_EQ(got, (std::vector<std::string>{"Anna"}));
    EXPECT_FALSE(t.engine.textAsked());
    // Replacing x by y asks again with no hide between, and the unheard "Bob" causes no second
    // hide.
    EXPECT_EQ(shown, (std::vector<std::string>{"ask Player 1", "hide", "ask x", "ask y", "hide"}));
}

} // namespace
