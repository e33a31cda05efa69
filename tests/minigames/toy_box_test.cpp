/*
 * Tests the toy box from its plain functions up to whole games played by dragging. The first tests
 * check the drop zone, the looks and the deal without a scene; the rest go to g3 and send touches,
 * then read each toy's place, its layer, the console and the number in the box. A toy's layer
 * tells its state: backGroup or aniGroup as dealt, hudGroup once picked up, msgGroup once dropped
 * in the box. Box adds the drag that most scene tests are made of, and it begins on the toy's
 * present centre, so drags of one toy can follow each other.
 */
#include "minigames/toy_box.hpp"
#include "tests/minigames/keypad_box_rig.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

using keypad_box_test::Rig;
using korvella::ToyBox;

// The zone runs from 160 to 320 across and from 140 to 306 down, both ends included. Each point
// outside misses by a single coordinate, so a failure names the edge that moved.
TEST(ToyBox, DropZoneIncludesItsEdges) {
    const struct {
        double x, y;
        bool inside;
    } cases[] = {
        {160, 140, true},
        {320, 260, true},
        {160, 260, true},
        {320, 140, true},
        {240, 200, true},
        {159, 200, false},
        {321, 200, false},
        {240, 139, false},
        // The box's front panel, down to its bottom edge.
        {240, 261, true},
        {160, 306, true},
        {320, 290, true},
        {240, 307, false},
        {159, 290, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(korvella::inDropZone(c.x, c.y), c.inside) << c.x << " " << c.y;
}

// The number sets the scales and the spot sets the column. Of the toys here, 1 and 3 get 0.5, 4
// and 7 the uneven 0.35 by 0.4, and 8 and 9 get 0.7. The number can shift the height too: toy 4
// stands at 305 on spot 5, where other toys stand at 290.
TEST(ToyBox, ToysAreScaledAndPlacedByTheirNumber) {
    const struct {
        int number, spot;
        korvella::ToyLook look;
    } cases[] = {
        {1, 1, {40, 200, 0.5, 0.5}},   {3, 2, {120, 200, 0.5, 0.5}}, {4, 5, {240, 305, 0.35, 0.4}},
        {7, 9, {440, 285, 0.35, 0.4}}, {8, 3, {40, 270, 0.7, 0.7}},  {9, 6, {360, 200, 0.7, 0.7}},
    };
    for (const auto& c : cases) {
        // Number first, then spot: both are ints, so the wrong order would still compile.
        const korvella::ToyLook look = korvella::toyLook({c.number, c.spot});
        EXPECT_EQ(look.x, c.look.x) << c.number;
        EXPECT_EQ(look.y, c.look.y) << c.number;
        EXPECT_EQ(look.xScale, c.look.xScale) << c.number;
        EXPECT_EQ(look.yScale, c.look.yScale) << c.number;
    }
}

TEST(ToyBox, DealsSixDifferentToysOnSixDifferentSpots) {
    for (std::uint32_t seed = 1; seed <= 50; ++seed) {
        kv::Random random(seed);
        const auto deals = korvella::dealToys(random);
        ASSERT_EQ(deals.size(), 6u);
        std::set<int> numbers, spots;
        for (const auto& d : deals) {
            EXPECT_TRUE(d.number >= 1 && d.number <= 9 && d.spot >= 1 && d.spot <= 9);
            numbers.insert(d.number);
            spots.insert(d.spot);
        }
        // A set drops duplicates, so six entries mean that no number or spot was dealt twice.
        EXPECT_EQ(numbers.size(), 6u) << seed;
        EXPECT_EQ(spots.size(), 6u) << seed;
    }
}

TEST(ToyBox, TheToyOnSpotFiveStandsInFrontOfTheBoxFront) {
    int seen = 0;
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        Rig rig(seed);
        rig.go("g3");
        const auto& front = rig.object("box2f");
        for (int i = 1; i <= 6; ++i) {
            const std::string name = "toy" + std::to_string(i);
            const auto& toy = rig.object(name);
            // Spot 5 is known by its place, at either of the two heights a toy can have there.
            const bool onFive = toy.x == 240 && (toy.y == 290 || toy.y == 305);
            EXPECT_EQ(rig.layerOf(name), onFive ? "aniGroup" : "backGroup") << seed;
            if (!onFive) continue;
            ++seen;
            const auto& layer = rig.object("aniGroup");
            const auto& all = static_cast<const kv::Group&>(layer).children();
            const auto at = [&](const kv::DisplayObject& o) {
                return std::find_if(all.begin(), all.end(),
                                    [&](const auto& c) { return c.get() == &o; });
            };
            // Later children are drawn in front. If box2f were not in this layer its search would
            // give the end, and no toy could come after that.
            EXPECT_GT(at(toy), at(front)) << seed;
        }
    }
    // Not every deal uses spot 5, so this makes sure that at least one seed put the check above to
    // work.
    EXPECT_GT(seen, 0);
}

// Touches go by coordinates, not by name: if another listening toy lies over the named one's
// centre, that one is picked up instead. Tests therefore choose which toy to drag with the pile in
// mind.
struct Box : Rig {
    using Rig::Rig;
    // A touch that begins on the toy's centre, moves to the point and ends there.
    void drag(const std::string& name, double x, double y) {
        const auto& toy = object(name);
        touch(kv::TouchPhase::Began, toy.x, toy.y);
        touch(kv::TouchPhase::Moved, x, y);
        touch(kv::TouchPhase::Ended, x, y);
    }
    // The result is dereferenced at once, so go to g3 before calling this.
    ToyBox& scene() { return *host.scenes().moduleAs<ToyBox>("g3"); }
};

// The line the game writes when a toy is let go: x, a tab, y, as in "250\t230". Both go through
// the engine's own number formatting, so whole numbers show no decimals.
auto numberText(double x, double y) {
    return kv::numberText(x) + "\t" + kv::numberText(y);
}

// Eight drops for six toys: 2 and 3 miss first, by one unit, and are then dragged again from where
// they were left. A miss leaves the count alone, so the stack has no gaps.
TEST(ToyBox, DroppedToysStackInTheBoxAndTheSixthWins) {
    const struct {
        int toy;
        double x, y;
        bool in;
    } drops[] = {
        {1, 160, 140, true}, {2, 159, 200, false}, {2, 320, 260, true}, {3, 240, 307, false},
        {3, 160, 260, true}, {4, 320, 140, true},  {5, 200, 290, true}, {6, 250, 230, true},
    };
    Box rig;
    rig.go("g3");
    int count = 0;
    for (const auto& d : drops) {
        const std::string name = "toy" + std::to_string(d.toy);
        rig.console.lines.clear();
        rig.drag(name, d.x, d.y);
        std::vector<std::string> lines{numberText(d.x, d.y)};
        const auto& toy = rig.object(name);
        if (d.in) {
            ++count;
            if (count == 6) lines.push_back("Win");
            // The zone's 160 units are squeezed to about 45: a drop at 160 lands at 265 - 160 /
            // 3.55, about 219.9, and one at 320 lands at 265. Heights go up by 10 a toy, from 240
            // for the first to 190 for the sixth.
            EXPECT_DOUBLE_EQ(toy.x, 265 - (320 - d.x) / 3.55) << name;
            EXPECT_EQ(toy.y, 250 - 10 * count) << name;
            EXPECT_EQ(rig.layerOf(name), "msgGroup");
            // The pile hangs under g3's own group, so it belongs to the scene's view.
            EXPECT_EQ(rig.object("msgGroup").parent()->name, "g3");
        } else {
            EXPECT_EQ(toy.x, d.x);
            EXPECT_EQ(toy.y, d.y);
            EXPECT_EQ(rig.layerOf(name), "hudGroup");
        }
        // A toy in the box stops listening, while one that missed can be picked up again.
        EXPECT_EQ(toy.hasTouchListener(), !d.in) << name;
        EXPECT_EQ(rig.console.lines, lines) << name;
    }
    EXPECT_EQ(rig.scene().inBox(), 6);
}

TEST(ToyBox, WinIsAllSixToysInTheBoxAtOnceOncePerVisit) {
    // A toy dragged into the box, or out to a place of its own above the
    // floor. A toy dropped in takes no touches until the next visit; the
    // one taken out is the top one of those that do.
    const struct {
        bool comeBack;
        int toy;
        bool in;
        int inBox;
        bool win;
    } steps[] = {
        {false, 1, true, 1, false},
        {false, 2, true, 2, false},
        {false, 3, true, 3, false},
        {false, 4, true, 4, false},
        // Back again: two taken out, one put back, then the two never moved.
        {true, 4, false, 3, false},
        {false, 3, false, 2, false},
        {false, 4, true, 3, false},
        {false, 5, true, 4, false},
        {false, 6, true, 5, false},
        // All six in the box at once.
        {false, 3, true, 6, true},
        // Toy 2, in the box since the first visit, out and in again: no
        // second Win in one visit.
        {false, 2, false, 5, false},
        {false, 2, true, 6, false},
        // A new visit may win again, once.
        {true, 2, false, 5, false},
        {false, 2, true, 6, true},
    };
    Box rig;
    rig.go("g3");
    for (const auto& s : steps) {
        // Leaving and coming back starts a new visit. The toys and the count stay as they were,
        // but the toys in the box listen again and another Win becomes possible.
        if (s.comeBack) {
            rig.go("g2");
            rig.go("g3");
        }
        const std::string name = "toy" + std::to_string(s.toy);
        rig.console.lines.clear();
        // Toys taken out go to y 60, above the zone, 70 apart by number: toy 2 to x 120, toy 3 to
        // 190, toy 4 to 260. Those put in all aim at 240, 200.
        const double x = s.in ? 240 : 70 * s.toy - 20, y = s.in ? 200 : 60;
        rig.drag(name, x, y);
        std::vector<std::string> lines{numberText(x, y)};
        if (s.win) lines.push_back("Win");
        EXPECT_EQ(rig.console.lines, lines) << name << " leaving " << s.inBox;
        EXPECT_EQ(rig.scene().inBox(), s.inBox) << name;
        // Stacked by the toys in the box.
        if (s.in) {
            // The height follows the count at the moment of the drop, not the toy's earlier place:
            // toy 4 first lands fourth, at 210, and later comes back as the third, at 220.
            EXPECT_EQ(rig.object(name).y, 250 - 10 * s.inBox) << name;
        }
    }
}

// Half of the drawn height is 35, so the centre may go no higher than 41 + 35 = 76. The rows at 75
// and 76 hold that limit to the unit, and x 100 keeps the toy clear of the box.
TEST(ToyBox, AToyLetGoUnderTheOverlayComesToRestInSightBelowIt) {
    // Every toy is drawn 70 high: its top edge rests on the overlay's 41.
    const struct {
        double y, restsAt;
    } cases[] = {{0, 76}, {30, 76}, {75, 76}, {76, 76}, {120, 120}};
    for (const auto& c : cases) {
        Box rig;
        rig.go("g3");
        rig.drag("toy1", 100, c.y);
        // The console gets the point where the finger let go, not the place where the toy comes to
        // rest.
        EXPECT_EQ(rig.console.lines.back(), numberText(100, c.y)) << c.y;
        EXPECT_EQ(rig.object("toy1").x, 100) << c.y;
        EXPECT_EQ(rig.object("toy1").y, c.restsAt) << c.y;
    }
}

// The centre is kept within 0 to 480 across and 76 to 320 down. The top limit is the overlay's,
// not 0, so a release at 2000, -2000 rests at 480, 76. With the centre on the edge, part of the
// toy stays within reach of a finger.
TEST(ToyBox, AToyLetGoPastTheContentAreaRestsOnItsEdgeAndCanBePickedUpAgain) {
    // A drag into the letterbox or out of the window ends 40 (or far more)
    // beyond an edge; the console still says where the finger let go.
    const struct {
        double x, y, restsX, restsY;
    } cases[] = {
        {520, 200, 480, 200}, {-40, 200, 0, 200},     {100, 360, 100, 320},
        {-40, 360, 0, 320},   {2000, -2000, 480, 76}, {480, 320, 480, 320},
    };
    for (const auto& c : cases) {
        Box rig;
        rig.go("g3");
        rig.drag("toy1", c.x, c.y);
        EXPECT_EQ(rig.console.lines.back(), numberText(c.x, c.y)) << c.x << " " << c.y;
        EXPECT_EQ(rig.object("toy1").x, c.restsX) << c.x << " " << c.y;
        EXPECT_EQ(rig.object("toy1").y, c.restsY) << c.x << " " << c.y;
        // The drag starts on the resting place, so it works just when the toy can still be touched
        // there.
        rig.drag("toy1", 240, 200);
        EXPECT_EQ(rig.scene().inBox(), 1) << c.x << " " << c.y;
    }
}

TEST(ToyBox, ATouchThatOnlyEndsOnAToyLeavesItWhereItIs) {
    Box rig;
    rig.go("g3");
    const auto& toy = rig.object("toy2");
    const double x = toy.x, y = toy.y;
    // Begins away from the toys, so toy 2 sees the end of a touch whose beginning it did not get.
    rig.touch(kv::TouchPhase::Began, 240, 20);
    rig.touch(kv::TouchPhase::Ended, x, y);
    EXPECT_FALSE(rig.engine.hasFocus(&toy));
    EXPECT_EQ(rig.layerOf("toy2"), x == 240 ? "aniGroup" : "backGroup");
    // The next tap elsewhere is not the toy's.
    rig.console.lines.clear();
    // Had the toy taken the focus, this tap would reach it, move it to 100, 100 and write a line.
    rig.tap(100, 100);
    EXPECT_EQ(toy.x, x);
    EXPECT_EQ(toy.y, y);
    EXPECT_TRUE(rig.console.lines.empty());
}

TEST(ToyBox, ATouchBegunOnAToyCentresItAndOneSlidingOnLeavesIt) {
    Box rig;
    rig.go("g3");
    const auto& toy = rig.object("toy1");
    const double x = toy.x, y = toy.y;
    // Off centre by 4 and -3, to show that the toy jumps to the finger at the first contact,
    // before any move, and changes layer at the same time.
    rig.touch(kv::TouchPhase::Began, x + 4, y - 3);
    EXPECT_EQ(toy.x, x + 4);
    EXPECT_EQ(toy.y, y - 3);
    EXPECT_EQ(rig.layerOf("toy1"), "hudGroup");
    rig.touch(kv::TouchPhase::Ended, x + 4, y - 3);

    // From the bare wall onto the toy and on: the toy stays where it is.
    const auto& other = rig.object("toy2");
    const double ox = other.x, oy = other.y;
    const std::string layer = rig.layerOf("toy2");
    rig.touch(kv::TouchPhase::Began, 240, 20);
    // Crosses the toy with the finger already down. A move without a beginning on the toy must not
    // pick it up.
    rig.touch(kv::TouchPhase::Moved, ox + 2, oy + 2);
    rig.touch(kv::TouchPhase::Moved, 470, 10);
    EXPECT_EQ(other.x, ox);
    EXPECT_EQ(other.y, oy);
    EXPECT_EQ(rig.layerOf("toy2"), layer);
    EXPECT_FALSE(rig.engine.hasFocus(&other));
    rig.touch(kv::TouchPhase::Cancelled, 470, 10);
}

TEST(ToyBox, ADragCutShortByLeavingLetsGoAndTheToyCanBePickedUpAgain) {
    Box rig;
    rig.go("g3");
    const auto& toy = rig.object("toy1");
    rig.touch(kv::TouchPhase::Began, toy.x, toy.y);
    // Over the box, but the drag never ends there: nothing drops.
    rig.touch(kv::TouchPhase::Moved, 240, 200);
    rig.console.lines.clear();
    // The scene changes with the finger still down. Leaving has to give up the focus, or the
    // dragged toy would go on taking the touches meant for the next scene.
    rig.go("g2");
    EXPECT_FALSE(rig.engine.hasFocus(&toy));
    EXPECT_TRUE(rig.console.lines.empty());
    // The real g2 answers this tap with its own line, which shows that touches reach the new
    // scene.
    rig.tap(290, 250);
    EXPECT_EQ(rig.console.lines, std::vector<std::string>{"ck"});

    rig.go("g3");
    // The toy lies over the box where the drag left it, yet it does not count: a toy is in the box
    // once it is let go there, not by its position.
    EXPECT_EQ(rig.scene().inBox(), 0);
    EXPECT_EQ(toy.x, 240);
    EXPECT_EQ(toy.y, 200);
    rig.console.lines.clear();
    rig.drag("toy1", 250, 230);
    EXPECT_EQ(rig.console.lines, std::vector<std::string>{"250\t230"});
    EXPECT_EQ(rig.scene().inBox(), 1);
    EXPECT_EQ(rig.layerOf("toy1"), "msgGroup");
}

} // namespace

