/*
 * Sends touches through the engine's delivery and checks which objects hear which phases, in what
 * order and at what coordinates. Most tests share a fixture: named boxes on a portrait layer write
 * each phase they get to one log, and comparing that log whole makes a missing, extra or reordered
 * delivery fail alike. One test goes without the engine and feeds a bare touch input, to check the
 * rule that ties a finger's later phases to its press. The closing tests cover hits through
 * transformed groups and the coordinates an event carries.
 */
#include "tests/support/test_engine.hpp"

#include <gtest/gtest.h>

namespace {

using kv::TouchEvent;
using kv::TouchListener;
using kv::TouchPhase;
using Log = std::vector<std::string>;

// Records which object got which phase, and answers "handled" as told.
struct Recorder {
    Log log;
    bool handled = true;
    bool onTouch(const TouchEvent& event) {
        // Indexed by the phase's numeric value, so the names must stay in the order of the enum's
        // values.
        static const char* names[] = {"began", "moved", "ended", "cancelled"};
        log.push_back(event.target->name + " " + names[static_cast<int>(event.phase)]);
        // False lets the touch go on to the next object below; true stops it here.
        return handled;
    }
};

struct TouchTest : ::testing::Test {
    kv::test::TestEngine t;
    // Initialised from the engine, so it has to be declared after it.
    kv::Group& layer = t.engine.topLevel(kv::LayoutSpace::Portrait);
    Recorder recorder;

