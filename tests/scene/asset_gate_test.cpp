// Scene changes while the platform is still fetching files: the first scene
// goes on, any other waits under the progress ring until the files are here,
// then goes on as it was asked.
#include "frame/startup.hpp"
#include "tests/support/test_engine.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace {

struct GateTest : ::testing::Test {
    GateTest() {
        for (const char* name : {"one", "two", "three"})
            t.host.scenes().define(name, [] { return std::make_unique<kv::Scene>(); });
    }
    const std::string& current() { return t.host.scenes().current(); }
    kv::Group& holder(const std::string& name) { return *t.host.scenes().view(name)->parent(); }

    kv::test::TestEngine t;
};

TEST_F(GateTest, ChangeWaitsForTheFilesThenPlaysItsEffectFromThen) {
    t.host.setAssetsArriving(0);
    // The first scene's files come first.
    t.host.gotoScene("one", kv::Effect::None, 0);
    EXPECT_EQ(current(), "one");
    t.engine.gotoScene("two", kv::Effect::Fade, 400);
    t.wait(2000);
    EXPECT_EQ(current(), "one");
    EXPECT_TRUE(t.host.waitingForAssets());
    EXPECT_TRUE(t.host.scenes().transitioning());
    EXPECT_TRUE(t.host.progressRing().shown());

    t.host.assetsArrived();
    EXPECT_EQ(current(), "two");
    EXPECT_FALSE(t.host.progressRing().shown());
    // The fade starts at the release: half way through it, the old scene has
    // just faded out and the new one not yet in.
    t.wait(200);
    EXPECT_TRUE(t.host.scenes().transitioning());
    EXPECT_NEAR(holder("one").alpha, 0, 0.01);
    EXPECT_NEAR(holder("two").alpha, 0, 0.01);
    t.wait(250);
    EXPECT_FALSE(t.host.scenes().transitioning());
    EXPECT_EQ(holder("two").alpha, 1);
}

TEST_F(GateTest, LastChangeAskedForWinsAndTheFirstSceneNeverWaits) {
    t.host.setAssetsArriving(0.5);
    t.host.gotoScene("one", kv::Effect::None, 0);
    t.engine.gotoScene("two", kv::Effect::None, 0);
    t.engine.gotoScene("three", kv::Effect::None, 0);
    EXPECT_EQ(t.host.scenes().heldScene(), "three");
    // Back to the first scene: nothing is left waiting, the ring goes.
    t.host.gotoScene("one", kv::Effect::None, 0);
    EXPECT_FALSE(t.host.waitingForAssets());
    EXPECT_FALSE(t.host.progressRing().shown());
    t.host.assetsArrived();
    EXPECT_EQ(current(), "one");
    // Once arrived, changes go at once.
    t.host.gotoScene("two", kv::Effect::None, 0);
    EXPECT_EQ(current(), "two");
}

TEST_F(GateTest, RingLightsTheShareArrivedAndLiesAboveEverything) {
    t.host.setAssetsArriving(0);
    t.host.gotoScene("one", kv::Effect::None, 0);
    t.engine.gotoScene("two", kv::Effect::None, 0);
    const struct {
        double fraction;
        int lit;
    } cases[] = {{0, 0}, {0.25, 6}, {0.999, 23}, {1, 24}, {-1, 0}, {2, 24}, {std::nan(""), 0}};
    for (const auto& c : cases) {
        t.host.setAssetsArriving(c.fraction);
        EXPECT_EQ(t.host.progressRing().litBars(), c.lit) << c.fraction;
    }
    // Drawn last, outside the top level that the game's objects share.
    const auto children = t.host.stage().children();
    EXPECT_EQ(children.back().get(), t.host.progressRing().group().get());
    EXPECT_EQ(t.host.topLayer().find("progressRing"), nullptr);
}

// The whole game: "Let's Spin!!!", Classic and Start while the files still
// arrive keep the menu under the ring; a press meanwhile is nobody's, and a
// back key waits for the change; once the files are here the spin screen
// fades in as asked, and the back key then takes the game home once.
TEST(GameGate, SpinScreenWaitsUnderTheRingThenArrives) {
    kv::test::TestEngine rig(KORVELLA_ASSET_DIR);
    rig.host.setAssetsArriving(0.4);
    rig.host.start(
        [](kv::Engine& engine) -> std::shared_ptr<void> { return korvella::startGame(engine); });
    kv::SceneManager& scenes = rig.host.scenes();
    rig.wait(500);
    rig.tap(160, 300);
    rig.wait(600);
    rig.tap(50, 400);
    rig.wait(100);
    rig.tap(220, 461);
    rig.wait(1000);
    ASSERT_EQ(rig.console.lines.back(), "Start");
    EXPECT_EQ(scenes.current(), "menu");
    EXPECT_EQ(scenes.heldScene(), "g5");
    EXPECT_EQ(rig.host.progressRing().litBars(), 9);

    // The mode page's Back, pressed under the ring, does not reach the menu.
    const std::size_t before = rig.console.lines.size();
    rig.tap(100, 461);
    rig.wait(600);
    EXPECT_EQ(rig.console.lines.size(), before);
    rig.host.back();
    rig.wait(100);
    EXPECT_EQ(scenes.current(), "menu");

    rig.host.assetsArrived();
    EXPECT_EQ(scenes.current(), "g5");
    EXPECT_FALSE(rig.host.progressRing().shown());
    rig.wait(850);
    // The spin screen was entered, then the waiting back key took the game
    // to a fresh menu.
    EXPECT_TRUE(scenes.alive("g5"));
    EXPECT_EQ(scenes.current(), "menu");
    rig.wait(850);
    EXPECT_FALSE(scenes.transitioning());
}

} // namespace
