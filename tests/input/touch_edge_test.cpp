// Touches as a party hands the phone round: points from no screen, many
// fingers, bursts, ends without a start, and touches while scenes change.
#include "frame/startup.hpp"
#include "tests/support/test_engine.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

using kv::TouchPhase;

constexpr double inf = std::numeric_limits<double>::infinity();
// std::nan is an ordinary function call, so this can only be const where inf is constexpr.
const double nan = std::nan("");

// A background over the whole menu frame that records what reaches it.
struct Recorder : kv::test::TestEngine {
    // The listener captures this, so a Recorder has to stay where it was built.
    Recorder() {
        auto& top = engine.topLevel(kv::LayoutSpace::Portrait);
        background = engine.newRect(top, {.width = 320, .height = 480, .x = 160, .y = 240});
        background->addTouchListener(
            kv::TouchListener::keyed(this, [this](const kv::TouchEvent& e) {
                // With the focus taken, later phases arrive even from outside the rectangle. The
                // far-off case needs that: its move is recorded at x = -far, left of the
                // background.
                if (e.phase == TouchPhase::Began) engine.setFocus(background.get());
                // Both endings give the focus back; the ten-finger test checks that none is held
                // afterwards.
                if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled)
                    engine.releaseFocus();
                seen.push_back({e.phase, {e.x, e.y}});
                return true;
            }));
    }
    struct Seen {
        TouchPhase phase;
        kv::Point at;
    };
    std::shared_ptr<kv::RoundedRect> background;
    std::vector<Seen> seen;
};

TEST(TouchEdge, PointsFromNoScreenAreHeldOrTakeTheFingersLastPoint) {
    const double far = kv::Host::farthest;
    const struct {
        const char* what;
        kv::Point down, move, up;
        std::vector<kv::Point> delivered;
    } cases[] = {
        {"far off is held at the farthest",
         {100, 100},
         {-1e308, 1e308},
         {inf, -inf},
         {{100, 100}, {-far, far}, {far, -far}}},
        {"no number keeps the last point",
         {100, 100},
         {nan, 50},
         {nan, nan},
         {{100, 100}, {100, 50}, {100, 50}}},
        {"a press at no number is dropped with what follows", {nan, 100}, {10, 10}, {10, 10}, {}},
    };
    for (const auto& c : cases) {
        // Each case runs through both forms of touch, with a finger id and without, on a fresh rig
        // so that no touch is left over.
        for (const bool withFinger : {false, true}) {
            Recorder rig;
            const auto touch = [&](TouchPhase phase, kv::Point at) {
                if (withFinger)
                    rig.host.touch(4, phase, at);
                else
                    rig.host.touch(phase, at);
            };
            touch(TouchPhase::Began, c.down);
            touch(TouchPhase::Moved, c.move);
            touch(TouchPhase::Ended, c.up);
            std::vector<kv::Point> delivered;
            // Everything recorded counts, save for a touch without an id whose press is expected
            // to be dropped: there only a Began counts, and a move or end that still arrives is
            // not compared.
            for (const auto& s : rig.seen)
                if (s.phase == TouchPhase::Began || withFinger || !c.delivered.empty())
                    delivered.push_back(s.at);
            ASSERT_EQ(delivered.size(), c.delivered.size()) << c.what;
            for (std::size_t i = 0; i < delivered.size(); ++i) {
                EXPECT_EQ(delivered[i].x, c.delivered[i].x) << c.what << " " << i;
                EXPECT_EQ(delivered[i].y, c.delivered[i].y) << c.what << " " << i;
            }
            if (c.delivered.empty() && withFinger) {
                // The finger never played: another may.
                rig.host.touch(5, TouchPhase::Began, {1, 1});
                // Nothing of finger 4 was recorded, so finger 5's press makes the count exactly 1.
                // Had the dropped press kept other fingers out, it would be 0.
                EXPECT_EQ(rig.seen.size(), 1u) << c.what;
            }
        }
    }
}

TEST(TouchEdge, TiltReadingsFromNoSensorAreHeldOrReadLevel) {
    const double most = kv::SaneAccelerometer::mostG;
    const struct {
        double reading, seen;
    } cases[] = {{0.5, 0.5},  {-1, -1},      {1e308, most}, {-1e308, -most},
                 {inf, most}, {-inf, -most}, {nan, 0},      {most, most}};
    // Readings such as 0.5 come back exactly, 1e308 and infinity both as mostG with their sign
    // kept. Comparisons with nan are false, so a clamp alone could let it through; it has to read
    // as 0.
    for (const auto& c : cases) {
        kv::test::TestEngine rig;
        rig.tilt.value = c.reading;
        EXPECT_EQ(rig.engine.gravityX(), c.seen) << c.reading;
    }
}

