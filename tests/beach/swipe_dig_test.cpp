/*
 * Plays touches on the beach views under a clock the test moves itself, and checks what the object
 * behind sd() makes of them: a hint, a scene change or a stroke of the spade. The order of calls
 * matters: inter sets the cell and its four exits first, stovecc then turns dig mode on, a tap in
 * the cell starts the dig, and later taps within reach count as strokes. The outcome is read from
 * the console lines, the top picture, the played sounds and the current scene. Table cases build a
 * new Rig each time, so no dig, hint or channel carries over.
 */
#include "tests/beach/beach_rig.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using beach_test::Rig;
using korvella::beach::Exit;

// The cell of the checklist: top-left (100, 100), side 40; (cx, cy) = (120, 120).
void cellAt100(Rig& rig, Exit w = {}, Exit e = {}, Exit n = {}, Exit s = {}) {
    rig.sd().inter(100, 100, 40, w, e, n, s);
}

// An exit that a swipe can take. The leading 1 is what opens it: the diagonal test puts 0 or 2
// there and the swipe passes that exit by.
Exit open(const char* scene) {
    return {1, scene, kv::Effect::None};
}

// Bounds are inclusive on a square, not a circle: x and y from 100 to 140 are in the cell, 60 to
// 180 in the ring one side wide around it. So 180 still gives the ring's picture and 181 does not.
TEST(SwipeDig, ATapHintsHotWarmOrColdByTheCellAndItsRing) {
    const struct {
        double x, y;
        const char* hint;
    } cases[] = {
        {140, 140, "backing.png"}, {100, 100, "backing.png"}, {60, 60, "backiny.png"},
        {180, 180, "backiny.png"}, {181, 100, "backinr.png"}, {100, 59, "backinr.png"},
    };
    for (const auto& c : cases) {
        Rig rig;
        cellAt100(rig);
        rig.tap("b01m", c.x, c.y);
        EXPECT_EQ(rig.topImage(), c.hint) << c.x << " " << c.y;
        // Centred on the end point, and gone once faded.
        const auto& hint = *rig.engine.topLevel(kv::LayoutSpace::Landscape).children().back();
        EXPECT_EQ(hint.x, c.x);
        EXPECT_EQ(hint.xScale, 0.3);
        rig.wait(500);
        EXPECT_EQ(rig.topImage(), "");
    }
}

