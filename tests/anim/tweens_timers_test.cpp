#include "tests/support/test_engine.hpp"

#include <gtest/gtest.h>

namespace {

struct AnimTest : ::testing::Test {
    kv::test::TestEngine t;
    std::shared_ptr<kv::RoundedRect> rect =
        t.engine.newRect(t.engine.topLevel(kv::LayoutFrame::Menu), {.width = 10, .height = 10});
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

TEST_F(AnimTest, FrameCallbacksRunOncePerFrameFromTheNextFrameOn) {
    int calls = 0;
    t.engine.onFrame([&] { ++calls; });
    t.wait(1000);
    EXPECT_EQ(calls, 30);
}

} // namespace
