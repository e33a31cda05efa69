#include "minigames/level_grid.hpp"
#include "tests/minigames/minigame_rig.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using korvella::LevelGrid;
using minigame_test::Rig;

// Five to a column: x is 60 + 120 * ((n - 1) / 5) and y is 90 + 50 * ((n - 1) % 5), so level 9 is
// column 1, row 3, at 180, 240. Levels 1 and 5, 16 and 20 are the ends of the outer columns, and 6
// is the step into the second.
TEST(LevelGrid, ButtonsAreNumberedDownTheColumns) {
    const struct {
        int n;
        double x, y;
    } cases[] = {{1, 60, 90},   {5, 60, 290},  {6, 180, 90},
                 {9, 180, 240}, {16, 420, 90}, {20, 420, 290}};
    for (const auto& c : cases) {
        const kv::Point at = korvella::levelButtonPlace(c.n);
        EXPECT_EQ(at.x, c.x) << c.n;
        EXPECT_EQ(at.y, c.y) << c.n;
    }
}

TEST(LevelGrid, OneOverlayForTheRunHoweverOftenTheGridIsUsed) {
    Rig rig;
    rig.go("menu1");
    auto& grid = rig.module<LevelGrid>("menu1");
    // The strip is there on the first visit: the grid's way home. The bar,
    // the six buttons and the group of the strip's stars.
    ASSERT_EQ(grid.overlay().size(), 8u);
    ASSERT_EQ(grid.strip().size(), 6u);
    // Holding the shared pointers keeps the first buttons alive, so a rebuilt strip could not
    // reuse their addresses and pass the comparison below.
    const std::vector<std::shared_ptr<kv::Image>> first = grid.strip();

    // Playable and locked levels alike, many times over.
    for (int use = 0; use < 40; ++use) {
        rig.go("menu1");
        rig.tap(korvella::levelButtonPlace(use % 2 ? 2 : 11));
        rig.wait(900);
    }
    EXPECT_EQ(rig.g2->entries, 20);
    EXPECT_EQ(grid.overlay().size(), 8u);
    // Compares pointers, not contents: a strip rebuilt with equal buttons would fail.
    EXPECT_EQ(grid.strip(), first);
    for (int p = 1; p <= 6; ++p) {
        const auto& button = *grid.strip()[static_cast<std::size_t>(p - 1)];
        EXPECT_EQ(*button.id, 300 + p);
        EXPECT_EQ(button.x, korvella::stripButtonPlace(p).x);
        EXPECT_EQ(button.y, 18);
        // Buttons 1 to 5 are the stars; the sixth leads to the menu and has its own picture.
        EXPECT_EQ(button.source->file, p < 6 ? "labse.png" : "labme.png");
        EXPECT_TRUE(button.hasTouchListener());
    }

    rig.go("menu1");
    rig.tap(korvella::levelButtonPlace(2));
    rig.wait(900);
    // Left: its level buttons no longer listen, the overlay's strip does.
    const kv::Group* inp =
        dynamic_cast<const kv::Group*>(rig.host.scenes().view("menu1")->find("inpGroup"));
    ASSERT_NE(inp, nullptr);
    for (const auto& button : inp->children())
        EXPECT_FALSE(button->hasTouchListener()) << button->name;
    rig.console.lines.clear();
    rig.tap(korvella::stripButtonPlace(3));
    EXPECT_EQ(rig.console.lines, std::vector<std::string>{"3"});
}

// The whole game with the real g2, touched in the landscape frame.
struct Game : korvella::test::GameRig {
    // Going to menu1 first gives the test a grid module to point at. The console is emptied so
    // that what the visit wrote does not count in the test.
    Game() : GameRig(kv::LayoutSpace::Landscape) {
        go("menu1");
        grid = &module<LevelGrid>("menu1");
        console.lines.clear();
    }
    // True when all six buttons listen. False means that at least one does not, not that the whole
    // strip is deaf.
    bool stripListens() const {
        for (const auto& button : grid->strip())
            if (!button->hasTouchListener()) return false;
        return true;
    }
    LevelGrid* grid = nullptr;
};

