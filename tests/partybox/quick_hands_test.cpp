#include "partybox/quick_hands.hpp"
#include "tests/partybox/partybox_rig.hpp"

#include <gtest/gtest.h>

namespace {

using korvella::partybox::QuickHands;
using partybox_test::Rig;

constexpr kv::Point nearPad{320, 685};
constexpr kv::Point farPad{320, 285};

TEST(QuickHands, TheFirstTapAfterGreenWinsAndATapBeforeItLoses) {
    Rig rig;
    rig.app.run.party.names[0] = "Anna";
    rig.app.run.party.names[1] = "Ben";
    rig.app.run.party.round.emplace();
    rig.app.run.party.round->seats.resize(4);
    rig.go("g20");
    auto& game = rig.module<QuickHands>("g20");
    EXPECT_EQ(game.name(1), "Anna");
    EXPECT_EQ(game.name(2), "Ben");
    EXPECT_EQ(rig.text("name2").text(), "Ben");
    // The far half is turned to face the far end.
    EXPECT_EQ(rig.object("half2").rotation, 180);

    rig.tap(nearPad);
    ASSERT_EQ(game.stage(), QuickHands::Stage::Waiting);
    const double wait = game.waitMs();
    EXPECT_GE(wait, 1500);
    EXPECT_LE(wait, 5000);
    rig.extraFrameAt(wait - 1);
    EXPECT_EQ(game.stage(), QuickHands::Stage::Waiting);
    rig.extraFrameAt(wait);
    ASSERT_EQ(game.stage(), QuickHands::Stage::Green);
    rig.waitUntil(wait + 250);
    rig.tap(farPad);
    EXPECT_EQ(game.stage(), QuickHands::Stage::Over);
    EXPECT_TRUE(rig.wrote("first 2 250"));
    EXPECT_EQ(game.score(2), 1);
    EXPECT_EQ(rig.text("say2").text(), "YOU WIN!");
    EXPECT_EQ(rig.text("say1").text(), "TOO SLOW");
    // The loser's late tap does not start the next round at once.
    rig.tap(nearPad);
    EXPECT_EQ(game.stage(), QuickHands::Stage::Over);
    EXPECT_EQ(game.score(1), 0);

    rig.wait(1000);
    rig.tap(nearPad);
    ASSERT_EQ(game.stage(), QuickHands::Stage::Waiting);
    rig.wait(500);
    rig.tap(farPad);
    EXPECT_TRUE(rig.wrote("too soon 2"));
    EXPECT_EQ(game.score(1), 1);
    EXPECT_EQ(rig.text("say2").text(), "TOO SOON");
    EXPECT_EQ(rig.text("detail1").text(), "Ben was too soon!  \u00b7  tap for another");
    // The green that was due never comes.
    rig.wait(6000);
    EXPECT_EQ(game.stage(), QuickHands::Stage::Over);
}

TEST(QuickHands, TheWaitIsDrawnAcrossItsRangeAndLeavingEndsTheRound) {
    double shortest = 1e9, longest = 0;
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        Rig rig(seed);
        rig.go("g20");
        auto& game = rig.module<QuickHands>("g20");
        rig.tap(nearPad);
        shortest = std::min(shortest, game.waitMs());
        longest = std::max(longest, game.waitMs());
        rig.tap(80, 35);
        rig.wait(6000);
        EXPECT_FALSE(rig.wrote("green"));
    }
    EXPECT_LT(shortest, 2200);
    EXPECT_GT(longest, 4300);
}

} // namespace
