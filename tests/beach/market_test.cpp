// The beach market and the rule it shows: the first bottle of the setup
// page's row is always open, each treasure found opens the next one, six at
// most; the market shows each bottle's price and state and the treasures the
// player has, as the run's hunt stands whenever it is shown.
#include "beach/beach_market.hpp"
#include "menu/menu_scene.hpp"
#include "tests/beach/beach_rig.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

using beach_test::Rig;
using korvella::bottlePrice;
using korvella::bottlesOpen;
using korvella::BottleState;
using korvella::bottleState;

constexpr const char* views[] = {"b01m", "b02m", "b03m", "b03w", "b03e", "b03n", "b03s"};

TEST(BottleUnlocks, OneBottleMoreForEachFindSixAtMost) {
    const struct {
        int finds;
        int open;
    } cases[] = {{-1, 1}, {0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 6}, {7, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.finds);
        EXPECT_EQ(bottlesOpen(c.finds), c.open);
        for (int bottle = 1; bottle <= 6; ++bottle) {
            const BottleState expected = bottle == 1        ? BottleState::Open
                                         : bottle <= c.open ? BottleState::Unlocked
                                                            : BottleState::Locked;
            EXPECT_EQ(bottleState(bottle, c.finds), expected) << "bottle " << bottle;
            // A bottle's price is the finds that open it.
            EXPECT_NE(bottleState(bottle, bottlePrice(bottle)), BottleState::Locked);
            if (bottle > 1) {
                EXPECT_EQ(bottleState(bottle, bottlePrice(bottle) - 1), BottleState::Locked);
            }
        }
    }
}

std::string textOf(Rig& rig, const std::string& name) {
    return dynamic_cast<kv::Text&>(rig.object(name)).text();
}

TEST(BeachMarket, ShowsEachBottlesStateAsTheHuntStandsWheneverItIsShown) {
    Rig rig;
    // Finds made while the market is away, one view after another; the
    // market is entered again each time, never built anew.
    for (int finds = 0; finds <= 7; ++finds) {
        SCOPED_TRACE(finds);
        if (finds > 0) rig.app.run.hunt.markFound(views[finds - 1]);
        rig.go("beachmarket");
        EXPECT_EQ(textOf(rig, "wallet"), "Your treasures: " + std::to_string(finds) + " of 7");
        for (int bottle = 1; bottle <= 6; ++bottle) {
            const std::string n = std::to_string(bottle);
            const char* state = bottle == 1                    ? "OPEN"
                                : bottle <= bottlesOpen(finds) ? "UNLOCKED"
                                                               : "LOCKED";
            EXPECT_EQ(textOf(rig, "state" + n), state) << "bottle " << bottle;
            EXPECT_EQ(rig.object("lock" + n).alpha, bottle <= bottlesOpen(finds) ? 0 : 1)
                << "bottle " << bottle;
            EXPECT_EQ(textOf(rig, "price" + n), bottle == 1 ? "FREE" : std::to_string(bottle - 1));
            EXPECT_EQ(rig.image("bottle" + n).source->file, "bot" + n + ".png");
        }
        rig.go("map");
    }
}

TEST(BeachMarket, OnlyItsButtonLeadsBackAndAsSoonAsItIsTouched) {
    const struct {
        kv::Point at;
        bool leaves;
    } cases[] = {
        // The button's plate, and its caption over it.
        {{150, 258}, true},
        {{240, 257}, true},
        // The bare background, a card with its state, the line under the row.
        {{20, 300}, false},
        {{240, 150}, false},
        {{88, 206}, false},
        {{240, 229}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y);
        Rig rig;
        korvella::loadThemes(rig.app.GUI);
        // The menu left on its mode page; a new one starts on its title page.
        rig.go("menu");
        rig.GameRig::module<korvella::MenuScene>("menu").wtouch(1);
        rig.wait(600);
        rig.go("beachmarket");
        rig.touch(kv::TouchPhase::Began, c.at);
        EXPECT_EQ(rig.host.scenes().current(), c.leaves ? "menu" : "beachmarket");
        rig.touch(kv::TouchPhase::Ended, c.at);
        rig.wait(900);
        EXPECT_EQ(rig.host.scenes().current(), c.leaves ? "menu" : "beachmarket");
        if (c.leaves) {
            EXPECT_EQ(rig.GameRig::module<korvella::MenuScene>("menu").mnow(), 1);
        }
    }
}

} // namespace
