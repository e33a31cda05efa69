/*
 * Drives buttons with touches on the portrait frame and checks what follows: handler calls, focus,
 * the pressed and toggled looks, sounds and opacity. The fixture builds either one plain button or
 * a group of three toggles; a test then sends began, moved and ended phases by coordinates and
 * reads the result from the button, the kit, the console or the recorded audio. Where a test loops
 * over cases, the button often stays between them, so counters and console lines are reset at the
 * start of a case.
 */
#include "gui_fixture.hpp"

namespace {

using guitest::GuiTest;
using kv::TouchPhase;

// googletest makes a new fixture for each test, so the widget names, the console and the release
// count start afresh. The handlers capture the fixture, which owns both the kit and the hud they
// are made in.
class ButtonTest : public GuiTest {
  protected:
    // "Let's Spin!!!": centre (160, 300), 190 wide, so x 65 to 255, y 280 to 320.
    std::shared_ptr<kv::gui::Button> spin() {
        // The hud keeps the button, so a test that needs no pointer may drop the returned one. The
        // name "mb1" can be taken once at a time, so a second call in the same test would be
        // refused.
        return kit.newButton(*hud, {.name = "mb1",
                                    .theme = "theme_5",
                                    .x = 160,
                                    .y = 300,
                                    .width = 190,
                                    .caption = "Let's Spin!!!",
                                    .tint = {255, 255, 150},
                                    .textColour = kv::Colour{0, 0, 0},
                                    .onRelease = [this] { ++releases; }});
    }
    // The three mode buttons of one toggle group, "mb6" on, on the mode page
    // with the pages moved to show it: on screen "mb4" is centred at
    // (50, 400), "mb5" at (270, 400), "mb6" at (160, 340).
    void modes() {
        // Moves the page left by one frame width: "mb4" at 370 comes to 50, "mb5" at 590 to 270.
        // Buttons are 40 tall by default, so on screen "mb4" covers x 0 to 100 and y 380 to 420.
        hud->x = -320;
        const struct {
            const char* name;
            double x, y;
            bool on;
        } made[] = {{"mb4", 370, 400, false}, {"mb5", 590, 400, false}, {"mb6", 480, 340, true}};
        // Each handler holds its own copy of the name, as m is gone by the time a touch comes. The
        // console lines then tell which handlers ran and how often.
        for (const auto& m : made)
            kit.newButton(*hud,
                          {.name = m.name,
                           .theme = "theme_5",
                           .x = m.x,
                           .y = m.y,
                           .width = 100,
                           .caption = m.name,
                           .toggle = true,
                           .toggled = m.on,
                           .toggleGroup = "MyToggleGroup",
                           .onRelease = [this, n = std::string(m.name)] { console.write(n); }});
    }
    bool toggled(const std::string& name) const { return kit.get(name).toggled; }

    int releases = 0;
};

// A plain button treats a cancelled touch as a release, and the place where the touch ends does
// not matter. Focus, taken when the touch begins, ties the later phases to the button even at (10,
// 470), far below its lower edge at 320.
TEST_F(ButtonTest, CallsItsHandlerWhenTheTouchThatBeganOnItEndsWhereverTheFingerIs) {
    const struct {
        TouchPhase last;
        double x, y;
    } cases[] = {
        {TouchPhase::Ended, 160, 300},
        {TouchPhase::Ended, 10, 470},
        {TouchPhase::Cancelled, 160, 300},
        {TouchPhase::Cancelled, 300, 20},
    };
    const auto button = spin();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "ends at " << c.x << ", " << c.y);
        releases = 0;
        down(100, 290);
        EXPECT_TRUE(engine.hasFocus(button.get()));
        move(c.x, c.y);
        touch(c.last, c.x, c.y);
        EXPECT_EQ(releases, 1);
        EXPECT_FALSE(engine.hasFocus(button.get()));
        EXPECT_FALSE(button->pressed());
    }
}

// The touch ends on the very centre of the button, yet counts for nothing, because only a touch
// that began there gives it focus.
TEST_F(ButtonTest, ATouchThatBeganElsewhereDoesNotCallIt) {
    spin();
    down(10, 10);
    move(160, 300);
    up(160, 300);
    EXPECT_EQ(releases, 0);
}

