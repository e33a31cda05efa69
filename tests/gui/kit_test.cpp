/*
 * Checks how the kit keeps widgets by name, reads and sets their properties and places them, and
 * how themes and their frame layouts are loaded. The kit tests work on the fixture's kit and hud:
 * a widget is made under a name, then looked up, changed, destroyed or dropped with its group, and
 * the name must be free again afterwards. The layout tests need no fixture; they give the parser
 * text, or a theme a file on disk, and compare the frames kept and the warnings logged.
 */
#include "gui_fixture.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

using guitest::GuiTest;

// Buttons made here all lie centred at (160, 240) and count into one number, so a tap there tests
// whichever button takes it.
class KitTest : public GuiTest {
  protected:
    std::shared_ptr<kv::gui::Button> button(kv::Group& parent, const std::string& name) {
        return kit.newButton(parent, {.name = name,
                                      .theme = "theme_5",
                                      .x = 160,
                                      .y = 240,
                                      .caption = "Back",
                                      .onRelease = [this] { ++releases; }});
    }
    int releases = 0;
};

TEST_F(KitTest, RefusesASecondWidgetWithANameInUse) {
    const auto first = button(*hud, "mb1");
    ASSERT_TRUE(first);
    // A refusal gives back an empty pointer. The hud's size of 1 shows that the refused label was
    // not left behind in its parent, and the silent console that a refusal is no printed error.
    EXPECT_FALSE(kit.newLabel(*hud, {.name = "mb1", .theme = "theme_1", .caption = "other"}));
    EXPECT_EQ(hud->size(), 1u);
    EXPECT_EQ(kit.widget("mb1"), first);
    EXPECT_EQ(kit.get("mb1").caption, "Back");
    EXPECT_TRUE(console.lines.empty());
    // Unnamed widgets never clash.
    EXPECT_TRUE(kit.newLabel(*hud, {.theme = "theme_1"}));
    EXPECT_TRUE(kit.newLabel(*hud, {.theme = "theme_1"}));
}

// The widgets sit in a page inside the view, so the release has to search nested groups. The 2
// counts "mb1" and "title"; "mb2" is in the hud and keeps its name.
TEST_F(KitTest, ReleasingAScenesWidgetsFreesTheirNamesForTheSceneBuiltAgain) {
    auto view = engine.newGroup(engine.topLevel(kv::LayoutSpace::Portrait));
    auto page = engine.newGroup(*view);
    button(*page, "mb1");
    kit.newLabel(*page, {.name = "title", .theme = "theme_1"});
    const auto elsewhere = button(*hud, "mb2");

    EXPECT_EQ(kit.releaseWidgetsIn(*view), 2u);
    // The name is free at once, while the old button is still in the view. A scene can therefore
    // release its widgets before its view is taken down.
    EXPECT_FALSE(kit.widget("mb1"));
    EXPECT_EQ(kit.widget("mb2"), elsewhere);
    view->removeSelf();
    view.reset();
    page.reset();

    view = engine.newGroup(engine.topLevel(kv::LayoutSpace::Portrait));
    ASSERT_TRUE(button(*view, "mb1"));
    // "mb2" lies at the same spot and adds to the same count, so 1 means that just one of the two
    // buttons took the tap.
    tap(160, 240);
    EXPECT_EQ(releases, 1);
}

TEST_F(KitTest, ANameIsFreeAgainOnceItsWidgetIsDestroyedOrGone) {
    button(*hud, "mb7");
    // Destroying also takes the widget out of its parent, and says by its result whether there was
    // one of that name.
    EXPECT_TRUE(kit.destroy("mb7"));
    EXPECT_EQ(hud->size(), 0u);
    EXPECT_FALSE(kit.destroy("mb7"));
    ASSERT_TRUE(button(*hud, "mb7"));

    // Dropped with its group, with no release asked for.
    hud->clear();
    // No pointer to the second "mb7" was kept, so clearing the hud is all that removes it. The kit
    // has to find out by itself that the name is no longer in use.
    EXPECT_FALSE(kit.widget("mb7"));
    EXPECT_TRUE(button(*hud, "mb7"));
}

