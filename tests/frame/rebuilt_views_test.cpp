// A screen purged and gone to again builds its view anew, whole and once,
// while what its module keeps for the run carries over to the new view.
#include "beach/beach_map.hpp"
#include "game/spin.hpp"
#include "game/top_bar.hpp"
#include "tests/support/game_rig.hpp"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using korvella::test::GameRig;

// Every object of the view as "kind name", sorted: the same for two builds
// of one screen, whatever its dice dealt where.
std::vector<std::string> contents(const kv::Group& group) {
    std::vector<std::string> lines;
    for (const kv::ObjectRef& child : group.children()) {
        lines.push_back(child->kindName() + " " + child->name);
        if (const auto* inner = dynamic_cast<const kv::Group*>(child.get())) {
            const std::vector<std::string> below = contents(*inner);
            lines.insert(lines.end(), below.begin(), below.end());
        }
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

std::array<std::size_t, 3> topLevelSizes(kv::Engine& engine) {
    return {engine.topLevel(kv::LayoutSpace::Portrait).size(),
            engine.topLevel(kv::LayoutSpace::Landscape).size(),
            engine.topLevel(kv::LayoutSpace::Canvas).size()};
}

// Leaves the scene, purges it, lets frames run without its view, and goes
// back to it.
void rebuild(GameRig& rig, const std::string& scene) {
    rig.go(scene == "g4" ? "g6" : "g4");
    rig.wait(200);
    rig.engine.purgeScene(scene);
    rig.wait(200);
    rig.go(scene);
    rig.wait(1500);
}

TEST(RebuiltViews, EveryScreenBuildsItsViewAnewWholeAndOnce) {
    const char* const scenes[] = {"menu1", "g1",   "g2",   "g3",      "g4",         "g5",
                                  "g6",    "g7",   "g8",   "myvalut", "howtoplay",  "scene1",
                                  "map",   "b01m", "b03m", "b03n",    "beachmarket"};
    for (const char* scene : scenes) {
        SCOPED_TRACE(scene);
        GameRig rig(kv::LayoutSpace::Landscape);
        rig.go(scene);
        rig.wait(1500);
        const kv::Group* first = rig.host.scenes().currentView();
        ASSERT_NE(first, nullptr);
        const std::vector<std::string> built = contents(*first);
        const auto topLevel = topLevelSizes(rig.engine);

        rebuild(rig, scene);
        const kv::Group* again = rig.host.scenes().currentView();
        ASSERT_NE(again, nullptr);
        EXPECT_NE(again, first);
        EXPECT_EQ(contents(*again), built);
        EXPECT_EQ(topLevelSizes(rig.engine), topLevel);
    }
}

TEST(RebuiltViews, AMapBuiltAnewKeepsTheFirstGo) {
    GameRig rig(kv::LayoutSpace::Landscape);
    rig.go("map");
    rig.wait(900);
    // The banner, then Go on beach 4, which has no views and stays.
    rig.tap(240, 90);
    rig.wait(700);
    rig.tap(252, 86);
    rig.tap(295, 100);
    ASSERT_FALSE(rig.module<korvella::beach::BeachMap>("map").firsttime());

    rebuild(rig, "map");
    // No banner slides in, and the markers take touches at once.
    EXPECT_EQ(rig.object("hlab1").y, -160);
    EXPECT_EQ(rig.object("lGroup").alpha, 0);
    rig.tap(252, 86);
    EXPECT_EQ(rig.object("lGroup").alpha, 1);
}

TEST(RebuiltViews, ASpinScreenBuiltAnewAimsByThePressRecordOfTheRun) {
    GameRig rig(kv::LayoutSpace::Canvas);
    rig.go("g5");
    rig.tapHeld(100, 600, 1200);
    rebuild(rig, "g5");
    EXPECT_EQ(rig.image("faceb").rotation, 0);

    // Begun on bar button 8 and released over the background: the release
    // aims by the latest press on the background, made before the rebuild.
    rig.console.lines.clear();
    rig.touch(kv::TouchPhase::Began, 320, 35);
    rig.touch(kv::TouchPhase::Ended, 320, 700);
    ASSERT_EQ(rig.console.lines.size(), 2u);
    EXPECT_EQ(rig.console.lines[1], "100\t600");
    rig.wait(6100);
    // At rest pointing down-left of the centre, by the same press.
    EXPECT_EQ(rig.image("faceb").rotation,
              korvella::aimedTarget(0, 100 - korvella::ax, 600 - korvella::ay).value());
}

} // namespace
