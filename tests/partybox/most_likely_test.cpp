/*
 * Checks the ranking and the seat layout as plain functions, then plays the game by tapping seats.
 * A tap on a seat gives it a point and names it, and the next card comes about a second later, so
 * the tests wait 1100 ms between picks. The tally belongs to the set of seats: it outlives a visit
 * to the menu, but not a change of seats or a new game.
 */
#include "partybox/most_likely.hpp"
#include "tests/partybox/partybox_rig.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using korvella::partybox::MostLikely;
using partybox_test::Rig;

TEST(MostLikely, TheRankingPutsMostPointsFirstAndKeepsSeatOrderAmongEquals) {
    using korvella::partybox::likelyRanking;
    EXPECT_EQ(likelyRanking({0, 0, 0}), (std::vector<int>{1, 2, 3}));
    // Seats count from 1. Seats 2 and 4 share 3 points and keep their order, then comes seat 1
    // with one point and seat 3 with none.
    EXPECT_EQ(likelyRanking({1, 3, 0, 3}), (std::vector<int>{2, 4, 1, 3}));
    EXPECT_EQ(likelyRanking({}), std::vector<int>{});
}

TEST(MostLikely, EverySeatHasAButtonOnTheCanvasClearOfTheOthers) {
    for (int seats = 2; seats <= 12; ++seats) {
        for (int a = 1; a <= seats; ++a) {
            const kv::Point p = MostLikely::seatPlace(a, seats);
            EXPECT_GE(p.x - 140, 0);
            EXPECT_LE(p.x + 140, 640);
            // Above the hint along the bottom.
            EXPECT_LE(p.y + 31, 896) << seats << " " << a;
            for (int b = a + 1; b <= seats; ++b) {
                const kv::Point q = MostLikely::seatPlace(b, seats);
                // Buttons are 280 wide and 62 high, so these distances leave at least 10 between
                // columns or 8 between rows.
                EXPECT_TRUE(std::abs(p.x - q.x) >= 290 || std::abs(p.y - q.y) >= 70)
                    << seats << ": " << a << " " << b;
            }
        }
    }
}

TEST(MostLikely, TheGroupPointsAtASeatByNameAndTheTallyRanksThem) {
    Rig rig;
    rig.app.run.party.names[0] = "Anna";
    rig.app.run.party.names[1] = "Ben";
    rig.app.run.party.names[2] = "Cleo";
    rig.app.run.party.round.emplace();
    // The round decides how many seats there are; the names alone would not.
    rig.app.run.party.round->seats.resize(3);
    rig.go("g13");
    auto& game = rig.module<MostLikely>("g13");
    EXPECT_EQ(game.seats(), (std::vector<std::string>{"Anna", "Ben", "Cleo"}));
    EXPECT_EQ(rig.text("seat1Caption").text(), "Anna");
    const std::string first = game.phrase();
    EXPECT_FALSE(first.empty());

    const kv::Point cleo = MostLikely::seatPlace(3, 3);
    rig.tap(cleo);
    EXPECT_TRUE(rig.wrote("pick 3"));
    EXPECT_EQ(rig.text("outcomeText").text(), "Cleo!");
    // A second tap before the next card counts for nothing.
    rig.tap(MostLikely::seatPlace(1, 3));
    EXPECT_EQ(game.points(), (std::vector<int>{0, 0, 1}));
    rig.wait(1100);
    // The new phrase shows that the card has turned, which is what lets the next tap count.
    EXPECT_NE(game.phrase(), first);
    rig.tap(cleo);
    rig.wait(1100);
    rig.tap(MostLikely::seatPlace(2, 3));
    rig.wait(1100);
    // Two picks for Cleo and one for Ben; the tap that came too early left Anna at 0.
    EXPECT_EQ(game.points(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(rig.text("points3").text(), "2");

    rig.tap(560, 35);
    EXPECT_TRUE(game.resultsShown());
    EXPECT_EQ(rig.text("result1").text(), "1.  Cleo  \u2014  2 points");
    // A single point takes the singular, while 0 and 2 take the plural.
    EXPECT_EQ(rig.text("result2").text(), "2.  Ben  \u2014  1 point");
    EXPECT_EQ(rig.text("result3").text(), "3.  Anna  \u2014  0 points");
    // While the results show, the names beneath take no taps.
    rig.tap(cleo);
    EXPECT_EQ(game.points()[2], 2);
    rig.tap(190, 790);
    EXPECT_FALSE(game.resultsShown());

    // The tally lasts while the seats stay; other seats start a new game.
    rig.go("menu1");
    rig.go("g13");
    EXPECT_EQ(game.points(), (std::vector<int>{0, 1, 2}));
    rig.app.run.party.round.reset();
    rig.app.run.roundSetup.seats = 4;
    // Seats are looked up on entering the game, so it has to be left and opened again for the four
    // to show.
    rig.go("menu1");
    rig.go("g13");
    EXPECT_EQ(game.points(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(rig.text("seat4Caption").text(), "Player 4");
}

TEST(MostLikely, NewGameClearsTheTallyAndSkipTurnsTheCard) {
    Rig rig;
    rig.go("g13");
    auto& game = rig.module<MostLikely>("g13");
    rig.tap(MostLikely::seatPlace(2, 6));
    // The pick turns the card as well. Waiting for that first means the change of phrase below can
    // only come from the skip.
    rig.wait(1100);
    const std::string phrase = game.phrase();
    rig.tap(548, 395);
    EXPECT_TRUE(rig.wrote("skip"));
    EXPECT_NE(game.phrase(), phrase);
    rig.tap(560, 35);
    rig.tap(450, 790);
    EXPECT_TRUE(rig.wrote("new game"));
    // Six seats stand here without a round, and seat 2 had a point to lose.
    EXPECT_EQ(game.points(), std::vector<int>(6, 0));
}

} // namespace