TEST_F(KitTest, SetsAndReadsBackPropertiesByName) {
    button(*hud, "mb6");
    kit.newSlider(*hud, {.name = "s", .theme = "theme_5", .min = 1, .max = 12, .value = 6});
    kit.newIconBar(*hud, {.name = "bar", .theme = "theme_1", .icons = {1, 2, 3, 4, 5}});

    // All the given properties are changed in one call. The position is read back exactly as set,
    // in the parent's coordinates.
    EXPECT_TRUE(kit.set("mb6", {.caption = "Advised Mode",
                                .icon = 28,
                                .enabled = false,
                                .x = 480,
                                .y = 340,
                                .alpha = 0.5}));
    const auto mb6 = kit.get("mb6");
    EXPECT_TRUE(mb6.exists);
    EXPECT_EQ(mb6.caption, "Advised Mode");
    EXPECT_EQ(mb6.icon, 28);
    EXPECT_FALSE(mb6.enabled);
    EXPECT_EQ(mb6.x, 480);
    EXPECT_EQ(mb6.y, 340);
    EXPECT_EQ(mb6.alpha, 0.5);

    // Values are kept in range and on a step.
    const struct { double set, read; } values[] = {{9, 9}, {0, 1}, {40, 12}, {3.4, 3}};
    // The slider runs from 1 to 12: 0 comes up to 1, 40 comes down to 12, and 3.4 lands on the
    // step at 3.
    for (const auto& v : values) {
        kit.set("s", {.value = v.set});
        EXPECT_EQ(kit.get("s").value, v.read);
    }
    kit.set("bar", {.marker = 5});
    EXPECT_EQ(kit.get("bar").marker, 5);
    // The bar has five icons, so 9 is past the end and the marker stays within them. It stood at 5
    // already, so this holds whether such a number is clamped or ignored.
    kit.set("bar", {.marker = 9});
    EXPECT_EQ(kit.get("bar").marker, 5);

    // An unknown name is no failure: set answers false, and get gives a result whose exists flag
    // is false, so a caller must look at that flag before using the other values.
    EXPECT_FALSE(kit.set("nothing", {.enabled = true}));
    EXPECT_FALSE(kit.get("nothing").exists);
}

TEST_F(KitTest, PlacesButtonsByTheirCentreAndOtherWidgetsByTheirTopLeftCorner) {
    // The centre is 160 with a width of 190, so x runs from 160 - 95 = 65 to 255. No height is
    // given, and the default of 40 puts y at 280 to 320.
    const auto centred =
        kit.newButton(*hud, {.theme = "theme_5", .x = 160, .y = 300, .width = 190});
    const auto cornered = kit.newLabel(*hud, {.theme = "theme_1", .x = 640, .y = 81, .width = 320});
    // An explicit origin overrides the button's usual centring: the box starts at (10, 20) itself
    // and ends at (60, 60).
    const auto both = kit.newButton(
        *hud,
        {.theme = "theme_5", .x = 10, .y = 20, .origin = kv::gui::Origin::TopLeft, .width = 50});
    const struct {
        std::shared_ptr<kv::gui::Widget> widget;
        kv::Box box;
    } cases[] = {
        {centred, {65, 280, 255, 320}},
        {cornered, {640, 81, 960, 121}},
        {both, {10, 20, 60, 60}},
    };
    for (const auto& c : cases) {
        const kv::Box box = c.widget->boxInParent();
        EXPECT_DOUBLE_EQ(box.x0, c.box.x0);
        EXPECT_DOUBLE_EQ(box.y0, c.box.y0);
        EXPECT_DOUBLE_EQ(box.x1, c.box.x1);
        EXPECT_DOUBLE_EQ(box.y1, c.box.y1);
    }
}

