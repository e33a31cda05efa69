/*
 * Drives scene changes through a test engine and checks the order of lifecycle calls, the fate of
 * views and modules, and where touches land. Its scenes write a line to the console at each
 * lifecycle step, so a test empties the log, acts, then compares the new lines with the sequence
 * it expects. Tests that only need to be somewhere use the fixture's go, which also settles the
 * change. Those that look into the middle of a change let simulated time pass instead.
 */
#include "tests/support/test_engine.hpp"

#include <gtest/gtest.h>

namespace {

using Log = std::vector<std::string>;

// A scene that writes its lifecycle to the console and holds a touchable
// background and a box that turns.
class LoggingScene : public kv::Scene {
  public:
    LoggingScene(kv::Engine& engine, std::string name, kv::LayoutSpace space)
        : engine_(engine), name_(std::move(name)), space_(space) {
        // Written when the module is built, apart from "created" for its view, so the log tells a
        // rebuilt view from a reloaded module.
        engine_.console().write(name_ + " loaded");
    }
    kv::LayoutSpace space() const override { return space_; }
    void created(kv::Group& view) override {
        // Counts on the module rather than the view, so it goes on rising when a purged view is
        // built again.
        ++creations;
        const kv::SpaceSize size = kv::spaceSize(space_);
        background = engine_.newRect(view, {.width = size.width,
                                            .height = size.height,
                                            .x = size.width / 2,
                                            .y = size.height / 2});
        background->addTouchListener(
            kv::TouchListener::keyed(this, [this](const kv::TouchEvent& event) {
                // Only the end of a touch is logged, so a tap gives one line, with the point in
                // the scene's own units.
                if (event.phase == kv::TouchPhase::Ended)
                    engine_.console().write(name_ + " touched", event.x, event.y);
                return true;
            }));
        box = engine_.newRect(view, {.width = 10, .height = 10});
        engine_.console().write(name_ + " created");
    }
    void entered() override { engine_.console().write(name_ + " entered"); }
    void exited() override { engine_.console().write(name_ + " exited"); }
    void destroyed() override { engine_.console().write(name_ + " destroyed"); }

    int creations = 0;
    std::shared_ptr<kv::RoundedRect> background;
    std::shared_ptr<kv::RoundedRect> box;

  private:
    kv::Engine& engine_;
    std::string name_;
    kv::LayoutSpace space_;
};

struct SceneTest : ::testing::Test {
    SceneTest() {
        define("one", kv::LayoutSpace::Portrait);
        define("two", kv::LayoutSpace::Canvas);
        define("wide", kv::LayoutSpace::Landscape);
    }
    void define(const std::string& name, kv::LayoutSpace space) {
        // Name and space are captured by value because the factory runs at a later change, when
        // these parameters are gone.
        t.host.scenes().define(name, [this, name, space] {
            return std::make_unique<LoggingScene>(t.engine, name, space);
        });
    }
    LoggingScene& scene(const std::string& name) {
        // The result is dereferenced unchecked, so ask only for a scene that a change has already
        // gone to.
        return *t.host.scenes().moduleAs<LoggingScene>(name);
    }
    // Hands over the lines and leaves the log empty, so the next call returns only what came after
    // this one.
    Log takeLog() { return std::exchange(t.console.lines, {}); }
    void go(const std::string& name, kv::Effect effect = kv::Effect::None, double ms = 0) {
        t.engine.gotoScene(name, effect, ms);
        // Even a change of time zero enters its scene only here. A timed one is started but goes
        // on after the call, as the tests with 800 ms rely on.
        t.host.scenes().settle(t.clock.nowMs());
    }