TEST_F(ButtonTest, ShowsItsPressedLookWhileTheFingerIsOnIt) {
    const auto button = spin();
    down(160, 300);
    EXPECT_TRUE(button->pressed());
    // y 360 is 40 below the lower edge, so the look goes while the touch is still held. (250, 285)
    // is just inside the right and upper edges, at 255 and 280, and brings it back without a new
    // touch.
    move(160, 360);
    EXPECT_FALSE(button->pressed());
    move(250, 285);
    EXPECT_TRUE(button->pressed());
    up(250, 285);
    EXPECT_FALSE(button->pressed());
}

TEST_F(ButtonTest, PlaysSoundOneOnTouchAndSoundTwoAfterItsHandler) {
    std::vector<std::string> heardByHandler;
    // The handler notes what had been played when it ran. One sound at that moment and two
    // afterwards prove that the release sound follows the handler, so a handler that plays
    // something is heard first.
    kit.newButton(*hud, {.name = "b", .theme = "theme_5", .x = 160, .y = 240, .onRelease = [&] {
                             heardByHandler = played();
                         }});
    down(160, 240);
    EXPECT_EQ(played(), std::vector<std::string>{"snd_button.mp3"});
    up(160, 240);
    EXPECT_EQ(heardByHandler, std::vector<std::string>{"snd_button.mp3"});
    EXPECT_EQ(played(), (std::vector<std::string>{"snd_button.mp3", "snd_release.mp3"}));
    EXPECT_TRUE(audio.played[0].path.find("themes/theme_5/") != std::string::npos);
}

TEST_F(ButtonTest, AToggleFlipsOnlyOnAReleaseInsideAndCallsItsHandlerEitherWay) {
    // y 460 is below the button's edge at 420 and x 200 is right of its edge at 100. A cancel does
    // not flip the toggle even inside, though the handler still runs.
    const struct {
        TouchPhase last;
        double x, y;
        bool flips;
    } cases[] = {
        {TouchPhase::Ended, 50, 400, true},
        {TouchPhase::Ended, 50, 460, false},
        {TouchPhase::Ended, 200, 400, false},
        {TouchPhase::Cancelled, 50, 400, false},
    };
    modes();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "ends at " << c.x << ", " << c.y);
        // The state carries over between cases: the first turns "mb4" on, so the other three check
        // that it stays on.
        const bool before = toggled("mb4");
        console.lines.clear();
        down(50, 400);
        touch(c.last, c.x, c.y);
        EXPECT_EQ(toggled("mb4"), c.flips ? !before : before);
        // A single line also shows that "mb6", which the first case turns off through the group,
        // does not have its own handler called.
        EXPECT_EQ(console.lines, std::vector<std::string>{"mb4"});
    }
}

TEST_F(ButtonTest, TurningOneOfAToggleGroupOnTurnsTheOthersOff) {
    modes();
    EXPECT_TRUE(toggled("mb6"));
    tap(50, 400);
    EXPECT_TRUE(toggled("mb4"));
    EXPECT_FALSE(toggled("mb5"));
    EXPECT_FALSE(toggled("mb6"));
    // Ended outside: "mb5" is not turned on, "mb4" keeps the toggled look.
    down(270, 400);
    up(270, 460);
    EXPECT_TRUE(toggled("mb4"));
    EXPECT_FALSE(toggled("mb5"));
    // Setting the state by name goes through the same group rule as a touch, so "mb4" is turned
    // off here too.
    kit.set("mb5", {.toggled = true});
    EXPECT_FALSE(toggled("mb4"));
    EXPECT_TRUE(toggled("mb5"));
}

TEST_F(ButtonTest, ADisabledButtonIsDrawnAtHalfItsOpacityAndLetsTouchesThrough) {
    bool backdropTouched = false;
    // Covers the whole frame and lies beneath the button, so it hears a touch on the button's area
    // only if the button lets it through.
    auto backdrop = engine.newRect(*hud, {.width = 320, .height = 480, .x = 160, .y = 240});
    backdrop->toBack();
    backdrop->addTouchListener(
        kv::TouchListener::keyed(&backdropTouched, [&](const kv::TouchEvent&) {
            backdropTouched = true;
            return true;
        }));
    const auto button = spin();
    kit.set("mb1", {.icon = 28, .enabled = false, .alpha = 0.8});
    // 0.8 halved is 0.4. The kit still reports 0.8: the halving applies to drawing only, so
    // enabling the button again restores its own opacity.
    EXPECT_DOUBLE_EQ(button->drawnAlpha(), 0.4);
    EXPECT_FALSE(kit.get("mb1").enabled);
    EXPECT_DOUBLE_EQ(kit.get("mb1").alpha, 0.8);

    down(160, 300);
    EXPECT_FALSE(button->pressed());
    EXPECT_FALSE(engine.hasFocus(button.get()));
    up(160, 300);
    EXPECT_EQ(releases, 0);
    EXPECT_TRUE(audio.played.empty());
    EXPECT_TRUE(backdropTouched);

    kit.set("mb1", {.enabled = true});
    EXPECT_DOUBLE_EQ(button->drawnAlpha(), 0.8);
    tap(160, 300);
    EXPECT_EQ(releases, 1);
}