TEST_F(KitTest, LoadsTheFiveThemesInOrderAndRefusesASecondLoadOfAName) {
    // The fixture's own kit has these themes already and would refuse them, so a new one is
    // needed. The list of loaded sounds still holds those of the fixture and is emptied first.
    kv::gui::Kit fresh(engine);
    audio.loaded.clear();
    korvella::loadThemes(fresh);
    // Five themes of five sounds each. The loop below indexes up to 24, so a wrong count stops the
    // test here.
    ASSERT_EQ(audio.loaded.size(), 25u);
    const char* sounds[] = {"snd_button.mp3", "snd_release.mp3", "snd_slidertick.mp3",
                            "snd_type.mp3", "snd_switch.mp3"};
    for (int t = 0; t < 5; ++t) {
        EXPECT_TRUE(fresh.hasTheme("theme_" + std::to_string(t + 1)));
        for (int s = 0; s < 5; ++s) {
            const std::string want = "themes/theme_" + std::to_string(t + 1) + "/" + sounds[s];
            // The sounds follow theme by theme: t 2 and s 3 give index 13, which is
            // "themes/theme_3/snd_type.mp3". Only the end of the path is compared, as the asset
            // folder stands before it.
            const std::string& got = audio.loaded[static_cast<std::size_t>(t * 5 + s)];
            EXPECT_EQ(got.substr(got.size() - want.size()), want);
        }
    }

    // A second load under a name in use: refused, the first theme stays.
    EXPECT_FALSE(fresh.loadTheme("theme_1", "themes/theme_2/", {"Gill Sans", {1, 2, 3}}));
    EXPECT_EQ(audio.loaded.size(), 25u);
    const auto label = fresh.newLabel(*hud, {.theme = "theme_1", .caption = "x"});
    // The unchecked casts rely on a label's first child being its body group, and the body's first
    // child being its text.
    const auto& body = static_cast<const kv::Group&>(*label->children()[0]);
    const auto& text = static_cast<const kv::Text&>(*body.children()[0]);
    EXPECT_EQ(text.colour, (kv::Colour{250, 250, 250}));
    EXPECT_TRUE(console.lines.empty());
}

TEST_F(KitTest, AWidgetOfAThemeNeverLoadedIsStillMadeAndWorks) {
    // Not one of the five themes loaded by the fixture. The button still takes touches and calls
    // its handler; it just has no sounds to play.
    const auto odd = kit.newButton(
        *hud, {.name = "odd", .theme = "theme_9", .x = 160, .y = 240, .onRelease = [this] {
                   ++releases;
               }});
    ASSERT_TRUE(odd);
    tap(160, 240);
    EXPECT_EQ(releases, 1);
    EXPECT_TRUE(audio.played.empty());
}

TEST(RegionLayout, ReadsNamedRegionsAndSkipsCommentsAndBadLines) {
    std::vector<std::string> warnings;
    const kv::Log log([&](std::string_view line) { warnings.emplace_back(line); });
    const auto lines = kv::gui::parseRegions("# layout\n"
                                             "button_left 4 4 40 40\n"
                                             "\n"
                                             "bubble 196 148 40 48  # the tall one\n"
                                             "slider_knob 1 2 3\n"
                                             "radio_on 1 2 3 4 5\n"
                                             "radio_off 0 0 0 40\n",
                                             "test.txt", log);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].name, "button_left");
    EXPECT_EQ(lines[1].name, "bubble");
    EXPECT_EQ(lines[1].region.x, 196);
    EXPECT_EQ(lines[1].region.height, 48);
    // The bad lines named by their numbers in one warning, on the log the
    // caller gave.
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "test.txt: lines 5, 6 and 7 are not frames \"name x y width height\" "
                            "on the 512x512 sheet; skipped"}));
}

