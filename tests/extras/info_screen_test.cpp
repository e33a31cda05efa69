// The info screens as players read them: every line whole on the screen, the
// vault's words spelled right; the vault lists the run's finds, each with its
// beach, or says how to find some.
#include "tests/support/game_rig.hpp"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST(InfoScreen, EveryLineLiesWholeOnTheScreen) {
    // How to play has its pages in place of the body.
    const struct {
        const char* scene;
        std::vector<const char*> lines;
    } screens[] = {{"myvalut", {"title", "body", "hint"}}, {"howtoplay", {"title", "hint"}}};
    for (const auto& [scene, lines] : screens) {
        korvella::test::GameRig rig(kv::LayoutSpace::Landscape);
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
    korvella::test::GameRig rig(kv::LayoutSpace::Landscape);
    rig.go("myvalut");
    EXPECT_EQ(dynamic_cast<kv::Text&>(rig.object("body")).text(),
              "User can see their Equipment and their Treasures here.");
}

std::string textOf(korvella::test::GameRig& rig, const std::string& name) {
    return dynamic_cast<kv::Text&>(rig.object(name)).text();
}

TEST(Vault, ListsTheFindsOfTheRunWithTheirBeachesWheneverItIsShown) {
    korvella::test::GameRig rig(kv::LayoutSpace::Landscape);
    // Finds made one after another while the vault is away, in no order of
    // the hunt's; the vault is entered again each time, never built anew.
    const struct {
        const char* found;
        std::vector<std::pair<const char*, const char*>> listed;
    } steps[] = {
        {nullptr, {}},
        {"b03w", {{"Ipanema, west", "Brazil"}}},
        {"b01m", {{"Punaluu Beach", "Hawaii"}, {"Ipanema, west", "Brazil"}}},
        // Found again: no second entry.
        {"b01m", {{"Punaluu Beach", "Hawaii"}, {"Ipanema, west", "Brazil"}}},
        {"b02m",
         {{"Punaluu Beach", "Hawaii"}, {"Miami Beach", "Florida"}, {"Ipanema, west", "Brazil"}}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.found ? step.found : "none");
        if (step.found) rig.app.run.hunt.markFound(step.found);
        rig.go("myvalut");
        const auto& finds = dynamic_cast<kv::Group&>(rig.object("finds"));
        ASSERT_EQ(finds.size(), step.listed.size());
        for (std::size_t i = 0; i < step.listed.size(); ++i) {
            const std::string n = std::to_string(i + 1);
            EXPECT_EQ(textOf(rig, "findBeach" + n), step.listed[i].first);
            EXPECT_EQ(textOf(rig, "findCountry" + n), step.listed[i].second);
        }
        EXPECT_EQ(textOf(rig, "findCount"), std::to_string(step.listed.size()) + " of 7 found");
        // How to find some, only while there are none.
        EXPECT_EQ(rig.object("emptyNote").alpha, step.listed.empty() ? 1 : 0);
        EXPECT_EQ(rig.object("moreNote").alpha, step.listed.empty() ? 0 : 1);
        // The spade is the player's from the start.
        EXPECT_EQ(rig.image("spade").source->file, "spade1.png");
        rig.go("map");
    }
}

TEST(Vault, EveryFindLiesWholeInsideItsPane) {
    korvella::test::GameRig rig(kv::LayoutSpace::Landscape);
    for (const auto& treasure : rig.app.run.hunt.treasures)
        rig.app.run.hunt.markFound(treasure.view);
    rig.go("myvalut");
    // The note on the finds still to come is gone with the last one.
    EXPECT_EQ(rig.object("moreNote").alpha, 0);
    for (int n = 1; n <= 7; ++n) {
        SCOPED_TRACE(n);
        const auto& find = rig.object("find" + std::to_string(n));
        for (const char* line : {"findBeach", "findCountry"}) {
            const auto& text = dynamic_cast<kv::Text&>(rig.object(line + std::to_string(n)));
            const kv::Box box = text.localBox();
            // The card is 150 wide round the find's point.
            EXPECT_GE(find.x + text.x + box.x0 * text.xScale, find.x - 75) << line;
            EXPECT_LE(find.x + text.x + box.x1 * text.xScale, find.x + 75) << line;
        }
        // Inside the treasures' pane, clear of the hint below it.
        EXPECT_GE(find.x - 75, 144);
        EXPECT_LE(find.x + 75, 468);
        EXPECT_LE(find.y + 17, 254);
    }
}

} // namespace