TEST(TouchEdge, TenFingersAtOnceOnlyTheFirstPlaysAndItsEndIsNotLost) {
    Recorder rig;
    // Finger 0 presses first, at x = 10, and so is the one that plays. Moves and ends run from 9
    // down to 0, putting nine other fingers before it: a mix-up would show 29 or 39 where 20 and
    // 30 are expected.
    for (std::int64_t finger = 0; finger < 10; ++finger)
        rig.host.touch(finger, TouchPhase::Began, {10.0 + finger, 10});
    for (std::int64_t finger = 9; finger >= 0; --finger)
        rig.host.touch(finger, TouchPhase::Moved, {20.0 + finger, 20});
    // The others lift first: only the first's own end ends the touch.
    for (std::int64_t finger = 9; finger >= 0; --finger)
        rig.host.touch(finger, TouchPhase::Ended, {30.0 + finger, 30});
    ASSERT_EQ(rig.seen.size(), 3u);
    EXPECT_EQ(rig.seen[0].phase, TouchPhase::Began);
    EXPECT_EQ(rig.seen[0].at.x, 10);
    EXPECT_EQ(rig.seen[1].at.x, 20);
    EXPECT_EQ(rig.seen[2].phase, TouchPhase::Ended);
    EXPECT_EQ(rig.seen[2].at.x, 30);
    EXPECT_FALSE(rig.engine.hasFocus(rig.background.get()));
}

TEST(TouchEdge, AThousandEventsInOneFrameEachArriveOnceInOrder) {
    Recorder rig;
    rig.host.touch(1, TouchPhase::Began, {0, 0});
    for (int i = 1; i <= 1000; ++i)
        rig.host.touch(1, TouchPhase::Moved, {i * 0.3, i * 0.4});
    rig.host.touch(1, TouchPhase::Ended, {300, 400});
    // The test lets no time pass until all 1002 touches are in. Waiting before the count also
    // catches any that would arrive late or twice.
    rig.wait(34);
    ASSERT_EQ(rig.seen.size(), 1002u);
    // Entry 0 is the press, so move i stands at index i. The expected x is the same product that
    // was sent, which makes exact equality fair.
    for (int i = 1; i <= 1000; ++i)
        ASSERT_EQ(rig.seen[static_cast<std::size_t>(i)].at.x, i * 0.3) << i;
    EXPECT_EQ(rig.seen.back().phase, TouchPhase::Ended);
}

TEST(TouchEdge, EndsWithoutADownAndReusedFingerIdsActOnce) {
    const struct {
        const char* what;
        std::vector<std::pair<std::int64_t, TouchPhase>> events;
        std::vector<TouchPhase> delivered;
    } cases[] = {
        {"an up without a down", {{3, TouchPhase::Ended}, {3, TouchPhase::Cancelled}}, {}},
        {"a reused id pressing again while down",
         {{3, TouchPhase::Began}, {3, TouchPhase::Began}, {3, TouchPhase::Ended}},
         {TouchPhase::Began, TouchPhase::Ended}},
        {"an id reused after its end",
         {{3, TouchPhase::Began},
          {3, TouchPhase::Ended},
          {3, TouchPhase::Ended},
          {3, TouchPhase::Began},
          {3, TouchPhase::Cancelled}},
         {TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began, TouchPhase::Cancelled}},
    };
    for (const auto& c : cases) {
        Recorder rig;
        // All events share one point, so only id and phase matter. In the second case the repeated
        // press adds nothing: three events go in, Began and Ended come out.
        for (const auto& [finger, phase] : c.events)
            rig.host.touch(finger, phase, {50, 50});
        std::vector<TouchPhase> delivered;
        for (const auto& s : rig.seen)
            delivered.push_back(s.phase);
        EXPECT_EQ(delivered, c.delivered) << c.what;
    }
}

// Every effect a scene change has, with a touch and the back key at its
// start, halfway and at its end, over the whole game as it starts: the
// touch's phases reach one scene, and two presses of back within one change
// act once, taking the game home rather than quitting it from the menu.
TEST(TouchEdge, TouchesAndBackKeysDuringEverySceneChangeActOnce) {
    const kv::Effect effects[] = {kv::Effect::None, kv::Effect::Fade, kv::Effect::CrossFade,
                                  kv::Effect::SlideLeft, kv::Effect::SlideUp};
    for (const kv::Effect effect : effects) {
        for (const double at : {0.0, 0.5, 1.0}) {
            SCOPED_TRACE(testing::Message()
                         << "effect " << static_cast<int>(effect) << " at " << at);
            kv::test::TestEngine rig(KORVELLA_ASSET_DIR);
            rig.host.start([](kv::Engine& engine) -> std::shared_ptr<void> {
                return korvella::startGame(engine);
            });
            rig.wait(100);
            rig.host.touch(1, TouchPhase::Began, {200, 200});
            rig.host.gotoScene("g3", effect, 600);
            // Waits 0, 300 or 600 of the change's 600.
            rig.wait(600 * at);
            rig.host.touch(1, TouchPhase::Moved, {210, 210});
            // Read before the first back, since that press may itself alter the transition. The
            // second press is sent only during a change; otherwise it could count on its own and
            // quit from the menu.
            const bool changing = rig.host.scenes().transitioning();
            rig.host.back();
            if (changing) rig.host.back();
            rig.host.touch(1, TouchPhase::Ended, {210, 210});
            rig.host.touch(1, TouchPhase::Ended, {210, 210});
            // Leaves time for the change and the way home to finish before the state is read.
            rig.wait(2000);
            EXPECT_EQ(rig.host.scenes().current(), "menu");
            EXPECT_FALSE(rig.host.scenes().transitioning());
            EXPECT_FALSE(rig.host.quitRequested());
        }
    }
}

} // namespace