TEST_F(ButtonTest, AChosenToggleShowsLitAndCheckedWhileDisabledAndStillTakesNoTouch) {
    // With Chosen, a disabled button is lit whatever its toggled flag says, while an enabled one
    // follows the flag. Faded follows the flag in both of its rows and halves the opacity.
    const struct {
        kv::gui::DisabledLook look;
        bool toggled, enabled;
        double drawnAlpha;
        const char* region;
    } cases[] = {
        // What cannot be used looks faded, toggled or not.
        {kv::gui::DisabledLook::Faded, false, false, 0.5, "button_left"},
        {kv::gui::DisabledLook::Faded, true, false, 0.5, "button_left_toggled"},
        // The chosen one of a choice is lit, also where a release outside
        // left the toggled look on another button.
        {kv::gui::DisabledLook::Chosen, true, false, 1, "button_left_toggled"},
        {kv::gui::DisabledLook::Chosen, false, false, 1, "button_left_toggled"},
        // The others look as any button that can be pressed.
        {kv::gui::DisabledLook::Chosen, false, true, 1, "button_left"},
        {kv::gui::DisabledLook::Chosen, true, true, 1, "button_left_toggled"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.look == kv::gui::DisabledLook::Chosen) << " toggled "
                                        << c.toggled << " enabled " << c.enabled);
        const auto button = kit.newButton(*hud, {.name = "mb6",
                                                 .theme = "theme_5",
                                                 .x = 160,
                                                 .y = 300,
                                                 .width = 150,
                                                 .caption = "Advised Mode",
                                                 .toggle = true,
                                                 .toggled = c.toggled,
                                                 .toggleGroup = "MyToggleGroup",
                                                 .disabledLook = c.look,
                                                 .onRelease = [this] { ++releases; }});
        kit.set("mb6", {.icon = c.enabled ? 20 : 28, .enabled = c.enabled});
        EXPECT_DOUBLE_EQ(button->drawnAlpha(), c.drawnAlpha);
        // The casts are unchecked: they rely on the button's first child being its body group and
        // the body's first child being the image of the left piece. A change in how a button is
        // built must be followed here.
        const auto& body = static_cast<const kv::Group&>(*button->children().front());
        const auto& left = static_cast<const kv::Image&>(*body.children().front());
        const auto want = button->theme().piece(c.region).rect;
        // Both rectangles are read through below, so the test stops here if either is missing.
        ASSERT_TRUE(left.sourceRect && want);
        EXPECT_EQ(left.sourceRect->x0, want->x0);
        EXPECT_EQ(left.sourceRect->y0, want->y0);

        tap(160, 300);
        EXPECT_EQ(releases, c.enabled ? 1 : 0);
        releases = 0;
        audio.played.clear();
        // The next case makes "mb6" again, which the kit refuses while the name is in use, so the
        // widget gives up its name and leaves the hud first.
        kit.releaseWidgetsIn(*hud);
        hud->clear();
    }
}

TEST_F(ButtonTest, DisabledWhileHeldItGivesTheTouchUpWithoutEffect) {
    const auto button = spin();
    down(160, 300);
    // Disabling drops the focus and the pressed look at once, without waiting for the finger. The
    // release that follows finds no holder, so neither the handler nor the second sound comes.
    kit.set("mb1", {.enabled = false});
    EXPECT_FALSE(engine.hasFocus(button.get()));
    EXPECT_FALSE(button->pressed());
    up(160, 300);
    EXPECT_EQ(releases, 0);
    EXPECT_EQ(played(), std::vector<std::string>{"snd_button.mp3"});
}

} // namespace
