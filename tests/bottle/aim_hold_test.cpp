/*
 * Holds a finger down in three scenes and checks the ring that shows how long the aim has been
 * held. Its dots light up as the clock runs; at 1000 ms the tick sound and the buzz come once, and
 * lifting the finger hides the ring.
 */
#include "game/aim_hold.hpp"
#include "tests/bottle/bottle_rig.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using bottle_test::Rig;

// Counts the lit dots by their look: direct children that are rounded rectangles, narrower than 20
// and fully opaque. Children of another type or wider are passed over.
int litDots(kv::Group& ring) {
    int lit = 0;
    for (const auto& child : ring.children()) {
        const auto* dot = dynamic_cast<const kv::RoundedRect*>(child.get());
        if (dot && dot->width < 20 && dot->fill.alpha == 1) ++lit;
    }
    return lit;
}

// The hold is shown the same way on both bare bottles and in the party round.
TEST(AimHold, TheRingFillsAroundThePressAndTicksOnceWhenTheAimLocks) {
    for (const char* scene : {"g5", "g8", "party"}) {
        Rig rig;
        std::vector<int> buzzes;
        rig.host.setVibrator([&](int ms) { buzzes.push_back(ms); });
        rig.go(scene);
        rig.wait(100);
        auto& ring = dynamic_cast<kv::Group&>(rig.object("aimHold"));
        EXPECT_FALSE(ring.visible) << scene;

        rig.touch(kv::TouchPhase::Began, 500, 600);
        EXPECT_TRUE(ring.visible) << scene;
        EXPECT_DOUBLE_EQ(ring.x, 500);
        EXPECT_DOUBLE_EQ(ring.y, 600);
        // Half the hold should light about 12 dots; one either way is allowed.
        rig.wait(500);
        const int halfway = litDots(ring);
        EXPECT_GE(halfway, 11) << scene;
        EXPECT_LE(halfway, 13) << scene;
        // Brings the hold to 999 ms, still silent; the next millisecond completes the second and
        // ticks.
        rig.wait(499);
        EXPECT_TRUE(rig.audio.played.empty()) << scene;
        rig.wait(1);
        ASSERT_EQ(rig.audio.played.size(), 1u) << scene;
        EXPECT_NE(rig.audio.played[0].path.find("aimtick.wav"), std::string::npos);
        EXPECT_EQ(rig.audio.played[0].channel, korvella::AimHold::tickChannel);
        EXPECT_EQ(buzzes, std::vector<int>{korvella::AimHold::tickBuzzMs}) << scene;
        EXPECT_EQ(litDots(ring), korvella::AimHold::dotCount);
        // Holding on after the lock must not tick again.
        rig.wait(2000);
        EXPECT_EQ(rig.audio.played.size(), 1u);

        rig.touch(kv::TouchPhase::Ended, 500, 600);
        EXPECT_FALSE(ring.visible) << scene;
        // A press let go before the second has passed never ticks (the
        // party round's spin has a sound of its own).
        rig.tap(100, 600, 999);
        // The count stays at 1, the tick of the first, full hold.
        EXPECT_EQ(std::count_if(rig.audio.played.begin(), rig.audio.played.end(),
                                [](const auto& p) {
                                    return p.path.find("aimtick.wav") != std::string::npos;
                                }),
                  1)
            << scene;
        EXPECT_FALSE(ring.visible);
    }
}

} // namespace
