// The map's information panels as players read them: each panel picture where
// its panel lies, every line inside its picture, and a row's label apart from
// its value, before the first Go and after it.
#include "beach/beach_map.hpp"
#include "tests/support/game_rig.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

struct Rig : korvella::test::GameRig {
    Rig() : GameRig(kv::LayoutSpace::Landscape) {}
};

// An unturned object's box in its parent's units.
kv::Box boxInParent(const kv::DisplayObject& object) {
    const kv::Box local = object.localBox();
    return {object.x + local.x0 * object.xScale, object.y + local.y0 * object.yScale,
            object.x + local.x1 * object.xScale, object.y + local.y1 * object.yScale};
}

struct MarkerCase {
    int beach;
    kv::Point marker;
    // The panel's prefix ("l" or "r") and its Close button.
    const char* side;
    kv::Point close;
};
constexpr MarkerCase markers[] = {
    {1, {20, 120}, "r", {185, 142}},  {2, {128, 110}, "r", {185, 142}},
    {3, {183, 190}, "r", {185, 142}}, {4, {252, 86}, "l", {295, 142}},
    {5, {377, 144}, "l", {295, 142}},
};

// Every line of the open panel lies inside its picture, clear of the border,
// and the time and price rows keep their label and value apart.
void expectPanelReadable(Rig& rig, const MarkerCase& c, const char* when) {
    const std::string side = c.side;
    const kv::Box panel = boxInParent(rig.object(side + "bein"));
    // The room the picture keeps for its shadow, and its border, in content
    // units.
    constexpr double border = 15;
    for (int line = 1; line <= 11; ++line) {
        const auto& text = dynamic_cast<kv::Text&>(rig.object(side + "tif" + std::to_string(line)));
        if (text.text().empty()) continue;
        const kv::Box box = boxInParent(text);
        EXPECT_GE(box.x0, panel.x0 + border) << when << " beach " << c.beach << " line " << line;
        EXPECT_LE(box.x1, panel.x1 - border) << when << " beach " << c.beach << " line " << line;
    }
    for (const int label : {8, 10}) {
        const auto& left =
            dynamic_cast<kv::Text&>(rig.object(side + "tif" + std::to_string(label)));
        const auto& right =
            dynamic_cast<kv::Text&>(rig.object(side + "tif" + std::to_string(label + 1)));
        if (left.text().empty() || right.text().empty()) continue;
        EXPECT_LT(boxInParent(left).x1, boxInParent(right).x0)
            << when << " beach " << c.beach << ": " << left.text() << right.text();
    }
}

TEST(BeachMap, EachPanelPictureLiesOnItsPanel) {
    Rig rig;
    rig.go("map");
    const struct {
        const char* name;
        double x, y;
    } cases[] = {{"lbein", 128, 145}, {"rbein", 352, 145}};
    for (const auto& c : cases) {
        const kv::DisplayObject& picture = rig.object(c.name);
        EXPECT_EQ(picture.x, c.x) << c.name;
        EXPECT_EQ(picture.y, c.y) << c.name;
        // Whole on the screen.
        const kv::Box box = boxInParent(picture);
        EXPECT_GE(box.x0, 0) << c.name;
        EXPECT_LE(box.x1, 480) << c.name;
    }
}

TEST(BeachMap, EveryPanelLineIsWholeAndApartBeforeAndAfterTheFirstGo) {
    Rig rig;
    rig.go("map");
    rig.wait(900);
    // The banner first.
    rig.tap(240, 90);
    rig.wait(700);
    for (const MarkerCase& c : markers) {
        rig.tap(c.marker);
        expectPanelReadable(rig, c, "before Go");
        rig.tap(c.close);
    }
    // Go on beach 4 keeps its panel open; from then on the price shows.
    rig.tap(markers[3].marker);
    rig.tap(295, 100);
    ASSERT_FALSE(rig.module<korvella::beach::BeachMap>("map").firsttime());
    rig.tap(markers[3].close);
    for (const MarkerCase& c : markers) {
        rig.tap(c.marker);
        expectPanelReadable(rig, c, "after Go");
        rig.tap(c.close);
    }
}

} // namespace
