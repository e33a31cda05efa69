// The setup page's bottle row: six different bottles, the first chosen when
// the page is made, a touch that begins on one choosing it and moving the
// marker there, and nothing else on the page or the menu moved by it. The
// bottles the run's treasures have not unlocked wear a lock and refuse the
// touch, however often the menu is built.
#include "menu/menu_scene.hpp"
#include "tests/support/game_rig.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

using korvella::test::GameRig;

// The row's bottles on the screen once the setup page shows: hudGroup stands
// at -640, the bottles at 686 ... 916 in it.
constexpr double bottleScreenX(int bottle) {
    return 46.0 * bottle;
}
constexpr double bottleScreenY = 332;

constexpr const char* views[] = {"b01m", "b02m", "b03m", "b03w", "b03e", "b03n", "b03s"};

struct SetupRig {
    // The run's first `finds` treasures found, then the menu.
    explicit SetupRig(int finds) {
        korvella::loadThemes(rig.app.GUI);
        findTreasures(finds);
        rig.go("menu");
        rig.wait(500);
    }
    void findTreasures(int finds) {
        for (int i = 0; i < finds; ++i)
            rig.app.run.hunt.markFound(views[i]);
    }

    // "Let's Spin!!!", then Start with Advised Mode selected, as made.
    void showSetupPage() {
        rig.tap(160, 300);
        rig.wait(600);
        rig.tap(220, 461);
        rig.wait(600);
        ASSERT_EQ(menu().mnow(), 3);
    }
    korvella::MenuScene& menu() { return rig.module<korvella::MenuScene>("menu"); }
    std::string bottleFile(int bottle) {
        return rig.image("boti" + std::to_string(bottle)).source->file;
    }

    GameRig rig{kv::LayoutSpace::Portrait};
};

// Every treasure found, so that every bottle is open to a touch.
struct BottleRow : SetupRig, testing::Test {
    BottleRow() : SetupRig(7) {}
};

TEST_F(BottleRow, SixDifferentBottlesTheFirstChosenWhenMade) {
    std::set<std::string> files;
    for (int bottle = 1; bottle <= 6; ++bottle) {
        EXPECT_EQ(bottleFile(bottle), "bot" + std::to_string(bottle) + ".png");
        files.insert(bottleFile(bottle));
    }
    EXPECT_EQ(files.size(), 6u);
    EXPECT_EQ(menu().selectedBottle(), 1);
    EXPECT_EQ(rig.object("botsel").x, rig.object("boti1").x);
}