    kv::test::TestEngine t;
};

TEST_F(SceneTest, AChangeCreatesLeavesPlaysTheEffectThenEnters) {
    go("one");
    takeLog();
    t.engine.gotoScene("two", kv::Effect::CrossFade, 800);
    // Loading, creating and leaving all happen inside the gotoScene call; only "entered" waits for
    // the effect to end.
    EXPECT_EQ(takeLog(), (Log{"two loaded", "two created", "one exited"}));
    t.wait(400);
    EXPECT_TRUE(takeLog().empty());
    // Half way through a cross-fade both views show, half faded.
    EXPECT_NEAR(t.host.scenes().view("two")->parent()->alpha, 0.5, 0.05);
    t.wait(400);
    EXPECT_EQ(takeLog(), (Log{"two entered"}));
    // The old scene is hidden through the holder around its view; no "destroyed" line was written,
    // so the view can be shown again.
    EXPECT_FALSE(t.host.scenes().view("one")->parent()->visible);
}

TEST_F(SceneTest, TimeZeroChangesAtOnceButAfterTheCallersOwnSteps) {
    go("one");
    takeLog();
    t.engine.gotoScene("two", kv::Effect::Fade, 0);
    t.console.write("caller goes on");
    t.host.scenes().settle(t.clock.nowMs());
    EXPECT_EQ(takeLog(),
              (Log{"two loaded", "two created", "one exited", "caller goes on", "two entered"}));
    EXPECT_EQ(t.host.scenes().current(), "two");
}

TEST_F(SceneTest, GoingBackToALiveSceneShowsItAsLeftWithItsTweensGoneOn) {
    go("one");
    // 900 degrees in 3000 ms is 0.3 a millisecond. After one second on screen and one away the box
    // should stand at 600; a tween paused with its scene would leave it near 300.
    t.engine.tween(scene("one").box, {.rotation = 900, .time = 3000});
    t.wait(1000);
    go("two");
    t.wait(1000);
    takeLog();
    go("one");
    // Neither "loaded" nor "created" comes again, since the view was kept.
    EXPECT_EQ(takeLog(), (Log{"two exited", "one entered"}));
    EXPECT_EQ(scene("one").creations, 1);
    EXPECT_NEAR(scene("one").box->rotation, 600, 15);
}

TEST_F(SceneTest, PurgeThenGoBuildsAnewWithTheModuleKept) {
    go("one");
    go("two");
    const auto* oldBox = scene("one").box.get();
    t.engine.purgeScene("one");
    // This repeat, and the purge of "wide", which was never gone to, find no view to remove and
    // must not upset the change that follows.
    t.engine.purgeScene("one");
    t.engine.purgeScene("wide");
    takeLog();
    go("one");
    // "one loaded" is absent: the module outlived its view, which is why its own count can reach
    // 2.
    EXPECT_EQ(takeLog(), (Log{"one created", "two exited", "one entered"}));
    EXPECT_EQ(scene("one").creations, 2);
    EXPECT_NE(scene("one").box.get(), oldBox);
}

TEST_F(SceneTest, ThePurgeOfTheSceneOnScreenIsRefused) {
    go("one");
    t.engine.purgeScene("one");
    EXPECT_TRUE(t.host.scenes().alive("one"));
    // The log was not emptied after going in, so it also shows that no "one destroyed" was
    // written.
    EXPECT_EQ(takeLog(), (Log{"one loaded", "one created", "one entered"}));
}

TEST_F(SceneTest, ThePurgeOfTheSceneAChangeLeavesWaitsForTheChangeToEnd) {
    go("one");
    go("two", kv::Effect::CrossFade, 800);
    t.wait(300);
    takeLog();
    // Asked for while "one" still fades out: it goes when the change ends,
    // so going back to it at once builds it anew.
    t.engine.purgeScene("one");
    EXPECT_TRUE(t.host.scenes().alive("one"));
    go("one", kv::Effect::CrossFade, 800);
    // The new change comes 300 ms into one of 800, so the running one is ended first: its purge is
    // carried out and "two" enters before "one" is built and "two" left.
    EXPECT_EQ(takeLog(), (Log{"one destroyed", "two entered", "one created", "two exited"}));
    EXPECT_EQ(scene("one").creations, 2);
    // Left alone, the change ends by itself and the purge follows it.
    t.wait(300);
    t.engine.purgeScene("two");
    // 300 + 600 ms takes the clock past the 800 of the change, with nothing else asked for
    // meanwhile.
    t.wait(600);
    EXPECT_FALSE(t.host.scenes().alive("two"));
    EXPECT_EQ(takeLog(), (Log{"two destroyed", "one entered"}));
}

TEST_F(SceneTest, AMissingSceneWritesOneLineAndLeavesTheScreenAsItIs) {
    go("one");
    takeLog();
    go("g9", kv::Effect::CrossFade, 800);
    EXPECT_EQ(takeLog(), (Log{"missing scene g9"}));
    EXPECT_EQ(t.host.scenes().current(), "one");
    // The 800 ms effect never starts when the scene has no definition.
    EXPECT_FALSE(t.host.scenes().transitioning());
}

TEST_F(SceneTest, DuringAChangeTheIncomingSceneTakesTheTouchesWhereItWillStand) {
    // Faded out, slid half off or not yet faded in, the incoming scene gets
    // the touch at its own point, and the scene being left gets none.
    for (const kv::Effect effect :
         {kv::Effect::Fade, kv::Effect::CrossFade, kv::Effect::SlideLeft, kv::Effect::SlideUp}) {
        go("one");
        t.wait(10);
        t.engine.gotoScene("two", effect, 800);
        // An eighth of the way through the 800 ms, when each effect still has the incoming scene
        // far from its final look or place.
        t.wait(100);
        takeLog();
        t.tap(160, 240);
        // The canvas is carried at half size: content (160, 240) is (320, 480).
        EXPECT_EQ(takeLog(), (Log{"two touched\t320\t480"})) << static_cast<int>(effect);
        // Brings the total to 900 ms, so the next effect starts with no change running.
        t.wait(800);
    }
}

TEST_F(SceneTest, LeavingASceneCancelsTheTouchItsObjectHolds) {
    go("one");
    std::vector<std::pair<kv::TouchPhase, bool>> seen;
    auto& held = *scene("one").box;
    held.x = held.y = 100;
    held.addTouchListener(kv::TouchListener::keyed(&seen, [&](const kv::TouchEvent& event) {
        seen.emplace_back(event.phase, event.sceneLeft);
        // The box takes the focus as the touch begins, so it holds the touch when its scene is
        // left.
        if (event.phase == kv::TouchPhase::Began) t.engine.setFocus(event.target);
        if (event.phase == kv::TouchPhase::Cancelled) t.engine.releaseFocus();
        return true;
    }));
    t.touch(kv::TouchPhase::Began, 100, 100);
    go("two", kv::Effect::CrossFade, 400);
    takeLog();
    t.touch(kv::TouchPhase::Ended, 160, 240);
    using P = kv::TouchPhase;
    // The box sees exactly two events. The cancel carries sceneLeft, and the later release at
    // (160, 240) does not reach it.
    EXPECT_EQ(seen, (std::vector<std::pair<P, bool>>{{P::Began, false}, {P::Cancelled, true}}));
    // The release is the incoming scene's, and nobody holds the focus.
    EXPECT_EQ(takeLog(), (Log{"two touched\t320\t480"}));
    EXPECT_FALSE(t.engine.hasFocus(&held));
}

TEST_F(SceneTest, TheTopLevelStaysAboveLaterScenes) {
    go("one");
    auto& top = t.engine.topLevel(kv::LayoutSpace::Portrait);
    // 320 x 480 centred on (160, 240) covers the whole portrait space, so a tap anywhere in it
    // meets the cover first.
    auto cover = t.engine.newRect(top, {.width = 320, .height = 480, .x = 160, .y = 240});
    bool coverTouched = false;
    cover->addTouchListener(kv::TouchListener::keyed(&coverTouched, [&](const kv::TouchEvent&) {
        coverTouched = true;
        return true;
    }));
    go("wide", kv::Effect::Fade, 400);
    t.wait(500);
    takeLog();
    t.tap(100, 100);
    EXPECT_TRUE(coverTouched);
    // The cover's listener returned true, so the background of "wide" beneath it wrote nothing.
    EXPECT_TRUE(takeLog().empty());
    const auto& stage = t.host.stage().children();
    ASSERT_EQ(stage.size(), 2u);
    // Comparing the addresses of the two name members shows that both are the same object: the top
    // level is the last child of the last group on the stage.
    EXPECT_EQ(&static_cast<const kv::Group&>(*stage.back()).children().back()->name, &top.name);
}

TEST_F(SceneTest, ALandscapeSceneGetsTouchesInItsOwnSpace) {
    go("wide");
    takeLog();
    // Landscape (400, 100) lies at content (320 - 100, 400).
    t.tap(220, 400);
    EXPECT_EQ(takeLog(), (Log{"wide touched\t400\t100"}));
    EXPECT_TRUE(t.host.landscape());
}

} // namespace
