/*
 * Checks how seats are dealt into teams, first through the split function with fixed seeds and
 * then through the screen. The screen takes its players from the round if there is one and fixes
 * their number; without a round the number can be changed by taps. The team count is chosen before
 * the split, and it cannot exceed the number of players.
 */
#include "partybox/teams.hpp"
#include "tests/partybox/partybox_rig.hpp"

#include <gtest/gtest.h>
#include <set>

namespace {

using korvella::partybox::splitTeams;
using korvella::partybox::Teams;
using partybox_test::Rig;

TEST(Teams, ASplitDealsEverySeatOnceIntoTeamsAsEvenAsCanBe) {
    kv::Random random(7);
    for (int seats = 2; seats <= 12; ++seats) {
        for (int teams = 2; teams <= 4; ++teams) {
            const auto split = splitTeams(seats, teams, random);
            // More teams than seats are cut down to one per seat: 2 seats asked into 4 teams make
            // 2.
            ASSERT_EQ(static_cast<int>(split.size()), std::min(teams, seats));
            std::set<int> seen;
            // Starts above the largest possible team, 12, so the first team sets it.
            std::size_t least = 99, most = 0;
            for (const auto& team : split) {
                least = std::min(least, team.size());
                most = std::max(most, team.size());
                seen.insert(team.begin(), team.end());
            }
            // 7 seats in 3 teams come out as 3, 2 and 2, a difference of 1.
            EXPECT_LE(most - least, 1u) << seats << " " << teams;
            EXPECT_EQ(static_cast<int>(seen.size()), seats);
            EXPECT_EQ(*seen.begin(), 1);
            // As many different seats as asked for, the lowest 1 and the highest the count, leave
            // no number out.
            EXPECT_EQ(*seen.rbegin(), seats);
        }
    }
}

TEST(Teams, EverySeatLandsInEveryTeamAlikeAndTheBiggerTeamVaries) {
    // Seven seats in three teams over many splits: chi-square over the 21
    // seat-and-team cells at the 0.1% point for 12 degrees of freedom (the
    // team sizes fix the rest), and the team of three is each team in turn.
    kv::Random random(99);
    const int splits = 6000;
    std::array<std::array<int, 3>, 7> hits{};
    std::array<int, 3> bigger{};
    for (int i = 0; i < splits; ++i) {
        const auto split = splitTeams(7, 3, random);
        for (int t = 0; t < 3; ++t) {
            for (const int seat : split[static_cast<std::size_t>(t)])
                ++hits[static_cast<std::size_t>(seat - 1)][static_cast<std::size_t>(t)];
            // Seven seats in three teams leave one team of three in each split, so these counts
            // add up to the number of splits.
            if (split[static_cast<std::size_t>(t)].size() == 3)
                ++bigger[static_cast<std::size_t>(t)];
        }
    }
    double chi = 0;
    // An even share is 2000 a cell. If the first team were always the bigger one, each seat would
    // land there 3 times in 7, about 2571, and the sum would shoot up.
    const double expected = splits / 3.0;
    for (const auto& seat : hits)
        for (const int h : seat)
            chi += (h - expected) * (h - expected) / expected;
    EXPECT_LT(chi, 32.91);
    // An even share is again 2000 of the 6000, and 1500 leaves room for chance.
    for (const int b : bigger)
        EXPECT_GT(b, splits / 4);
}

TEST(Teams, TheRoundsNamesAreSplitAndTooManyTeamsCannotBeChosen) {
    Rig rig;
    rig.app.run.party.names = {"Anna", "Ben", "Cleo"};
    rig.app.run.party.round.emplace();
    rig.app.run.party.round->seats.resize(3);
    rig.go("g15");
    auto& game = rig.module<Teams>("g15");
    EXPECT_EQ(rig.text("players").text(), "3 players, by name");
    // With a round set up its seats are fixed, so the button for fewer players is hidden.
    EXPECT_FALSE(rig.object("fewer").visible);
    // Four teams of three players: not to be had.
    rig.tap(520, 125);
    EXPECT_EQ(game.teamCount(), 2);
    rig.tap(320, 125);
    EXPECT_EQ(game.teamCount(), 3);
    rig.tap(320, 850);
    ASSERT_EQ(game.split().size(), 3u);
    for (const auto& team : game.split())
        EXPECT_EQ(team.size(), 1u);
    EXPECT_EQ(rig.text("splitCaption").text(), "AGAIN");
    EXPECT_TRUE(rig.wrote("teams 3"));
    // Members appear gradually, so the wait lets the first one reach full opacity. Which name it
    // holds is up to the draw.
    rig.wait(1500);
    const std::string first = rig.text("member1_1").text();
    EXPECT_TRUE(first == "Anna" || first == "Ben" || first == "Cleo") << first;
    EXPECT_EQ(rig.object("member1_1").alpha, 1);
}

TEST(Teams, ACountOfPlayersMayChangeWhereNoRoundWasSetUp) {
    Rig rig;
    rig.app.run.roundSetup.seats = 3;
    rig.go("g15");
    auto& game = rig.module<Teams>("g15");
    EXPECT_EQ(game.seats().size(), 3u);
    rig.tap(190, 205);
    EXPECT_EQ(game.seats().size(), 2u);
    // Two is the fewest, so this second tap changes nothing.
    rig.tap(190, 205);
    EXPECT_EQ(game.seats().size(), 2u);
    // 14 taps up from 2 would make 16, and the count stops at 12.
    for (int i = 0; i < 14; ++i)
        rig.tap(450, 205);
    EXPECT_EQ(game.seats().size(), 12u);
    EXPECT_EQ(game.seats().back(), "Player 12");
    // The same tap that three players could not use now works, as there are enough for four teams.
    rig.tap(520, 125);
    rig.tap(320, 850);
    EXPECT_EQ(game.split().size(), 4u);
}

} // namespace
