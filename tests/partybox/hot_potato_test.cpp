/*
 * Checks the gap between ticks as a plain function, then the bomb's way from Ready through Ticking
 * to Burst and back. One tap spot serves both as START and, after a burst, as AGAIN. The fuse is
 * drawn at the start, so the tests read its length only after that tap and place their frames or
 * waits by it. The tests that leave the game check that it comes back ready and whole.
 */
#include "partybox/hot_potato.hpp"
#include "tests/partybox/partybox_rig.hpp"

#include <gtest/gtest.h>

namespace {

using korvella::partybox::HotPotato;
using partybox_test::Rig;

TEST(HotPotato, TheTicksComeFasterAsTheFuseBurnsDown) {
    const double fuse = 20000;
    EXPECT_DOUBLE_EQ(korvella::partybox::potatoTickGap(0, fuse), 1000);
    EXPECT_DOUBLE_EQ(korvella::partybox::potatoTickGap(fuse, fuse), 120);
    // Higher than any gap, so the first comparison passes and the later ones demand a strict fall.
    double before = 1e9;
    for (double burnt = 0; burnt <= fuse; burnt += 500) {
        const double gap = korvella::partybox::potatoTickGap(burnt, fuse);
        EXPECT_LT(gap, before) << burnt;
        before = gap;
    }
}

TEST(HotPotato, TheHiddenFuseBurstsBetweenTenAndFortySecondsIntoADareOfThePack) {
    double shortest = 1e9, longest = 0;
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        Rig rig(seed);
        rig.app.run.roundSetup.pack = 3;
        rig.go("g9");
        auto& game = rig.module<HotPotato>("g9");
        rig.tap(320, 830);
        ASSERT_EQ(game.stage(), HotPotato::Stage::Ticking);
        // Nothing has waited since the game opened, so the fuse's length is also the clock time of
        // the burst. A frame 1 ms earlier must still find it ticking.
        const double fuse = game.fuseMs();
        shortest = std::min(shortest, fuse);
        longest = std::max(longest, fuse);
        EXPECT_GE(fuse, 10000);
        EXPECT_LE(fuse, 40000);
        EXPECT_TRUE(rig.wrote("fuse " + std::to_string(static_cast<int>(fuse))));
        rig.extraFrameAt(fuse - 1);
        EXPECT_EQ(game.stage(), HotPotato::Stage::Ticking) << seed;
        rig.extraFrameAt(fuse);
        EXPECT_EQ(game.stage(), HotPotato::Stage::Burst) << seed;
        EXPECT_TRUE(rig.wrote("boom"));
        EXPECT_FALSE(game.dare().empty());
        // The dare has to reach the screen with its placeholder already filled in.
        EXPECT_EQ(game.dare().find("{player}"), std::string::npos);
        EXPECT_EQ(rig.text("badge").text(), "Party");
    }
    // The draw spreads over the range.
    EXPECT_LT(shortest, 17000);
    // Both limits lie 7 seconds inside the range of 10 to 40. The seeds are fixed, so the same
    // fuses are drawn on each run.
    EXPECT_GT(longest, 33000);
}

TEST(HotPotato, EachTickSoundsAndTheBurstBangs) {
    Rig rig;
    rig.go("g9");
    auto& game = rig.module<HotPotato>("g9");
    rig.forgetSounds();
    rig.tap(320, 830);
    rig.wait(1000);
    EXPECT_EQ(rig.played("tick.wav"), 1);
    // A whole fuse more after the first second, so the burst is well past. Sounds are counted from
    // forgetSounds, so the next count includes the first tick.
    rig.wait(game.fuseMs());
    // Some twenty ticks or more over a fuse of at least ten seconds.
    EXPECT_GE(rig.played("tick.wav"), 20);
    EXPECT_EQ(rig.played("boom.wav"), 1);
    // AGAIN sets the bomb up for a new fuse.
    rig.tap(320, 830);
    EXPECT_EQ(game.stage(), HotPotato::Stage::Ready);
}

TEST(HotPotato, ABombLeftTickingNeverBurstsOverAnotherScreen) {
    Rig rig;
    rig.go("g9");
    auto& game = rig.module<HotPotato>("g9");
    rig.tap(320, 830);
    rig.wait(2000);
    rig.console.lines.clear();
    rig.tap(80, 35);
    // Longer than the longest fuse of 40 seconds: a bomb still burning would have burst by now and
    // added its lines.
    rig.wait(60000);
    EXPECT_EQ(rig.console.lines, std::vector<std::string>{"7"});
    EXPECT_EQ(rig.host.scenes().current(), "menu");
    EXPECT_EQ(game.stage(), HotPotato::Stage::Ready);
    // Back on the game, it waits for START again.
    rig.go("g9");
    EXPECT_EQ(rig.object("bomb").alpha, 1);
    rig.wait(60000);
    EXPECT_FALSE(rig.wrote("boom"));
}

TEST(HotPotato, TheGroupsOwnDaresJoinThePacks) {
    // Enough bursts to deal the whole deck, the group's one among it.
    Rig rig;
    rig.app.run.party.ownPrompts.push_back({1, korvella::Kind::Dare, "Juggle three socks."});
    rig.go("g9");
    auto& game = rig.module<HotPotato>("g9");
    bool dealt = false;
    for (int i = 0; i < 400 && !dealt; ++i) {
        rig.tap(320, 830);
        // The 50 ms beyond the fuse leave room for the frame that bursts it, as the dare is read
        // straight after.
        rig.wait(game.fuseMs() + 50);
        dealt = game.dare() == "Juggle three socks.";
        rig.tap(320, 830);
    }
    EXPECT_TRUE(dealt);
}

TEST(HotPotato, LeftAsItBurstsTheBombIsWholeOnTheWayBack) {
    Rig rig;
    rig.go("g9");
    auto& game = rig.module<HotPotato>("g9");
    rig.tap(320, 830);
    // Stops on the very frame of the burst, so the game is left before the bomb's change of look
    // has run its course.
    rig.extraFrameAt(game.fuseMs());
    ASSERT_EQ(game.stage(), HotPotato::Stage::Burst);
    rig.go("menu1");
    rig.wait(1000);
    rig.go("g9");
    rig.wait(100);
    EXPECT_EQ(rig.object("bomb").alpha, 1);
    EXPECT_EQ(rig.object("bomb").xScale, 1);
}

} // namespace