    // The box is centred on the given point: one at (50, 50) covers 30 to 70 both ways. Later
    // boxes in the same parent lie above earlier ones.
    std::shared_ptr<kv::RoundedRect> box(kv::Group& parent, const std::string& name, double x,
                                         double y) {
        auto rect =
            t.engine.newRect(parent, {.width = 40, .height = 40, .x = x, .y = y, .name = name});
        rect->addTouchListener(TouchListener::method(&recorder, &Recorder::onTouch));
        return rect;
    }
    std::shared_ptr<kv::RoundedRect> box(const std::string& name, double x, double y) {
        return box(layer, name, x, y);
    }
};

TEST_F(TouchTest, EachPhaseGoesToWhatLiesUnderTheFingerThen) {
    box("left", 50, 50);
    box("right", 150, 50);
    t.touch(TouchPhase::Began, 50, 50);
    // Between the boxes, which end at 70 and start at 130, so the move reaches nobody. With no
    // focus set, the press on the left box does not claim the lift over the right one.
    t.touch(TouchPhase::Moved, 100, 50);
    t.touch(TouchPhase::Ended, 150, 50);
    EXPECT_EQ(recorder.log, (Log{"left began", "right ended"}));
}

TEST_F(TouchTest, DeliveryGoesDownUntilHandled) {
    box("bottom", 50, 50);
    auto top = box("top", 50, 50);
    Recorder passing;
    passing.handled = false;
    // The helper has already attached the shared recorder, which would handle the touch and keep
    // it from the bottom box.
    top->removeAllTouchListeners();
    top->addTouchListener(TouchListener::method(&passing, &Recorder::onTouch));
    t.tap(50, 50);
    EXPECT_EQ(passing.log, (Log{"top began", "top ended"}));
    EXPECT_EQ(recorder.log, (Log{"bottom began", "bottom ended"}));
}

TEST_F(TouchTest, TransparentOrHiddenObjectsAndGroupsTakeNoTouches) {
    box("below", 50, 50);
    auto clear = box("clear", 50, 50);
    clear->alpha = 0;
    t.tap(50, 50);
    // Made opaque again before it is hidden, so that each tap tests one condition alone. The group
    // below is treated the same way, its child left unchanged throughout.
    clear->alpha = 1;
    clear->visible = false;
    t.tap(50, 50);
    auto group = t.engine.newGroup(layer);
    box(*group, "inside", 50, 50);
    group->alpha = 0;
    t.tap(50, 50);
    group->alpha = 1;
    group->visible = false;
    t.tap(50, 50);
    EXPECT_EQ(recorder.log, (Log{"below began", "below ended", "below began", "below ended",
                                 "below began", "below ended", "below began", "below ended"}));
}

TEST_F(TouchTest, AListenerAttachedAgainHandlesEachTouchOnce) {
    auto button = box("button", 50, 50);
    // With the one the helper attached, this makes four additions of an equal listener.
    for (int entry = 0; entry < 3; ++entry)
        button->addTouchListener(TouchListener::method(&recorder, &Recorder::onTouch));
    t.tap(50, 50);
    EXPECT_EQ(recorder.log, (Log{"button began", "button ended"}));
    // A listener built afresh matches by its object and method. One removal empties the box, which
    // it could not do had the additions piled up.
    button->removeTouchListener(TouchListener::method(&recorder, &Recorder::onTouch));
    EXPECT_FALSE(button->hasTouchListener());
}

TEST_F(TouchTest, TheFocusHolderGetsEveryPhaseWhereverTheFingerIs) {
    auto held = box("held", 50, 50);
    box("other", 150, 50);
    // Joins the recorder's listener on the box instead of replacing it, so the log still shows
    // what the box receives.
    held->addTouchListener(TouchListener::keyed(this, [&](const TouchEvent& event) {
        if (event.phase == TouchPhase::Began) t.engine.setFocus(event.target);
        if (event.phase == TouchPhase::Ended) t.engine.releaseFocus();
        return true;
    }));
    t.touch(TouchPhase::Began, 50, 50);
    // The move and the lift come at the middle of the other box, so only the focus can bring them
    // to the held one.
    t.touch(TouchPhase::Moved, 150, 50);
    t.touch(TouchPhase::Ended, 150, 50);
    t.tap(150, 50);
    EXPECT_EQ(recorder.log,
              (Log{"held began", "held moved", "held ended", "other began", "other ended"}));
}

// One rule in the engine's delivery: a finger's phases count from its press.
TEST(TouchRule, AnEndOrAMoveOfAFingerThatIsNotDownReachesNobody) {
    using Phase = std::pair<std::int64_t, TouchPhase>;
    // Each case ends with no finger down. In the last, one lift is enough after two presses, since
    // the second press does not count the finger twice.
    const struct {
        const char* what;
        std::vector<Phase> phases;
        Log reached;
    } cases[] = {
        {"a lift with no press", {{1, TouchPhase::Ended}}, {}},
        {"a cancel with no press", {{1, TouchPhase::Cancelled}}, {}},
        {"a move and a lift with no press", {{1, TouchPhase::Moved}, {1, TouchPhase::Ended}}, {}},
        {"a press, a move, a lift",
         {{1, TouchPhase::Began}, {1, TouchPhase::Moved}, {1, TouchPhase::Ended}},
         {"1 began", "1 moved", "1 ended"}},
        {"a second lift after the first",
         {{1, TouchPhase::Began}, {1, TouchPhase::Ended}, {1, TouchPhase::Ended}},
         {"1 began", "1 ended"}},
        {"another finger's lift",
         {{2, TouchPhase::Began}, {1, TouchPhase::Ended}, {2, TouchPhase::Cancelled}},
         {"2 began", "2 cancelled"}},
        {"a press again while down is a new press",
         {{1, TouchPhase::Began}, {1, TouchPhase::Began}, {1, TouchPhase::Ended}},
         {"1 began", "1 began", "1 ended"}},
    };
    for (const auto& c : cases) {
        // Root and input are new for each case, so no finger stays down from the one before.
        kv::Group root;
        auto pad = std::make_shared<kv::RoundedRect>(100, 100, 0);
        // Covers 0 to 100 both ways. All phases arrive at its middle, so a phase that goes unheard
        // was dropped for its finger's state and not for missing the pad.
        pad->x = pad->y = 50;
        root.insert(pad);
        Log reached;
        pad->addTouchListener(TouchListener::keyed(&reached, [&](const TouchEvent& event) {
            static const char* names[] = {"began", "moved", "ended", "cancelled"};
            reached.push_back(std::to_string(event.finger) + " " +
                              names[static_cast<int>(event.phase)]);
            return true;
        }));
        kv::TouchInput input;
        const kv::Group* roots[] = {&root};
        for (const auto& [finger, phase] : c.phases)
            input.deliver(finger, phase, {50, 50}, roots);
        EXPECT_EQ(reached, c.reached) << c.what;
        EXPECT_EQ(input.fingersDown(), 0u) << c.what;
    }
}

TEST_F(TouchTest, AScriptsLiftWithNoPressIsNoTap) {
    box("button", 50, 50);
    t.touch(TouchPhase::Ended, 50, 50);
    t.touch(TouchPhase::Cancelled, 50, 50);
    t.touch(TouchPhase::Moved, 50, 50);
    EXPECT_TRUE(recorder.log.empty());
    // An ordinary tap still works, so the stray phases left nothing behind that blocks a press.
    t.tap(50, 50);
    EXPECT_EQ(recorder.log, (Log{"button began", "button ended"}));
}

TEST_F(TouchTest, AFocusKeptPastItsFingersLiftEndsWithIt) {
    auto held = box("held", 50, 50);
    box("other", 150, 50);
    // Takes the focus and never gives it up.
    held->addTouchListener(TouchListener::keyed(this, [&](const TouchEvent& event) {
        if (event.phase == TouchPhase::Began) t.engine.setFocus(event.target);
        return true;
    }));
    t.tap(50, 50);
    // The listener gave nothing up, so it was the lift that ended the focus. Otherwise the next
    // tap would be logged under the held box.
    EXPECT_FALSE(t.engine.hasFocus(held.get()));
    t.tap(150, 50);
    EXPECT_EQ(recorder.log, (Log{"held began", "held ended", "other began", "other ended"}));
}

TEST_F(TouchTest, HitTestsFollowTheWholeChainOfTransforms) {
    auto group = t.engine.newGroup(layer);
    group->x = 100;
    group->y = 100;
    group->rotation = 90;
    group->xScale = -2;
    auto bar = t.engine.newRect(*group, {.width = 40, .height = 10, .x = 30, .name = "bar"});
    bar->addTouchListener(TouchListener::method(&recorder, &Recorder::onTouch));
    // Local (30, 0) flipped to (-60, 0), then a quarter turn clockwise puts
    // it straight above the group's point: the bar stands upright, 10 wide
    // and 80 tall, from y 20 to 100.
    const struct {
        // The bar's own x runs from 10 to 50, which doubled and flipped lies 20 to 100 above the
        // group's point: content y 0 to 80, x 95 to 105. Of the misses, (160, 100) would hit with
        // neither flip nor turn, (100, 150) with the turn alone and (40, 100) with the flip alone.
        double x, y;
        bool hit;
    } cases[] = {{100, 40, true},   {100, 21, true},   {104, 60, true},   {106, 60, false},
                 {100, 101, false}, {160, 100, false}, {100, 150, false}, {40, 100, false}};
    for (const auto& c : cases) {
        // Emptied so that a hit from the case before cannot pass for one here.
        recorder.log.clear();
        t.touch(TouchPhase::Began, c.x, c.y);
        EXPECT_EQ(!recorder.log.empty(), c.hit) << c.x << "," << c.y;
    }
}

TEST_F(TouchTest, PointsReachListenersInTheSpaceOfTheirScene) {
    auto& canvas = t.engine.topLevel(kv::LayoutSpace::Canvas);
    auto& landscape = t.engine.topLevel(kv::LayoutSpace::Landscape);
    std::vector<kv::Point> seen;
    auto listen = [&](kv::Group& parent, double x, double y) {
        auto rect = t.engine.newRect(parent, {.width = 20, .height = 20, .x = x, .y = y});
        rect->addTouchListener(TouchListener::keyed(&seen, [&](const TouchEvent& event) {
            // The event's point is in the units of the scene's space, not relative to the box: a
            // press on the middle of the first box reads (600, 900), not (0, 0).
            seen.push_back({event.x, event.y});
            return true;
        }));
    };
    listen(canvas, 600, 900);
    listen(landscape, 20, 300);
    // Canvas units are half the size of content units here, so (600, 900) lies at content (300,
    // 450).
    t.touch(TouchPhase::Began, 300, 450);
    // Landscape (20, 300) lies at content (320 - 300, 20).
    t.touch(TouchPhase::Began, 20, 20);
    // Stops the test when a press was missed, since the lines below index both entries.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[0].x, 600, 1e-9);
    EXPECT_NEAR(seen[0].y, 900, 1e-9);
    EXPECT_NEAR(seen[1].x, 20, 1e-9);
    EXPECT_NEAR(seen[1].y, 300, 1e-9);
}

} // namespace