TEST(Overlay, ShowsOverTheGridAndTheLandscapeGamesOnly) {
    const struct {
        const char* scene;
        bool shown;
    } cases[] = {
        {"g1", true},         {"g2", true},      {"g3", true},           {"menu1", true},
        {"menu", false},      {"g4", false},     {"g5", false},          {"g6", false},
        {"g7", false},        {"g8", false},     {"map", false},         {"myvalut", false},
        {"howtoplay", false}, {"scene1", false}, {"beachmarket", false}, {"b01m", false},
    };
    for (const auto& c : cases) {
        // A new game for each row, so the overlay's state cannot carry over from the scene before.
        Game game;
        game.go(c.scene);
        const kv::Group& overlay = game.grid->overlay();
        EXPECT_EQ(overlay.alpha, c.shown ? 1 : 0) << c.scene;
        EXPECT_EQ(overlay.visible, c.shown) << c.scene;
        EXPECT_EQ(game.stripListens(), c.shown) << c.scene;
        if (!c.shown) continue;
        game.console.lines.clear();
        game.tap(korvella::stripButtonPlace(1));
        EXPECT_EQ(game.console.lines, std::vector<std::string>{"1"}) << c.scene;
    }
}

// When both scenes show the overlay it stays at full opacity and keeps its touches. When just one
// does, the overlay fades with that scene, in or out, and the strip is deaf from the start of the
// change to its end.
TEST(Overlay, FadesWithTheSceneItBelongsToAndTakesTouchesOnlyWhenFullyShown) {
    const struct {
        const char* from;
        const char* to;
        // The overlay's opacity follows this scene's view; none: it stays shown.
        const char* follows;
    } cases[] = {
        {"menu1", "g1", nullptr}, {"g1", "g2", nullptr},      {"g3", "menu1", nullptr},
        {"g1", "menu", "g1"},     {"menu", "menu1", "menu1"}, {"g5", "g3", "g3"},
    };
    for (const auto& c : cases) {
        Game game;
        game.go(c.from);
        game.engine.gotoScene(c.to, kv::Effect::CrossFade, 800);
        game.host.scenes().settle(game.clock.nowMs());
        const kv::Group& overlay = game.grid->overlay();
        // Time 0 is sampled too: the strip has to stop listening as the change begins, not at the
        // first frame after it.
        for (const double at : {0.0, 100.0, 400.0, 700.0}) {
            game.waitUntil(at);
            const std::string where =
                std::string(c.from) + " to " + c.to + " at " + std::to_string(static_cast<int>(at));
            if (!c.follows) {
                EXPECT_EQ(overlay.alpha, 1) << where;
                EXPECT_TRUE(game.stripListens()) << where;
                continue;
            }
            const kv::Group* view = game.host.scenes().view(c.follows);
            ASSERT_NE(view, nullptr) << where;
            // Measured against the group that holds the scene's view, so the test does not fix the
            // curve of the fade, just that the two agree.
            EXPECT_DOUBLE_EQ(overlay.alpha, view->parent()->alpha) << where;
            EXPECT_FALSE(game.stripListens()) << where;
        }
        // From 700 this reaches 900, past the end of the 800 ms fade, where the overlay is fully
        // there or fully gone.
        game.wait(200);
        EXPECT_EQ(overlay.alpha, korvella::showsOverlay(c.to) ? 1 : 0) << c.to;
        EXPECT_EQ(game.stripListens(), korvella::showsOverlay(c.to)) << c.to;
    }
}

TEST(Overlay, MenuLeadsFromTheGridAndEachGameToAFreshMenu) {
    for (const char* scene : {"menu1", "g1", "g2", "g3"}) {
        Game game;
        // Visiting the menu first leaves an old view to compare with; without it the check for a
        // fresh one would prove nothing.
        game.go("menu");
        // Held, so that a menu built anew cannot take its place in memory.
        const auto oldMenu = game.host.scenes().view("menu")->shared_from_this();
        game.go(scene);
        game.console.lines.clear();
        game.tap(korvella::stripButtonPlace(korvella::stripMenuButton));
        EXPECT_EQ(game.console.lines, std::vector<std::string>{"6"}) << scene;
        game.wait(900);
        EXPECT_EQ(game.host.scenes().current(), "menu") << scene;
        EXPECT_NE(game.host.scenes().view("menu"), oldMenu.get()) << scene;
        EXPECT_FALSE(game.grid->overlay().visible) << scene;
    }
}