namespace {

// The plain deal from the same seed is the yardstick: numbers keep their order, the set of spots
// stays the same, and a toy may change its spot just for another in the same column.
TEST(ToyBox, ToysAreDealtApartBySwappingSpotsInAColumnOnly) {
    int swapped = 0;
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        kv::Random plain(seed), apart(seed);
        const auto dealt = korvella::dealToys(plain);
        const auto deals = korvella::dealToysApart(apart);
        EXPECT_FALSE(korvella::toysOverlap(deals)) << seed;
        // The dice are read as for the plain deal: the same draws follow.
        EXPECT_EQ(plain.range(1, 1000000), apart.range(1, 1000000)) << seed;
        ASSERT_EQ(deals.size(), dealt.size());
        std::set<int> spots, dealtSpots;
        for (std::size_t i = 0; i < deals.size(); ++i) {
            EXPECT_EQ(deals[i].number, dealt[i].number) << seed;
            spots.insert(deals[i].spot);
            dealtSpots.insert(dealt[i].spot);
            const auto column = [](const korvella::ToyDeal& d) {
                // Toy number 1 stands in for all, so that x depends on the spot alone.
                return korvella::toyLook({1, d.spot}).x;
            };
            EXPECT_EQ(column(deals[i]), column(dealt[i])) << seed;
            if (deals[i].spot != dealt[i].spot) ++swapped;
        }
        EXPECT_EQ(spots, dealtSpots) << seed;
    }
    // Without a swap in any of the 400 deals, the checks above would pass without testing the
    // separation.
    EXPECT_GT(swapped, 0);
    // A small toy above one that stands on its spot: their pictures meet.
    EXPECT_TRUE(korvella::toysOverlap({{5, 1}, {1, 3}}));
    EXPECT_FALSE(korvella::toysOverlap({{1, 1}, {5, 3}}));
    // Spots 1 and 3 are 70 apart, at 200 and 270, which is just a toy's drawn height: the pictures
    // meet at 235, and touching edges do not count as an overlap.
    EXPECT_FALSE(korvella::toysOverlap({{1, 1}, {2, 3}}));
}

