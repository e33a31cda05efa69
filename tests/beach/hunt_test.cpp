// The run's treasure hunt: each view's treasure is found once, however often
// it is dug; a found view shows its open hole and says so; the ring round the
// spade button counts the strokes; the first view visited explains the spade;
// the map marks the beaches done and says "Coming soon" for those without
// views, and its INFO counts what has been found.
#include "game/note_bubble.hpp"
#include "tests/beach/beach_rig.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

using beach_test::Rig;
using korvella::Hunt;
using korvella::beach::BeachView;

constexpr kv::Point spadeButton{444, 284};

// Thirty-one taps in the cell: the first starts the dig, thirty strokes.
void digUp(Rig& rig, kv::Point cell, bool spadeFirst = true) {
    if (spadeFirst) rig.GameRig::tap(spadeButton);
    for (int i = 0; i < 31; ++i)
        rig.GameRig::tap(cell);
}

int suc(const Rig& rig) {
    int played = 0;
    for (const auto& p : rig.audio.played)
        if (p.path.find("suc") != std::string::npos) ++played;
    return played;
}

TEST(Hunt, EachTreasureIsFoundOnceAndBeachesAreDoneWithTheirViews) {
    Hunt hunt;
    EXPECT_EQ(hunt.onBeach(3), 5);
    EXPECT_EQ(hunt.onBeach(4), 0);
    // The view dug, whether it is a first find, and beach 3's state after.
    const struct {
        const char* view;
        bool first;
        int foundOn3;
        bool done3;
    } finds[] = {
        {"b03m", true, 1, false}, {"b03m", false, 1, false},   {"b03w", true, 2, false},
        {"b03e", true, 3, false}, {"b03n", true, 4, false},    {"b03s", true, 5, true},
        {"b03s", false, 5, true}, {"nowhere", false, 5, true},
    };
    for (const auto& f : finds) {
        EXPECT_EQ(hunt.markFound(f.view), f.first) << f.view;
        EXPECT_EQ(hunt.foundOnBeach(3), f.foundOn3) << f.view;
        EXPECT_EQ(hunt.beachDone(3), f.done3) << f.view;
    }
    EXPECT_FALSE(hunt.allFound());
    hunt.markFound("b01m");
    hunt.markFound("b02m");
    EXPECT_TRUE(hunt.allFound());
    // Beaches without views are never done.
    EXPECT_FALSE(hunt.beachDone(4));
    EXPECT_FALSE(hunt.beachDone(5));
}

TEST(BeachView, ATreasureComesUpOnceAndItsViewShowsTheOpenHole) {
    Rig rig;
    rig.go("b01m");
    const kv::Point cell{170, 235};
    EXPECT_EQ(rig.object("openHole").alpha, 0);
    digUp(rig, cell);
    EXPECT_TRUE(rig.app.run.hunt.found("b01m"));
    EXPECT_EQ(suc(rig), 1);
    EXPECT_EQ(dynamic_cast<kv::Text&>(rig.object("tip")).text(),
              "Found! Only the open hole is left here");
    rig.wait(4000);

    // Dug again: thirty strokes, the dig sounds, and nothing comes up.
    const auto dug = rig.audio.played.size();
    digUp(rig, cell);
    EXPECT_EQ(rig.audio.played.size(), dug + 30);
    EXPECT_EQ(suc(rig), 1);
    EXPECT_FALSE(rig.sd().digMode());
    EXPECT_EQ(rig.sd().treasure()->parent(), nullptr);

    // Left and come back to: the hole is still open, the tip still says so.
    rig.go("map");
    rig.go("b01m");
    EXPECT_EQ(rig.object("openHole").alpha, 0.55);
    EXPECT_EQ(dynamic_cast<kv::Text&>(rig.object("tip")).text(),
              "Found! Only the open hole is left here");
    // Another beach's treasure is still there.
    rig.go("b02m");
    EXPECT_EQ(rig.object("openHole").alpha, 0);
    digUp(rig, {270, 248});
    EXPECT_EQ(suc(rig), 2);
}

