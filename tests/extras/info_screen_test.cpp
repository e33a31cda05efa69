// The info screens as players read them: every line whole on the screen, the
// vault's words spelled right.
#include "tests/support/game_rig.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(InfoScreen, EveryLineLiesWholeOnTheScreen) {
    // How to play has its pages in place of the body.
    const struct {
        const char* scene;
        std::vector<const char*> lines;
    } screens[] = {{"myvalut", {"title", "body", "hint"}}, {"howtoplay", {"title", "hint"}}};
    for (const auto& [scene, lines] : screens) {
        korvella::test::GameRig rig(kv::LayoutFrame::Landscape);
        rig.go(scene);
        for (const char* name : lines) {
            const auto& text = dynamic_cast<kv::Text&>(rig.object(name));
            const kv::Box box = text.localBox();
            const double left = text.x + box.x0 * text.xScale;
            const double right = text.x + box.x1 * text.xScale;
            EXPECT_GE(left, 8) << scene << " " << name;
            EXPECT_LE(right, 480 - 8) << scene << " " << name;
            // Still one line, centred.
            EXPECT_EQ(text.x, 240) << scene << " " << name;
            EXPECT_EQ(text.xScale, text.yScale) << scene << " " << name;
        }
    }
}

TEST(InfoScreen, TheVaultSaysTheir) {
    korvella::test::GameRig rig(kv::LayoutFrame::Landscape);
    rig.go("myvalut");
    EXPECT_EQ(dynamic_cast<kv::Text&>(rig.object("body")).text(),
              "User can see their Equipment and their Treasures here.");
}

} // namespace