TEST(ToyBox, TheWinIsCheeredAndPlayAgainLaysTheToysOutAsDealt) {
    Box rig;
    rig.go("g3");
    // Places and layers are noted before the first drag, as the deal to which both rounds must
    // return.
    std::vector<kv::Point> dealtAt;
    std::vector<std::string> dealtIn;
    for (int i = 1; i <= 6; ++i) {
        const std::string name = "toy" + std::to_string(i);
        dealtAt.push_back({rig.object(name).x, rig.object(name).y});
        dealtIn.push_back(rig.layerOf(name));
    }
    // The second round shows that playing again allows another win within the same visit, and that
    // the win is counted again.
    for (int round = 1; round <= 2; ++round) {
        EXPECT_FALSE(rig.scene().offersPlayAgain()) << round;
        for (int i = 1; i <= 6; ++i) {
            // Asked before each drop, so the offer may not come up while a toy is still missing
            // from the box.
            EXPECT_FALSE(rig.scene().offersPlayAgain()) << i;
            rig.drag("toy" + std::to_string(i), 240, 200);
        }
        EXPECT_EQ(rig.console.lines.back(), "Win");
        EXPECT_EQ(rig.app.run.wins.of("g3"), round);
        EXPECT_EQ(rig.object("cheer").alpha, 1);
        ASSERT_TRUE(rig.scene().offersPlayAgain());

        const kv::DisplayObject& again = rig.object("againButton");
        // The tap aims at the position of the group around the button, which is where the button
        // is on the screen.
        rig.tap(again.parent()->x, again.parent()->y);
        rig.wait(500);
        EXPECT_FALSE(rig.scene().offersPlayAgain());
        EXPECT_EQ(rig.object("cheer").alpha, 0);
        EXPECT_EQ(rig.scene().inBox(), 0);
        for (int i = 1; i <= 6; ++i) {
            const std::string name = "toy" + std::to_string(i);
            const auto& toy = rig.object(name);
            EXPECT_NEAR(toy.x, dealtAt[i - 1].x, 1e-9) << name;
            EXPECT_NEAR(toy.y, dealtAt[i - 1].y, 1e-9) << name;
            // The layer has to come back with the place: a toy dealt to spot 5 must stand in front
            // of the box front again.
            EXPECT_EQ(rig.layerOf(name), dealtIn[i - 1]) << name;
            // Dropping the toys in took their listeners away; without them back, the next round
            // could not drag anything.
            EXPECT_TRUE(toy.hasTouchListener()) << name;
        }
        rig.console.lines.clear();
    }
}

} // namespace