TEST(BeachView, TheRingFillsWithTheStrokesAndTheFirstViewExplainsTheSpade) {
    Rig rig;
    rig.go("b03m");
    auto& view = rig.module<BeachView>("b03m");
    EXPECT_TRUE(view.tipShown());
    EXPECT_EQ(view.ringLit(), -1);
    rig.GameRig::tap(spadeButton);
    // The spade understood, the tip goes.
    EXPECT_FALSE(view.tipShown());
    const kv::Point cell{350, 245};
    // Taps in the cell, and the dots then lit (-1: the ring is hidden).
    const struct {
        int taps;
        int lit;
    } steps[] = {{1, 0}, {1, 1}, {5, 6}, {23, 29}, {1, -1}};
    for (const auto& s : steps) {
        for (int i = 0; i < s.taps; ++i)
            rig.GameRig::tap(cell);
        EXPECT_EQ(view.ringLit(), s.lit) << s.taps;
    }
    // Only the first view visited explains it.
    rig.go("b02m");
    EXPECT_FALSE(rig.module<BeachView>("b02m").tipShown());
}

TEST(BeachMap, GoWithoutViewsSaysComingSoonAndInfoCountsTheFinds) {
    Rig rig;
    rig.app.run.hunt.markFound("b03m");
    rig.app.run.hunt.markFound("b03w");
    rig.go("map");
    rig.wait(900);
    rig.GameRig::tap(240, 90);
    rig.wait(700);
    const auto line = [&](const std::string& name) {
        return dynamic_cast<kv::Text&>(rig.object(name)).text();
    };
    // Beach 4: Go stays on the panel and says so.
    rig.GameRig::tap(252, 86);
    EXPECT_EQ(rig.object("lsoon").alpha, 0);
    rig.GameRig::tap(295, 100);
    EXPECT_EQ(rig.host.scenes().current(), "map");
    EXPECT_EQ(rig.object("lsoon").alpha, 1);
    EXPECT_EQ(line("lsoon"), "Coming soon");
    rig.GameRig::tap(295, 184);
    EXPECT_EQ(line("ltif4"), "No beach views yet");
    rig.GameRig::tap(295, 142);
    // Ipanema: INFO turns the description into the hunt's count and back.
    rig.GameRig::tap(183, 190);
    EXPECT_EQ(rig.object("rsoon").alpha, 0);
    const std::string description = line("rtif3");
    rig.console.lines.clear();
    rig.GameRig::tap(185, 184);
    EXPECT_EQ(rig.console.lines, std::vector<std::string>{"Clicked 403"});
    EXPECT_EQ(line("rtif3"), "Treasure hunt");
    EXPECT_EQ(line("rtif5"), "Treasures found: 2 of 5");
    rig.GameRig::tap(185, 184);
    EXPECT_EQ(line("rtif3"), description);
    // Nothing is done yet: no badge, no star.
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(rig.object("found" + std::to_string(n)).alpha, 0) << n;
        EXPECT_EQ(rig.object("mapstar" + std::to_string(n)).alpha, 0) << n;
    }
}

TEST(BeachMap, ABottomBarStarSaysHowItsBeachsHuntStands) {
    Rig rig;
    rig.app.run.hunt.markFound("b01m");
    rig.app.run.hunt.markFound("b03w");
    rig.go("map");
    rig.wait(900);
    rig.GameRig::tap(240, 90);
    rig.wait(700);
    const auto noteShown = [&] { return rig.object("mapstarNoteBubble").alpha > 0; };
    const struct {
        int p;
        const char* line;
        const char* note;
    } cases[] = {
        {1, "Clicked 301", "Punaluu Beach's star: every treasure found"},
        {2, "Clicked 302", "Miami Beach's star: 0 of 1 treasure found"},
        {3, "Clicked 303", "Ipanema's star: 1 of 5 treasures found"},
    };
    for (const auto& c : cases) {
        rig.console.lines.clear();
        rig.GameRig::tap(40.0 + 80 * (c.p - 1), 302);
        EXPECT_EQ(rig.console.lines, std::vector<std::string>{c.line});
        EXPECT_TRUE(noteShown()) << c.p;
        EXPECT_EQ(dynamic_cast<kv::Text&>(rig.object("mapstarNote")).text(), c.note);
    }
    rig.wait(korvella::NoteBubble::showsMs + 300);
    EXPECT_FALSE(noteShown());
    // The beaches without views: locked, silent, no note.
    for (const double x : {280.0, 360.0}) {
        rig.console.lines.clear();
        rig.GameRig::tap(x, 302);
        EXPECT_TRUE(rig.console.lines.empty()) << x;
        EXPECT_FALSE(noteShown()) << x;
    }
}

} // namespace
