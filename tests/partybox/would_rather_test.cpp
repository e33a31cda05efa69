/*
 * Checks how votes on a two-sided card are counted, shown and cleared. One test gives ratherShare
 * plain numbers; the other plays the screen by touch and reads votes, texts and console lines,
 * each step building on the votes and card left by the one before.
 */
#include "partybox/would_rather.hpp"
#include "tests/partybox/partybox_rig.hpp"

#include <gtest/gtest.h>

namespace {

using korvella::partybox::WouldRather;
using partybox_test::Rig;

TEST(WouldRather, TheBarSplitsAsTheVotesDo) {
    const struct {
        int a, b;
        // The part that falls to a: 3 votes against 1 give 3 / 4. With no votes at all the bar
        // stands in the middle, where a plain division would be 0 / 0.
        double share;
    } cases[] = {{0, 0, 0.5}, {1, 0, 1}, {0, 3, 0}, {3, 1, 0.75}, {2, 2, 0.5}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(korvella::partybox::ratherShare(c.a, c.b), c.share) << c.a << " " << c.b;
}

TEST(WouldRather, EachTapOnASideIsAVoteAndTheNextCardClearsThem) {
    Rig rig;
    rig.go("g12");
    auto& game = rig.module<WouldRather>("g12");
    EXPECT_FALSE(game.card().a.empty());
    EXPECT_FALSE(game.card().b.empty());
    for (int i = 0; i < 3; ++i)
        rig.tap(320, 300);
    rig.tap(320, 640);
    EXPECT_EQ(game.votes(0), 3);
    EXPECT_EQ(game.votes(1), 1);
    EXPECT_TRUE(rig.wrote("vote A 3"));
    EXPECT_TRUE(rig.wrote("vote B 1"));
    EXPECT_EQ(rig.text("percentA").text(), "75%");
    EXPECT_EQ(rig.text("percentB").text(), "25%");
    EXPECT_EQ(rig.text("sideAVotes").text(), "3 votes");
    EXPECT_EQ(rig.text("sideBVotes").text(), "1 vote");
    EXPECT_GT(rig.played("snd_button.mp3"), 0);
    // A press that slides off its side is no vote.
    rig.touch(kv::TouchPhase::Began, 320, 300);
    rig.touch(kv::TouchPhase::Ended, 320, 470);
    EXPECT_EQ(game.votes(0), 3);

    // A copy, since the tap below changes the game's card.
    const korvella::Choices before = game.card();
    rig.tap(560, 35);
    EXPECT_EQ(game.votes(0), 0);
    EXPECT_EQ(game.votes(1), 0);
    EXPECT_EQ(rig.text("percentA").text(), "");
    EXPECT_NE(game.card().a + game.card().b, before.a + before.b);
    // A swipe across turns the card too.
    rig.touch(kv::TouchPhase::Began, 500, 300);
    rig.touch(kv::TouchPhase::Ended, 200, 320);
    // One from the tap and one from the swipe.
    EXPECT_EQ(std::count(rig.console.lines.begin(), rig.console.lines.end(), "next"), 2);
}

} // namespace