TEST(LevelGrid, OpenLevelsShowTheirGameAndLockedOnesSaySoon) {
    const char* names[] = {"Memory", "Sums",   "Toys",  "Face",  "Bottle", "Dares",  "Truths",
                           "Quick",  "Potato", "Wheel", "Never", "Rather", "Likely", "Guess",
                           "Teams",  "Dice",   "Coin",  "Timer", "First",  "Reflex"};
    Rig rig;
    rig.go("menu1");
    for (int n = 1; n <= korvella::levelCount; ++n) {
        // The scene table decides what is open, so a level that gains a scene needs no change here
        // beyond its name in the list above.
        const std::string number = std::to_string(n);
        // Open exactly where the game has a scene for the level.
        const bool open = rig.host.scenes().defined("g" + number);
        EXPECT_EQ(korvella::levelOpen(rig.engine, n), open) << n;
        // A floor under the comparison above: if scenes went missing, grid and table would still
        // agree. Levels 19 and 20 may be either.
        if (n <= 18) {
            EXPECT_TRUE(open) << n;
        }
        EXPECT_EQ(rig.find("levelname" + number) != nullptr, open) << n;
        EXPECT_EQ(rig.find("levelpic" + number) != nullptr, open) << n;
        EXPECT_EQ(rig.find("levelsoon" + number) != nullptr, !open) << n;
        if (open) {
            EXPECT_EQ(dynamic_cast<kv::Text&>(rig.object("levelname" + number)).text(),
                      names[n - 1]);
            // Whole between its picture and the button's arrow.
            const auto& name = dynamic_cast<kv::Text&>(rig.object("levelname" + number));
            // Width times xScale is the width as drawn. The small allowance is for a name shrunk
            // to exactly 44, which rounding may leave a hair over.
            EXPECT_LE(name.width() * name.xScale, 44 + 1e-9) << n;
        }
        EXPECT_EQ(rig.image("level" + number).tint == kv::Colour{}, open) << n;
    }
}

TEST(Overlay, AStarFillsForEachMiniGameWonUpToFive) {
    Rig rig;
    rig.go("menu1");
    auto& grid = rig.module<LevelGrid>("menu1");
    // Counts the filled stars and checks that they have no gap: with star 2 empty and star 3
    // filled, the count would be 2 where p is 3.
    const auto starsShown = [&] {
        int shown = 0;
        for (int p = 1; p <= 5; ++p) {
            const kv::DisplayObject* star = grid.overlay().find("uistar" + std::to_string(p));
            EXPECT_NE(star, nullptr);
            // Filled from the left.
            if (star && star->alpha > 0) {
                EXPECT_EQ(++shown, p);
            }
        }
        return shown;
    };
    EXPECT_EQ(starsShown(), 0);
    // Games repeat here on purpose: a second win at g2 fills another star, so stars count wins,
    // not different games. The sixth and seventh find no star left.
    const char* games[] = {"g1", "g2", "g2", "g3", "g1", "g3", "g2"};
    for (int won = 1; won <= 7; ++won) {
        rig.app.run.wins.add(games[won - 1]);
        // Frames are 1000/30 ms apart, so 40 ms holds at least one in which the overlay can see
        // the new win.
        rig.wait(40);
        EXPECT_EQ(grid.starsFilled(), std::min(won, 5)) << won;
        EXPECT_EQ(starsShown(), std::min(won, 5)) << won;
    }
}

TEST(Overlay, ATouchOnAStarWritesItsNumberAndSaysWhatItStandsFor) {
    Rig rig;
    rig.go("menu1");
    auto& grid = rig.module<LevelGrid>("menu1");
    // Stars go by the order of the wins: g2 first makes star 1 Sums, and g1 after it makes star 2
    // Memory.
    rig.app.run.wins.add("g2");
    rig.app.run.wins.add("g1");
    rig.wait(40);
    const struct {
        int p;
        const char* note;
    } cases[] = {
        {1, "Star 1: won at Sums"},
        {2, "Star 2: won at Memory"},
        {3, "Star 3: win Memory, Sums or Toys to fill it"},
        {5, "Star 5: win Memory, Sums or Toys to fill it"},
    };
    for (const auto& c : cases) {
        rig.console.lines.clear();
        rig.tap(korvella::stripButtonPlace(c.p));
        EXPECT_EQ(rig.console.lines, std::vector<std::string>{std::to_string(c.p)});
        EXPECT_TRUE(grid.starBubble().shown()) << c.p;
        EXPECT_EQ(grid.starBubble().text(), c.note);
        rig.wait(300);
    }
    // It goes by itself, and a star touched again brings it back.
    rig.wait(korvella::NoteBubble::showsMs + 300);
    EXPECT_FALSE(grid.starBubble().shown());
    // Star 4 is not in the table above, so its note cannot be text left in the bubble by star 5.
    rig.tap(korvella::stripButtonPlace(4));
    EXPECT_TRUE(grid.starBubble().shown());
    EXPECT_EQ(grid.starBubble().text(), "Star 4: win Memory, Sums or Toys to fill it");
}

} // namespace
