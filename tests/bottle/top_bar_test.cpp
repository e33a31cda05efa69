#include "game/top_bar.hpp"
#include "tests/bottle/bottle_rig.hpp"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

using bottle_test::Rig;

// The pictures drawn as flat plates; every other bar picture is a raised button.
const std::set<std::string> platePictures = {"bt2.png", "bt4.png",  "bt5.png", "bt6.png",
                                             "bt8.png", "fbt3.png", "fbt5.png"};

// On every bottle screen, a bar place that shows looks like a button exactly
// when a release over it does something: writes a line or leaves the screen.
TEST(TopBar, EveryShownPlaceThatDoesNothingIsAPlateAndEveryOtherAButton) {
    for (const char* screen : {"g4", "g5", "g6", "g7", "g8"}) {
        for (int n = 1; n <= korvella::barButtonCount; ++n) {
            Rig rig;
            rig.go(screen);
            const auto* button = dynamic_cast<kv::Image*>(rig.find("bt" + std::to_string(n)));
            if (!button || button->alpha == 0 ||
                button->y - korvella::barButtonHeight / 2 >= korvella::canvasHeight)
                continue;
            rig.console.lines.clear();
            rig.tap(button->x, button->y);
            const std::string file = button->source->file;
            rig.wait(900);
            const bool acts = !rig.console.lines.empty() || rig.host.scenes().current() != screen;
            EXPECT_EQ(platePictures.contains(file), !acts) << screen << " bt" << n << " " << file;
        }
    }
}

} // namespace
