// A beach view left while its finger is still down: the stroke is given up,
// so its end, wherever it comes, acts on nothing, and the view's next touch
// starts afresh.
#include "frame/back_key.hpp"
#include "tests/beach/beach_rig.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace {

using beach_test::Rig;

int count(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

TEST(BeachView, AStrokeHeldWhileTheViewIsLeftIsGivenUp) {
    const struct {
        const char* how;
        bool backKey;
    } cases[] = {{"back key", true}, {"scene change", false}};
    for (const auto& c : cases) {
        Rig rig;
        korvella::installBackKey(rig.app);
        rig.go("b01m");
        rig.touch(kv::TouchPhase::Began, 300, 150);
        if (c.backKey) {
            rig.host.back();
        } else {
            rig.engine.gotoScene("map", kv::Effect::Fade, 800);
        }
        rig.wait(900);
        ASSERT_NE(rig.host.scenes().current(), "b01m") << c.how;
        rig.console.lines.clear();
        // Lifted over the screen now shown: no stroke ends anywhere.
        rig.touch(kv::TouchPhase::Ended, 300, 150);
        EXPECT_EQ(count(rig.console.lines, "End"), 0) << c.how;

        // Back on the view, a tap is one whole stroke of its own.
        rig.go("b01m");
        rig.touch(kv::TouchPhase::Began, 300, 150);
        rig.touch(kv::TouchPhase::Ended, 300, 150);
        EXPECT_EQ(count(rig.console.lines, "End"), 1) << c.how;
        EXPECT_EQ(rig.topImage(), "backinr.png") << c.how;
    }
}

} // namespace
