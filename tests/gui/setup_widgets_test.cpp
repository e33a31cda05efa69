// The widgets of the setup page, laid out as the menu lays them out: page 3
// starts at x 640 in the hud group, which is moved to -640 to show it.
#include "gui_fixture.hpp"

#include <cmath>
#include <limits>

namespace {

using guitest::GuiTest;
using kv::Colour;

class SetupWidgetsTest : public GuiTest {
  protected:
    // Touches are given in screen units and widgets in the hud's: hud x 640 is touched at 0 and
    // 960 at 320. Boxes taken in the parent are not affected by this shift.
    SetupWidgetsTest() { hud->x = -640; }

    // The two empty captions still take up room. At 40 high they carry their groups down to 116 +
    // 40 = 156 and 403 + 40 = 443, which the borders then enclose.
    void labels() {
        const struct {
            const char* caption;
            double y;
            const char* group;
        } made[] = {{"Number of Players", 0, "mg1"},
                    {"Theme", 81, "mg2"},
                    {"Truth or Dare Topic", 157, "mg3"},
                    {"Bottle Selection", 260, "mg4"},
                    {"", 116, "mg2"},
                    {"", 403, "mg4"}};
        for (const auto& m : made)
            kit.newLabel(*hud, {.theme = "theme_1",
                                .group = m.group,
                                .x = 640,
                                .y = m.y,
                                .width = 320,
                                .caption = m.caption,
                                .textSize = 26,
                                .textColour = Colour{0, 0, 0}});
    }
    // Covers y 40 to 80 in the hud, so the tests put the finger at y 60.
    void slider() {
        kit.newSlider(*hud, {.name = "players",
                             .theme = "theme_5",
                             .group = "mg1",
                             .x = 640,
                             .y = 40,
                             .width = 320,
                             .min = 1,
                             .max = 12,
                             .value = 6});
    }
    // The rows start 30 apart but each button is 40 high, so they overlap from y 220 to 230. The
    // lower row is made last and therefore lies on top there. Name and caption are the same, which
    // lets the tests look a button up by what it shows.
    void radios() {
        const struct {
            const char* name;
            double x, y;
            bool selected;
        } made[] = {{"Truth or Dare", 640, 190, true},
                    {"Random", 800, 190, false},
                    {"Truth Only", 640, 220, false},
                    {"Dare Only", 800, 220, false}};
        for (const auto& m : made)
            kit.newRadioButton(*hud, {.name = m.name,
                                      .theme = "theme_1",
                                      .group = "mg3",
                                      .x = m.x,
                                      .y = m.y,
                                      .caption = m.name,
                                      .textSize = 20,
                                      .textColour = Colour{0, 0, 0},
                                      .toggleGroup = "RadioGroup1",
                                      .selected = m.selected});
    }
    // Call this after the widgets to be framed, since a border takes its box from the group
    // members that exist when it is made.
    void borders() {
        for (int i = 1; i <= 4; ++i)
            kit.newBorder(*hud, {.name = "boder" + std::to_string(i),
                                 .theme = "theme_1",
                                 .group = "mg" + std::to_string(i),
                                 .fill = {{255, 212, 0}, 20 / 255.0}});
    }
    // Each press is written to the console, so a test can check both which place was reported and
    // how often.
    std::shared_ptr<kv::gui::IconBar> bar() {
        return kit.newIconBar(*hud,
                              {.name = "BAR1",
                               .theme = "theme_1",
                               .group = "mg2",
                               .x = 640,
                               .y = 114,
                               .icons = {8, 18, 38, 19, 21},
                               .onPress = [this](int place) {
                                   console.write("ICON " + std::to_string(place) + " PRESSED!");
                               }});
    }
    // The bar's body holds its three pieces, the marker, then the icons.
    static const kv::DisplayObject& iconOf(const kv::gui::IconBar& bar, int place) {
        // The cast depends on the bar's first child being its body group.
        const auto& body = static_cast<const kv::Group&>(*bar.children()[0]);
        // Places count from 1: the pieces are at 0 to 2 and the marker at 3, so icon 1 is at 4.
        return *body.children()[3 + static_cast<std::size_t>(place)];
    }
    // Joins the names of the selected buttons with commas, so two selected at once would give a
    // string that matches no single name, and none selected gives an empty one.
    std::string selectedRadio() const {
        std::string selected;
        for (const char* name : {"Truth or Dare", "Random", "Truth Only", "Dare Only"})
            if (kit.get(name).selected) selected += std::string(selected.empty() ? "" : ",") + name;
        return selected;
    }
};

TEST_F(SetupWidgetsTest, BordersFrameTheWidgetsOfTheirGroupMadeBeforeThem) {
    labels();
    slider();
    radios();
    borders();
    // Made after the borders, so it has no part in the box of its group mg2.
    bar();
    // The first box joins the label at y 0 to 40 with the slider at 40 to 80. The third runs from
    // its label at 157 to the end of the lower radio row, 220 + 40 = 260.
    const struct {
        const char* name;
        kv::Box box;
    } cases[] = {
        {"boder1", {640, 0, 960, 80}},
        {"boder2", {640, 81, 960, 156}},
        {"boder3", {640, 157, 960, 260}},
        {"boder4", {640, 260, 960, 443}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto border = kit.widget(c.name);
        ASSERT_TRUE(border);
        const kv::Box box = border->boxInParent();
        EXPECT_DOUBLE_EQ(box.x0, c.box.x0);
        EXPECT_DOUBLE_EQ(box.y0, c.box.y0);
        EXPECT_DOUBLE_EQ(box.x1, c.box.x1);
        EXPECT_DOUBLE_EQ(box.y1, c.box.y1);
        EXPECT_FALSE(border->hasTouchListener());
    }
    // Each put at the bottom in turn: the last one made lies lowest.
    EXPECT_EQ(hud->children()[0]->name, "boder4");
    EXPECT_EQ(hud->children()[3]->name, "boder1");
}

TEST_F(SetupWidgetsTest, SliderGoesFromOneAtTheLeftEndToTwelveAtTheRightInWholeSteps) {
    slider();
    // The kit returns the base widget type, and held() belongs to the slider.
    const auto players = std::dynamic_pointer_cast<kv::gui::Slider>(kit.widget("players"));
    EXPECT_EQ(kit.get("players").value, 6);
    // On screen the slider spans x 0 to 320; its knob travels from 20 to 300.
    const struct {
        // Eleven steps share 280 units of travel, about 25.5 each. A finger at 35 gives 1 + 15 /
        // 25.5 = 1.6, so 2, and 160 gives exactly 6.5, which rounds up to 7. Points beyond the
        // knob's travel, even off the screen, give the nearer end.
        double x;
        double value;
    } cases[] = {
        {20, 1}, {300, 12}, {2, 1}, {319, 12}, {-40, 1}, {400, 12}, {160, 7}, {45, 2}, {35, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "finger at " << c.x);
        // Each case starts with a touch on the slider itself, so it holds the finger and still
        // follows when the move goes outside, as at -40 and 400.
        down(160, 60);
        EXPECT_TRUE(players->held());
        move(c.x, 60);
        EXPECT_EQ(kit.get("players").value, c.value);
        up(c.x, 60);
        // Lifting the finger at the same point must not shift the value again.
        EXPECT_EQ(kit.get("players").value, c.value);
        EXPECT_FALSE(players->held());
    }
    // A touch left of where the knob's left end puts it still gives 1.
    tap(5, 60);
    // The last case left the value at 2, so reading 1 proves that the tap itself set it.
    EXPECT_EQ(kit.get("players").value, 1);
    EXPECT_TRUE(audio.played.empty());
}

TEST_F(SetupWidgetsTest, RadioButtonsSelectOnTheBeginningOfATouchAndTheLowerRowLiesAbove) {
    radios();
    EXPECT_EQ(selectedRadio(), "Truth or Dare");
    const struct {
        // At y 225 and 229 both rows are under the finger and the lower one wins; at 215 the upper
        // row is alone. The repeated touch at 215 shows that touching a selected button does not
        // clear it.
        double x, y;
        const char* selected;
    } cases[] = {
        {60, 195, "Truth or Dare"}, {250, 200, "Random"}, {60, 225, "Truth Only"},
        {250, 229, "Dare Only"},    {250, 215, "Random"}, {250, 215, "Random"},
        {60, 255, "Truth Only"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "touch at " << c.x << ", " << c.y);
        down(c.x, c.y);
        // Read before the finger lifts, since the selection belongs to the start of the touch.
        EXPECT_EQ(selectedRadio(), c.selected);
        up(c.x, c.y);
    }
    EXPECT_TRUE(audio.played.empty());
    EXPECT_TRUE(console.lines.empty());
}

TEST_F(SetupWidgetsTest, IconBarStartsMarkedOnItsFirstIconAndTakesTheFifthUnderTheFinger) {
    const auto icons = bar();
    EXPECT_EQ(kit.get("BAR1").marker, 1);
    // Centres 62.4 apart with the row centred: 35.2, 97.6, 160, 222.4, 284.8.
    for (int place = 1; place <= 5; ++place)
        EXPECT_NEAR(iconOf(*icons, place).x, 160 + (place - 3) * 62.4, 1e-9);

    // Each fifth is 320 / 5 = 64 wide, so 222 falls in the fourth, 192 to 256.
    down(222, 134);
    EXPECT_EQ(kit.get("BAR1").marker, 4);
    up(222, 134);
    EXPECT_EQ(console.lines, std::vector<std::string>{"ICON 4 PRESSED!"});

    // The marker on icon 4 spans 191.2 to 253.6: the part at 190 to 192
    // belongs to the third fifth, 256 onwards would be the fifth's.
    const struct {
        double x;
        int marker;
    } onTheMarker[] = {{191.5, 3}, {253, 4}};
    for (const auto& c : onTheMarker) {
        SCOPED_TRACE(testing::Message() << "touch at " << c.x);
        // Set anew for each case, because the first tap moves the marker to 3 and the next point
        // is meant to lie on a marker at 4.
        kit.set("BAR1", {.marker = 4});
        tap(c.x, 120);
        EXPECT_EQ(kit.get("BAR1").marker, c.marker);
    }
    // The marker on icon 1 reaches 2.4 units into the second fifth.
    kit.set("BAR1", {.marker = 1});
    console.lines.clear();
    // That marker spans 4 to 66.4 and the second fifth starts at 64, so 65 touches the marker of
    // icon 1 yet picks icon 2. The fifth decides, not the piece that was hit.
    tap(65, 134);
    EXPECT_EQ(kit.get("BAR1").marker, 2);
    EXPECT_EQ(console.lines, std::vector<std::string>{"ICON 2 PRESSED!"});
}

TEST_F(SetupWidgetsTest, IconBarShrinksThePressedIconUntilTheTouchEndsAnywhere) {
    const auto icons = bar();
    // Reads the scale anew at each call, so one helper serves before and after the touch.
    const auto scaleOf = [&](int place) -> double { return iconOf(*icons, place).xScale; };
    down(160, 134);
    EXPECT_DOUBLE_EQ(scaleOf(3), 0.85);
    EXPECT_DOUBLE_EQ(scaleOf(1), 1);
    // The finger leaves the bar before lifting. The bar must still learn of the end, or the icon
    // would stay at 0.85.
    move(10, 470);
    up(10, 470);
    for (int place = 1; place <= 5; ++place)
        EXPECT_DOUBLE_EQ(scaleOf(place), 1);
    EXPECT_TRUE(audio.played.empty());
}

TEST_F(SetupWidgetsTest, IconBarHeldByAFingerTakesASecondDownFarOffAsTheEndIcon) {
    // The bar holds the focus, so a second down anywhere is its own: far to
    // either side it picks an end icon; at no number, the finger's last point.
    const struct {
        double x;
        int marker;
    } cases[] = {{-1e308, 1}, {1e308, 5}, {-1e12, 1}, {1e12, 5}, {std::nan(""), 3}};
    const auto icons = bar();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "second down at " << c.x);
        // The first touch gives the bar the focus and sets the last point to 160, in the third
        // fifth. That is why a second down at no number yields 3.
        down(160, 134);
        down(c.x, 134);
        EXPECT_EQ(kit.get("BAR1").marker, c.marker);
        // Ends the touch, so that the next case begins with the bar unheld.
        up(160, 134);
    }
    // The bar's own rule, for points that reach it unheld.
    for (const double x : {-1e308, 1e308, -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::infinity(), std::nan("")}) {
        const int place = icons->placeAt(x);
        EXPECT_TRUE(place == 1 || place == 5) << x;
        // Comparing no number with 0 is false, so that case expects place 1. Here there is no
        // earlier point to fall back on, unlike in the touches above.
        EXPECT_EQ(place, x > 0 ? 5 : 1) << x;
    }
}

TEST_F(SetupWidgetsTest, IconBarTakesOnlyTouchesOnItsIconsOrMarker) {
    bar();
    console.lines.clear();
    // Between icons 3 and 4, off the marker (on icon 1).
    tap(191.5, 134);
    // At the bar's very left edge.
    tap(1, 134);
    // Both points fall within a fifth, the third and the first, so the fifths alone would have
    // picked an icon. A touch must first land on an icon or the marker, and the marker on icon 1
    // begins at 4, right of the tap at 1.
    EXPECT_TRUE(console.lines.empty());
    EXPECT_EQ(kit.get("BAR1").marker, 1);
}

} // namespace