TEST(RegionLayout, FramesOffTheSheetOrNotNumbersAreBadLines) {
    std::vector<std::string> warnings;
    const kv::Log log([&](std::string_view line) { warnings.emplace_back(line); });
    // A frame may touch the sheet's edge but not cross it: "edge" ends at 472 + 40 = 512 and 216 +
    // 40 = 256 and is kept, while "right" would end at 520 and "below" at 280. A nan compares
    // false with everything, so a range check has to be written so that it fails on one.
    const auto lines = kv::gui::parseRegions("whole 0 0 512 256\n"
                                             "left -1 0 40 40\n"
                                             "right 480 0 40 40\n"
                                             "below 0 240 40 40\n"
                                             "far 1e308 0 40 40\n"
                                             "wide 0 0 1e308 40\n"
                                             "nan nan 0 40 40\n"
                                             "inf 0 inf 40 40\n"
                                             "edge 472 216 40 40\n",
                                             "sheet.txt", log, 512, 256);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].name, "whole");
    EXPECT_EQ(lines[1].name, "edge");
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "sheet.txt: lines 2, 3, 4, 5, 6, 7 and 8 are not frames \"name x y "
                            "width height\" on the 512x256 sheet; skipped"}));
}

TEST(RegionLayout, AThemeWithEveryFrameBadIsNamedOnce) {
    // 38 lines that are no frames, and the frames they leave missing: one
    // warning for the file.
    const std::filesystem::path folder =
        std::filesystem::path(testing::TempDir()) / "korvella_theme_nan";
    // An earlier run that stopped halfway may have left its folder behind.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "themes/bad");
    {
        // The block closes the stream, so that the whole file is written out before the theme
        // reads it.
        std::ofstream layout(folder / "themes/bad/gfx_widgets.txt");
        // The remainder wraps round the list of names if it is shorter than 38, so each line has a
        // real region name and only its numbers are bad.
        for (int i = 0; i < 38; ++i)
            layout << kv::gui::Theme::regionNames()[static_cast<std::size_t>(i) %
                                                    kv::gui::Theme::regionNames().size()]
                   << " nan 4 40 40\n";
    }
    std::vector<std::string> warnings;
    kv::RecordingConsole console;
    kv::Random random;
    kv::RecordingAudio audio;
    kv::FixedAccelerometer tilt;
    kv::Host host({console, random, audio, tilt, folder.string(), {}, [&](std::string_view line) {
                       warnings.emplace_back(line);
                   }});
    // Drops whatever building the host logged, so that the counts below see the theme's loading
    // alone.
    warnings.clear();
    const kv::gui::Theme theme = kv::gui::Theme::load(host.engine(), "bad", "themes/bad/", {});
    const std::string layout = (folder / "themes/bad/gfx_widgets.txt").string();
    // Counts warnings by how they begin instead of comparing the whole list, as the sheet and
    // sounds missing from this folder may bring warnings of their own.
    const auto about = [&](const std::string& start) {
        return std::count_if(warnings.begin(), warnings.end(),
                             [&](const std::string& w) { return w.starts_with(start); });
    };
    // Eight line numbers are written out and the rest are counted: 8 + 30 = 38.
    EXPECT_EQ(about(layout + ": lines 1, 2, 3, 4, 5, 6, 7, 8 and 30 more are not frames"), 1);
    // Looks for the file name anywhere in a warning, so a second one about the missing frames
    // would raise the count to 2.
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [&](const std::string& w) {
                                return w.find("gfx_widgets.txt") != std::string::npos;
                            }),
              1);
    const auto line = std::find_if(warnings.begin(), warnings.end(),
                                   [&](const std::string& w) { return w.starts_with(layout); });
    // Stops the test before an end iterator is read through.
    ASSERT_NE(line, warnings.end());
    EXPECT_NE(line->find("; frames \"" + kv::gui::Theme::regionNames()[0] + "\""),
              std::string::npos)
        << *line;
    // A region without a frame can still be asked for, but its rectangle is empty, so code that
    // draws a piece must check it first.
    EXPECT_FALSE(theme.piece(kv::gui::Theme::regionNames()[0]).rect.has_value());
    std::filesystem::remove_all(folder);
}

} // namespace
