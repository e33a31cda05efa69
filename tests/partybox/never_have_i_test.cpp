/*
 * Swipes through the cards to check which set is dealt, what counts as a swipe, and when the pile
 * is shuffled. Opening the game already shows the first card, so counts start at 1 and a full pass
 * takes one swipe fewer than the deck has cards.
 */
#include "partybox/never_have_i.hpp"
#include "tests/partybox/partybox_rig.hpp"

#include <gtest/gtest.h>
#include <set>

namespace {

using korvella::partybox::NeverHaveI;
using partybox_test::Rig;

void swipe(Rig& rig, double fromX, double toX) {
    // The finger drifts 10 down on its way, so a swipe need not be perfectly level to count.
    rig.touch(kv::TouchPhase::Began, fromX, 500);
    rig.touch(kv::TouchPhase::Moved, (fromX + toX) / 2, 505);
    rig.touch(kv::TouchPhase::Ended, toX, 510);
}

TEST(NeverHaveI, TheAdultsPackChoosesTheAdultsSet) {
    for (int pack = 1; pack <= 5; ++pack) {
        Rig rig;
        rig.app.run.roundSetup.pack = pack;
        rig.go("g11");
        auto& game = rig.module<NeverHaveI>("g11");
        EXPECT_EQ(game.adult(), pack == 5) << pack;
        EXPECT_EQ(rig.text("badge").text(), pack == 5 ? "Adults" : "All ages");
        EXPECT_FALSE(game.statement().empty());
        EXPECT_GT(game.deckSize(), 0u);
    }
}

TEST(NeverHaveI, ASwipeEitherWayBringsTheNextCardAndAShortOneDoesNot) {
    Rig rig;
    rig.go("g11");
    auto& game = rig.module<NeverHaveI>("g11");
    EXPECT_EQ(game.cardsShown(), 1);
    swipe(rig, 450, 150);
    EXPECT_EQ(game.cardsShown(), 2);
    EXPECT_TRUE(rig.wrote("swipe left"));
    swipe(rig, 150, 450);
    EXPECT_EQ(game.cardsShown(), 3);
    EXPECT_TRUE(rig.wrote("swipe right"));
    // Too short, or more up than across: the card springs back.
    swipe(rig, 300, 360);
    rig.touch(kv::TouchPhase::Began, 320, 300);
    rig.touch(kv::TouchPhase::Ended, 420, 700);
    EXPECT_EQ(game.cardsShown(), 3);
    // The card takes a moment to glide back to the middle, x 320.
    rig.wait(300);
    EXPECT_EQ(rig.object("card").x, 320);
}

TEST(NeverHaveI, EveryCardOnceBeforeThePileIsShuffledAgain) {
    Rig rig;
    rig.go("g11");
    auto& game = rig.module<NeverHaveI>("g11");
    std::set<std::string> seen{game.statement()};
    const std::size_t size = game.deckSize();
    // Starts at 1 for the card already on show. A repeat within the pass would leave the set
    // smaller than the deck.
    for (std::size_t i = 1; i < size; ++i) {
        swipe(rig, 450, 150);
        seen.insert(game.statement());
    }
    EXPECT_EQ(seen.size(), size);
    EXPECT_FALSE(rig.wrote("shuffled"));
    // One swipe past the last card reshuffles, and the count starts over.
    swipe(rig, 450, 150);
    EXPECT_TRUE(rig.wrote("shuffled"));
    EXPECT_EQ(rig.text("cardCount").text(), "1 / " + std::to_string(size));
}

} // namespace