TEST(SwipeDig, InDigModeAMissSaysShowsAndSoundsHowNearItCame) {
    // Measured from the cell's middle (120, 120): hot to 60 (one and a half
    // sides), warm to 140 (three and a half), cold beyond.
    const struct {
        // The first row lies one unit left of the cell, so it is already a miss, though only 21
        // from the middle. The diagonal rows pin straight-line distance: 42 each way is about
        // 59.4, still hot, and 98 each way about 138.6, still warm.
        double x, y;
        const char* word;
        const char* picture;
        const char* sound;
    } cases[] = {
        {99, 120, "hot", "backing.png", "gotit.wav"},
        {180, 120, "hot", "backing.png", "gotit.wav"},
        {120, 60, "hot", "backing.png", "gotit.wav"},
        {162, 162, "hot", "backing.png", "gotit.wav"},
        {181, 120, "warm", "backiny.png", "go.wav"},
        {120, 260, "warm", "backiny.png", "go.wav"},
        {22, 22, "warm", "backiny.png", "go.wav"},
        {261, 120, "cold", "backinr.png", "pass.wav"},
        {120, -21, "cold", "backinr.png", "pass.wav"},
        {440, 300, "cold", "backinr.png", "pass.wav"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        Rig rig;
        cellAt100(rig);
        rig.sd().loads();
        rig.sd().stovecc(true);
        rig.console.lines.clear();
        rig.tap("b01m", c.x, c.y);
        EXPECT_FALSE(rig.sd().digging());
        EXPECT_EQ(rig.console.lines.back(), c.word);
        EXPECT_EQ(rig.topImage(), c.picture);
        ASSERT_EQ(rig.audio.played.size(), 1u);
        EXPECT_NE(rig.audio.played[0].path.find(c.sound), std::string::npos);
        // On a channel of its own: the strokes' turn of channels goes on
        // where it was.
        EXPECT_EQ(rig.audio.played[0].channel, korvella::beach::SwipeDig::hintChannel);
        // Still 10, the first of the strokes' channels, so a miss has not used up a turn.
        EXPECT_EQ(rig.sd().channel(), 10);
        // Held a while at full size, then gone.
        rig.wait(500);
        EXPECT_EQ(rig.topImage(), c.picture);
        EXPECT_EQ(rig.engine.topLevel(kv::LayoutSpace::Landscape).children().back()->xScale, 0.8);
        // Waits out the rest of the showing time, counted from the tap and not from the check at
        // 500 ms.
        rig.wait(korvella::beach::SwipeDig::digHintShowsMs - 500);
        EXPECT_EQ(rig.topImage(), "");
    }
}

TEST(SwipeDig, HintModeStaysSilentAndADigTakesNoHints) {
    Rig rig;
    cellAt100(rig);
    rig.sd().loads();
    // Hint mode keeps its pictures by the cell and its ring, and says and
    // sounds nothing.
    rig.console.lines.clear();
    // A point where the two rules differ: 170 is within the ring, which ends at 180, so hint mode
    // shows the ring's picture, while its distance of 50 from the middle would be hot in dig mode.
    rig.tap("b01m", 170, 120);
    EXPECT_EQ(rig.topImage(), "backiny.png");
    EXPECT_TRUE(rig.audio.played.empty());
    EXPECT_EQ(std::count(rig.console.lines.begin(), rig.console.lines.end(), "warm"), 0);
    // In the cell in dig mode: the dig, and no hint.
    rig.sd().stovecc(true);
    rig.console.lines.clear();
    rig.tap("b01m", 120, 120);
    EXPECT_TRUE(rig.sd().digging());
    EXPECT_EQ(rig.console.lines.back(), "Problem here\ttrue");
    // During the dig a tap outside its reach is no stroke and no hint.
    rig.console.lines.clear();
    // The reach ends at 180 on both axes. The stroke count of 0 below also shows that the tap
    // which started the dig was not counted, and the empty sound list that it was silent.
    rig.tap("b01m", 300, 300);
    EXPECT_EQ(rig.console.lines.back(), "Wolalalalla");
    EXPECT_EQ(rig.sd().strokes(), 0);
    EXPECT_TRUE(rig.audio.played.empty());
}

// The bands scale with the side, here 30 instead of 40: 1.5 times 30 is 45 and 3.5 times 30 is
// 105. Each limit belongs to the nearer band, so 45 is hot and 46 warm, 105 warm and 106 cold.
TEST(SwipeDig, NearnessBandsGrowWithTheCell) {
    using korvella::beach::Nearness;
    using korvella::beach::nearness;
    // A cell of side 30 at (200, 252), middle (215, 267): hot to 45, warm to 105.
    EXPECT_EQ(nearness(200, 252, 30, 260, 267), Nearness::Hot);
    EXPECT_EQ(nearness(200, 252, 30, 261, 267), Nearness::Warm);
    EXPECT_EQ(nearness(200, 252, 30, 215, 162), Nearness::Warm);
    EXPECT_EQ(nearness(200, 252, 30, 215, 161), Nearness::Cold);
}

// The reach is a square of two sides each way from the corner (100, 100), so 20 to 180 inclusive.
// Measured from the middle it would be 40 to 200, and both the stroke at 20 and the miss at 181
// would come out the other way.
TEST(SwipeDig, TheDigReachLiesAroundTheCellsTopLeftCorner) {
    const struct {
        double x, y;
        bool stroke;
    } cases[] = {{20, 20, true}, {180, 180, true}, {181, 100, false}, {100, 19, false}};
    for (const auto& c : cases) {
        Rig rig;
        cellAt100(rig);
        rig.sd().stovecc(true);
        rig.tap("b01m", 110, 110);
        ASSERT_TRUE(rig.sd().digging());
        rig.console.lines.clear();
        rig.tap("b01m", c.x, c.y);
        EXPECT_EQ(rig.sd().strokes(), c.stroke ? 1 : 0) << c.x << " " << c.y;
        EXPECT_EQ(rig.console.lines.back(), c.stroke ? "+1" : "Wolalalalla");
    }
}

// The limit itself is already too long. Both touches log the same start, exit and end, but only
// the 799 ms one goes on to log a delay and change scene.
TEST(SwipeDig, OnlyATouchShorterThan800MsIsASwipe) {
    for (const double held : {799.0, 800.0}) {
        Rig rig;
        rig.go("b01m");
        cellAt100(rig, open("b02m"));
        rig.console.lines.clear();
        rig.stroke("b01m", 0, 160, 240, 160, held);
        EXPECT_EQ(rig.host.scenes().current(), held < 800 ? "b02m" : "b01m") << held;
        EXPECT_EQ(rig.console.lines,
                  (held < 800 ? std::vector<std::string>{"startx\t0", "1\tb02m", "End", "799",
                                                         "Startx 2\t0\t240", "scenecdelay = 600"}
                              : std::vector<std::string>{"startx\t0", "1\tb02m", "End", "800",
                                                         "Startx 2\t0\t240"}));
        // Neither leaves a hint.
        EXPECT_EQ(rig.topImage(), "");
    }
}

// The stroke runs right and down, which fits both the west and the north exit. West is tried first
// and wins when both are open; a closed west exit lets north have its turn. With neither open, the
// end point (240, 150) is past the ring's 180 and gets the far hint.
TEST(SwipeDig, ADiagonalSwipeTakesWestThenNorthThenFallsToATap) {
    const struct {
        bool west, north;
        const char* scene;
    } cases[] = {{true, true, "b03w"}, {false, true, "b03n"}, {false, false, "b01m"}};
    for (const auto& c : cases) {
        Rig rig;
        rig.go("b01m");
        cellAt100(rig, c.west ? open("b03w") : Exit{0, "b03w"}, {},
                  c.north ? open("b03n") : Exit{2, "b03n"});
        rig.stroke("b01m", 0, 0, 240, 150);
        EXPECT_EQ(rig.host.scenes().current(), c.scene);
        // A swipe that takes no exit hints at its end point.
        EXPECT_EQ(rig.topImage(), c.west || c.north ? "" : "backinr.png");
    }
}

TEST(SwipeDig, TheB03ViewsChangeSceneAtOnceAndTheOthersIn600Ms) {
    const struct {
        const char* view;
        double delay;
    } cases[] = {{"b03m", 0}, {"b03w", 0},   {"b03e", 0},  {"b03n", 0},
                 {"b03s", 0}, {"b01m", 600}, {"b02m", 600}};
    for (const auto& c : cases) {
        Rig rig;
        rig.go(c.view);
        cellAt100(rig, open("map"));
        rig.stroke(c.view, 0, 160, 240, 160);
        EXPECT_EQ(rig.sd().sceneChangeDelay(), c.delay) << c.view;
        EXPECT_EQ(rig.host.scenes().transitioning(), c.delay > 0) << c.view;
    }
}

// An unknown id plays nothing but still uses its turn: "nothing" takes 13, which is why 13 is
// absent from the list. After 19 the turn wraps to 10, so the eleventh id plays there and 11 is
// next.
TEST(SwipeDig, SoundsTakeChannels10To19InTurnKnownOrNot) {
    Rig rig;
    rig.sd().loads();
    const char* ids[] = {"dig", "suc1", "suc2", "nothing", "dig", "dig",
                         "dig", "dig",  "dig",  "dig",     "suc1"};
    for (const char* id : ids)
        rig.sd().playsd(id);
    std::vector<int> channels;
    for (const auto& played : rig.audio.played)
        channels.push_back(played.channel);
    EXPECT_EQ(channels, (std::vector<int>{10, 11, 12, 14, 15, 16, 17, 18, 19, 10}));
    EXPECT_EQ(rig.sd().channel(), 11);
}

TEST(SwipeDig, ThirtyStrokesBringTheTreasureUp) {
    Rig rig;
    rig.go("b03m");
    cellAt100(rig);
    rig.sd().loads();
    rig.sd().stovecc(true);
    rig.tap("b03m", 120, 120);
    ASSERT_TRUE(rig.sd().digging());
    for (int i = 0; i < 29; ++i)
        rig.tap("b03m", 120, 120);
    EXPECT_EQ(rig.sd().strokes(), 29);
    EXPECT_EQ(rig.audio.played.size(), 29u);

    // The thirtieth stroke sounds like the others and then adds the success sound, making 31 in
    // all. Thirty strokes go round the ten channels exactly three times, so the success sound
    // lands on 10 again.
    rig.tap("b03m", 120, 120);
    EXPECT_FALSE(rig.sd().digging());
    EXPECT_FALSE(rig.sd().digMode());
    EXPECT_EQ(rig.sd().strokes(), 0);
    ASSERT_EQ(rig.audio.played.size(), 31u);
    EXPECT_NE(rig.audio.played[29].path.find("digs.wav"), std::string::npos);
    EXPECT_NE(rig.audio.played[30].path.find("suc"), std::string::npos);
    EXPECT_EQ(rig.audio.played[30].channel, 10);
    EXPECT_NEAR(rig.sd().hole()->xScale, 1.0, 1e-9);
    EXPECT_EQ(rig.sd().hole()->alpha, 0.55);
    EXPECT_EQ(rig.sd().spade()->alpha, 0);
    // The find reaches b01m's bar even though b01m was never shown.
    auto* b01m = rig.host.scenes().moduleAs<korvella::beach::BeachView>("b01m");
    EXPECT_EQ(b01m->inbar.at(2)->xScale, 0.8);
    EXPECT_EQ(b01m->inbar.at(2)->yScale, 0.8);

    // At rest in the middle from 1.9 s to 3 s, then below the bottom edge.
    const auto treasure = rig.sd().treasure();
    // 2000 ms falls inside the rest in the middle; the further 1600 ms make 3600, past its end at
    // 3 s.
    rig.wait(2000);
    EXPECT_EQ(treasure->x, 240);
    EXPECT_EQ(treasure->y, 160);
    EXPECT_EQ(treasure->xScale, 1);
    rig.wait(1600);
    EXPECT_EQ(treasure->y, 460);

    // The next tap hints again.
    rig.tap("b03m", 300, 300);
    EXPECT_EQ(rig.topImage(), "backinr.png");
}

TEST(SwipeDig, ALongPressLowersAndRaisesTheSpadeWithoutAStroke) {
    Rig rig;
    cellAt100(rig);
    rig.sd().stovecc(true);
    rig.tap("b01m", 120, 120);
    const auto spade = rig.sd().spade();
    EXPECT_EQ(spade->y, 90);
    // Calls tbegin and tend directly so that the spade can be checked while the finger is down.
    // The point (50, 50) is within reach, so it is the 1000 ms hold, over the 800 ms limit, that
    // keeps this from being a stroke.
    rig.sd().tbegin(rig.module("b01m"), 50, 50, rig.clock.nowMs());
    EXPECT_EQ(spade->y, 120);
    rig.clock.advance(1000);
    rig.sd().tend(50, 50);
    EXPECT_EQ(spade->y, 90);
    EXPECT_EQ(rig.sd().strokes(), 0);
}

// Turning dig mode off only pauses the dig: the tap made meanwhile hints and adds no stroke, and
// the count goes on from 1 to 2 once the mode is back. reset drops the dig and its strokes but
// leaves the mode on.
TEST(SwipeDig, DigModeOffKeepsTheDigAndResetEndsIt) {
    Rig rig;
    cellAt100(rig);
    rig.sd().stovecc(true);
    rig.tap("b01m", 120, 120);
    rig.tap("b01m", 120, 120);
    rig.sd().stovecc(false);
    rig.tap("b01m", 120, 120);
    EXPECT_EQ(rig.topImage(), "backing.png");
    rig.sd().stovecc(true);
    rig.tap("b01m", 120, 120);
    EXPECT_EQ(rig.sd().strokes(), 2);
    rig.sd().reset();
    EXPECT_FALSE(rig.sd().digging());
    EXPECT_TRUE(rig.sd().digMode());
    EXPECT_EQ(rig.sd().strokes(), 0);
}

} // namespace
