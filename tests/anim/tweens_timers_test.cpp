#include "tests/support/test_engine.hpp"

#include <gtest/gtest.h>

namespace {

struct AnimTest : ::testing::Test {
    kv::test::TestEngine t;
    std::shared_ptr<kv::RoundedRect> rect =
        t.engine.newRect(t.engine.topLevel(kv::LayoutSpace::Portrait), {.width = 10, .height = 10});
};

TEST_F(AnimTest, ATweenWithADelayReadsItsStartWhenTheDelayEnds) {
    t.engine.tween(rect, {.x = 100, .time = 100, .delay = 100});
    t.wait(50);
    // Moved by someone else while the tween waits: the tween starts from here.
    rect->x = 60;
    // Frames fall at multiples of 1000/30 ms: the one at 166.7 ms is two
    // thirds of the way.
    t.wait(120);
    EXPECT_NEAR(rect->x, 60 + 40 * (5 * kv::Engine::frameMs - 100) / 100, 1e-9);
    t.wait(100);
    EXPECT_EQ(rect->x, 100);
}

TEST_F(AnimTest, TweensOnOneObjectRunTogetherAndNoneStopsAnother) {
    t.engine.tween(rect, {.x = 300, .time = 300});
    t.wait(100);
    t.engine.tween(rect, {.y = 90, .alpha = 0.5, .time = 300});
    t.engine.tween(rect, {.xScale = 2, .yScale = -1, .rotation = 90, .time = 600});
    t.wait(500);
    EXPECT_EQ(rect->x, 300);
    EXPECT_EQ(rect->y, 90);
    EXPECT_EQ(rect->alpha, 0.5);
    t.wait(200);
    EXPECT_EQ(rect->rotation, 90);
    EXPECT_EQ(rect->xScale, 2);
    EXPECT_EQ(rect->yScale, -1);
    EXPECT_EQ(t.host.tweens().running(), 0u);
}

TEST_F(AnimTest, OutExpoFollowsItsCurveAndEndsExactlyOnTheTarget) {
    rect->rotation = 10;
    t.engine.tween(rect, {.rotation = 2350, .time = 6000, .easing = kv::Easing::OutExpo});
    for (const double at : {1000.0, 3000.0, 5999.0}) {
        t.wait(at - t.clock.nowMs());
        // Steps happen on frames; compare against the last frame's time.
        const double frameTime = static_cast<double>(t.frames()) * kv::Engine::frameMs;
        EXPECT_NEAR(rect->rotation, 10 + 2340 * (1 - std::pow(2.0, -10 * frameTime / 6000)), 1e-6)
            << at;
    }
    t.wait(100);
    EXPECT_EQ(rect->rotation, 2350);
}

TEST_F(AnimTest, AnObjectDroppedWithItsSceneEndsItsTweens) {
    t.engine.tween(rect, {.x = 100, .time = 1000});
    rect->removeSelf();
    rect.reset();
    t.wait(100);
    EXPECT_EQ(t.host.tweens().running(), 0u);
}

TEST_F(AnimTest, TimersFireOnceInDueOrderAndCancelledOnesNever) {
    std::vector<int> fired;
    t.engine.after(100, [&] { fired.push_back(2); });
    t.engine.after(50, [&] { fired.push_back(1); });
    const kv::TimerHandle cancelled = t.engine.after(60, [&] { fired.push_back(99); });
    t.engine.cancelTimer(cancelled);
    t.wait(67);
    EXPECT_EQ(fired, (std::vector<int>{1}));
    t.wait(200);
    EXPECT_EQ(fired, (std::vector<int>{1, 2}));
}

TEST(FrameOrder, TimersRunBeforeTweensSoATweenHasTheLastWordInItsFrame) {
    // A timer and a tween set x in the same frame: the timer first, then the
    // tween's step, whose value is what the frame shows. Once the tween has
    // ended, the timer's value stands.
    const struct {
        double timerMs;
        double shownAtMs;
        double x;
    } cases[] = {
        // Due on a frame: that frame's step, half way.
        {100, 100, 50},
        // Due between frames: fired by the next one, at 133.3 ms.
        {110, 4 * kv::Engine::frameMs, 100 * 4 * kv::Engine::frameMs / 200},
        // After the tween's end, nothing moves x back.
        {250, 300, 500},
    };
    for (const auto& c : cases) {
        kv::test::TestEngine rig;
        auto moved = rig.engine.newRect(rig.engine.topLevel(kv::LayoutSpace::Portrait),
                                        {.width = 10, .height = 10});
        rig.engine.tween(moved, {.x = 100, .time = 200});
        bool fired = false;
        rig.engine.after(c.timerMs, [&] {
            moved->x = 500;
            fired = true;
        });
        rig.wait(c.shownAtMs);
        EXPECT_TRUE(fired) << c.timerMs;
        EXPECT_NEAR(moved->x, c.x, 1e-9) << c.timerMs;
    }
}

TEST_F(AnimTest, FrameCallbacksRunOncePerFrameFromTheNextFrameOn) {
    int calls = 0;
    t.engine.onFrame([&] { ++calls; });
    t.wait(1000);
    EXPECT_EQ(calls, 30);
}

TEST_F(AnimTest, AnOldTimerHandleNeverCancelsTheTimerThatFollowsIt) {
    std::vector<int> fired;
    const kv::TimerHandle firedAlready = t.engine.after(10, [&] { fired.push_back(1); });
    const kv::TimerHandle cancelled = t.engine.after(500, [&] { fired.push_back(99); });
    t.engine.cancelTimer(cancelled);
    t.wait(34);
    // Started after the first two have gone: these may take their places.
    t.engine.after(100, [&] { fired.push_back(2); });
    t.engine.after(100, [&] { fired.push_back(3); });
    for (const kv::TimerHandle old : {firedAlready, cancelled, firedAlready})
        t.engine.cancelTimer(old);
    t.wait(1000);
    EXPECT_EQ(fired, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(t.host.timers().pending(), 0u);
}

TEST_F(AnimTest, TimersDueTogetherFireInTheOrderStartedAndMayStartMore) {
    // Many waiting, some cancelled, so that the order is not an accident of
    // a short list. All fall due by the frame at 100 ms; a timer of 0 ms
    // started there by a callback fires in the same frame, after the others
    // due by then.
    std::vector<int> fired;
    std::vector<kv::TimerHandle> handles;
    for (int i = 0; i < 200; ++i)
        handles.push_back(t.engine.after(100 - (i % 4) * 10, [&fired, i, this] {
            fired.push_back(i);
            if (i == 3) t.engine.after(0, [&fired] { fired.push_back(1000); });
        }));
    for (int i = 100; i < 200; ++i)
        t.engine.cancelTimer(handles[static_cast<std::size_t>(i)]);
    EXPECT_EQ(t.host.timers().pending(), 100u);
    t.wait(100);
    std::vector<int> expected;
    for (int remainder : {3, 2, 1, 0})
        for (int i = remainder; i < 100; i += 4)
            expected.push_back(i);
    expected.push_back(1000);
    EXPECT_EQ(fired, expected);
}

TEST_F(AnimTest, CancellingOneTweenOfManyStopsThatOneAlone) {
    std::vector<std::shared_ptr<kv::RoundedRect>> rects;
    std::vector<kv::TweenHandle> handles;
    auto& layer = t.engine.topLevel(kv::LayoutSpace::Portrait);
    for (int i = 0; i < 50; ++i) {
        rects.push_back(t.engine.newRect(layer, {.width = 1}));
        handles.push_back(t.engine.tween(rects.back(), {.x = 100, .time = 100}));
    }
    t.wait(34);
    // Started during the run: cancelled before its first step.
    t.engine.tween(rect, {.y = 50, .time = 100, .onComplete = [&] {
                              const auto late = t.engine.tween(rect, {.x = 70, .time = 100});
                              t.engine.cancelTween(late);
                          }});
    for (const std::size_t cancelled : {0u, 17u, 49u})
        t.engine.cancelTween(handles[cancelled]);
    t.wait(300);
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const bool cancelled = i == 0 || i == 17 || i == 49;
        EXPECT_EQ(rects[i]->x == 100, !cancelled) << i;
    }
    EXPECT_EQ(rect->y, 50);
    EXPECT_EQ(rect->x, 0);
    EXPECT_EQ(t.host.tweens().running(), 0u);
}

TEST_F(AnimTest, AFrameCallbackRemovedOrAddedWhileTheyRunActsFromTheNextFrame) {
    std::vector<std::string> calls;
    kv::FrameHandle second, added;
    const kv::FrameHandle first = t.engine.onFrame([&] {
        calls.push_back("first");
        if (!added) added = t.engine.onFrame([&] { calls.push_back("added"); });
        // Removing itself and the next while running: the next one does not
        // run in this frame.
        t.engine.removeFrame(second);
    });
    second = t.engine.onFrame([&] { calls.push_back("second"); });
    t.engine.onFrame([&] {
        calls.push_back("third");
        t.engine.removeFrame(first);
    });
    t.wait(34);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    t.wait(33);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "third", "added"}));
    t.engine.removeFrame(added);
    t.engine.removeFrame(added);
    t.wait(33);
    EXPECT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls.back(), "third");
}

} // namespace
