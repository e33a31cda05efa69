#include "minigames/level_grid.hpp"
#include "tests/minigames/minigame_rig.hpp"

#include <vector>

namespace {

using korvella::LevelGrid;
using minigame_test::Rig;

TEST(LevelGrid, ButtonsAreNumberedDownTheColumns) {
    const struct {
        int n;
        double x, y;
    } cases[] = {{1, 60, 90},   {5, 60, 290},  {6, 180, 90},
                 {9, 180, 240}, {16, 420, 90}, {20, 420, 290}};
    for (const auto& c : cases) {
        const kv::Point at = korvella::levelButtonPlace(c.n);
        EXPECT_EQ(at.x, c.x) << c.n;
        EXPECT_EQ(at.y, c.y) << c.n;
    }
}

TEST(LevelGrid, TheStripIsBuiltBeforeTheLevelIsAskedForAndOutlivesTheGrid) {
    Rig rig;
    rig.go("menu1");
    auto& grid = rig.module<LevelGrid>("menu1");
    EXPECT_EQ(grid.overlay().size(), 1u);

    std::size_t overlayWhenAsked = 0;
    rig.engine.scenes().module("g2");
    rig.g2->onCreated = [&] { overlayWhenAsked = grid.overlay().size(); };
    rig.tap(korvella::levelButtonPlace(2));
    EXPECT_EQ(overlayWhenAsked, 7u);
    rig.wait(900);
    EXPECT_EQ(rig.g2->entries, 1);

    ASSERT_EQ(grid.strip().size(), 6u);
    for (int p = 1; p <= 6; ++p) {
        const auto& button = *grid.strip()[static_cast<std::size_t>(p - 1)];
        EXPECT_EQ(*button.id, 300 + p);
        EXPECT_EQ(button.x, korvella::stripButtonPlace(p).x);
        EXPECT_EQ(button.source->file, p < 6 ? "labse.png" : "labme.png");
        EXPECT_TRUE(button.hasTouchListener());
    }
    // Left: its level buttons no longer listen, the overlay's strip does.
    const kv::Group* inp =
        dynamic_cast<const kv::Group*>(rig.engine.scenes().view("menu1")->find("inpGroup"));
    ASSERT_NE(inp, nullptr);
    for (const auto& button : inp->children())
        EXPECT_FALSE(button->hasTouchListener()) << button->name;

    rig.console.lines.clear();
    rig.tap(korvella::stripButtonPlace(3));
    EXPECT_EQ(rig.console.lines, std::vector<std::string>{"3"});
}

} // namespace