TEST_F(BottleRow, ATouchOnABottleChoosesItAndMovesTheMarker) {
    showSetupPage();
    // In turn, so each case starts from the one before it.
    const struct {
        double x, y;
        int chosen;
    } cases[] = {
        {bottleScreenX(4), bottleScreenY, 4},
        // The gap between two bottles belongs to neither.
        {(bottleScreenX(4) + bottleScreenX(5)) / 2, bottleScreenY, 4},
        {bottleScreenX(6), bottleScreenY - 40, 6},
        {bottleScreenX(1) - 10, bottleScreenY + 40, 1},
        {bottleScreenX(2), bottleScreenY, 2},
        // Touching the chosen one again keeps it.
        {bottleScreenX(2), bottleScreenY, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        rig.tap(c.x, c.y);
        EXPECT_EQ(menu().selectedBottle(), c.chosen);
        EXPECT_EQ(rig.object("botsel").x, rig.object("boti" + std::to_string(c.chosen)).x);
    }
}

TEST_F(BottleRow, OnlyTheBeginningOfATouchChooses) {
    showSetupPage();
    // Down on the third, slid to the fifth and lifted there: the third.
    rig.touch(kv::TouchPhase::Began, bottleScreenX(3), bottleScreenY);
    rig.touch(kv::TouchPhase::Moved, bottleScreenX(5), bottleScreenY);
    rig.touch(kv::TouchPhase::Ended, bottleScreenX(5), bottleScreenY);
    EXPECT_EQ(menu().selectedBottle(), 3);
    // Down beside the row, lifted on the sixth: still the third.
    rig.touch(kv::TouchPhase::Began, 300, 420);
    rig.touch(kv::TouchPhase::Ended, bottleScreenX(6), bottleScreenY);
    EXPECT_EQ(menu().selectedBottle(), 3);
}

TEST_F(BottleRow, ChoosingABottleLeavesTheRestOfThePageAndTheMenuAlone) {
    showSetupPage();
    rig.console.lines.clear();
    rig.tap(bottleScreenX(5), bottleScreenY);
    EXPECT_TRUE(rig.console.lines.empty());
    EXPECT_EQ(rig.app.GUI.get("BAR1").marker, 1);
    EXPECT_EQ(rig.app.GUI.get("playerSlider").value, 6);
    EXPECT_TRUE(rig.app.GUI.get("topic1").selected);
    EXPECT_EQ(menu().mnow(), 3);
    EXPECT_EQ(rig.object("hudGroup").x, -640);
    // Back and Start still act from the page.
    rig.tap(100, 461);
    rig.wait(600);
    EXPECT_EQ(menu().mnow(), 2);
    EXPECT_EQ(menu().selectedBottle(), 5);
}

TEST_F(BottleRow, HiddenPagesTakeNoTouchesForTheRow) {
    // On the mode page the row lies beyond the screen's right edge; touching
    // where it stands on the setup page chooses nothing, there or after.
    rig.tap(160, 300);
    rig.wait(600);
    ASSERT_EQ(menu().mnow(), 2);
    for (int bottle = 2; bottle <= 6; ++bottle)
        rig.tap(bottleScreenX(bottle), bottleScreenY + 40);
    EXPECT_EQ(menu().selectedBottle(), 1);
    rig.wait(100);
    showSetupPage();
    EXPECT_EQ(menu().selectedBottle(), 1);
    EXPECT_EQ(rig.object("botsel").x, rig.object("boti1").x);
}

TEST_F(BottleRow, AMenuBuiltAnewStartsFromTheFirstBottle) {
    showSetupPage();
    rig.tap(bottleScreenX(4), bottleScreenY);
    ASSERT_EQ(menu().selectedBottle(), 4);
    rig.go("g5");
    rig.engine.purgeScene("menu");
    rig.go("menu");
    rig.wait(100);
    EXPECT_EQ(menu().selectedBottle(), 1);
    EXPECT_EQ(rig.object("botsel").x, rig.object("boti1").x);
}

TEST(BottleLocks, EachFindUnlocksOneMoreBottleAndALockedOneRefusesTheTouch) {
    for (int finds = 0; finds <= 6; ++finds) {
        SCOPED_TRACE(testing::Message() << finds << " found");
        SetupRig setup(finds);
        GameRig& rig = setup.rig;
        setup.showSetupPage();
        rig.console.lines.clear();
        const int open = std::min(finds + 1, 6);
        EXPECT_EQ(rig.object("lockHint").alpha, open < 6 ? 1 : 0);
        // From the right: a locked bottle keeps the choice before it.
        int chosen = 1;
        for (int bottle = 6; bottle >= 1; --bottle) {
            SCOPED_TRACE(testing::Message() << "bottle " << bottle);
            const bool locked = bottle > open;
            auto& lock = rig.object("lock" + std::to_string(bottle));
            EXPECT_EQ(lock.alpha, locked ? 1 : 0);
            EXPECT_EQ(rig.image("boti" + std::to_string(bottle)).tint.r, locked ? 120 : 255);
            rig.tap(bottleScreenX(bottle), bottleScreenY);
            if (!locked) chosen = bottle;
            EXPECT_EQ(setup.menu().selectedBottle(), chosen);
            EXPECT_EQ(rig.object("botsel").x, rig.object("boti" + std::to_string(chosen)).x);
            // The lock jumps, and settles again.
            EXPECT_EQ(lock.xScale > 0.5, locked);
            rig.wait(400);
            EXPECT_EQ(lock.xScale, 0.5);
        }
        EXPECT_TRUE(rig.console.lines.empty());
    }
}

TEST(BottleLocks, UnlocksComeFromTheRunNotFromTheMenu) {
    SetupRig setup(0);
    GameRig& rig = setup.rig;
    setup.showSetupPage();
    rig.tap(bottleScreenX(2), bottleScreenY);
    ASSERT_EQ(setup.menu().selectedBottle(), 1);

    // A find while the menu is away; the same menu, shown again, knows it.
    rig.go("b01m");
    setup.findTreasures(1);
    rig.go("menu");
    rig.wait(100);
    EXPECT_EQ(rig.object("lock2").alpha, 0);
    EXPECT_EQ(rig.object("lock3").alpha, 1);
    rig.tap(bottleScreenX(2), bottleScreenY);
    EXPECT_EQ(setup.menu().selectedBottle(), 2);

    // A menu built anew keeps the unlock and starts from the first bottle.
    rig.go("b01m");
    rig.engine.purgeScene("menu");
    rig.go("menu");
    rig.wait(100);
    EXPECT_EQ(setup.menu().selectedBottle(), 1);
    EXPECT_EQ(rig.object("lock2").alpha, 0);
    EXPECT_EQ(rig.object("lock3").alpha, 1);
    setup.showSetupPage();
    rig.tap(bottleScreenX(3), bottleScreenY);
    EXPECT_EQ(setup.menu().selectedBottle(), 1);
    rig.tap(bottleScreenX(2), bottleScreenY);
    EXPECT_EQ(setup.menu().selectedBottle(), 2);
}

} // namespace
