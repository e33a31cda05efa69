// The monkey with many fingers, through the host as the platforms drive it:
// ten fingers and the mouse, each phase in any order, over every screen.
// Under the sanitized build a fault anywhere on the way stops the run.
#include "tests/monkey/monkey.hpp"
#include "frame/startup.hpp"
#include "tests/support/test_engine.hpp"

#include <gtest/gtest.h>

namespace {

using korvella::monkey::Dice;
using kv::TouchPhase;

TEST(FingerMonkey, ManyFingersOverEveryScreenLeaveTheGameSettled) {
    const kv::Effect effects[] = {kv::Effect::None, kv::Effect::Fade, kv::Effect::CrossFade,
                                  kv::Effect::SlideLeft, kv::Effect::SlideUp};
    const TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved,
                                 TouchPhase::Ended, TouchPhase::Cancelled};
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE(testing::Message() << "monkey seed " << seed);
        // The whole game as it starts, back key and themes included.
        kv::test::TestEngine rig(KORVELLA_ASSET_DIR);
        rig.random.fixSeed(seed);
        rig.host.start([](kv::Engine& engine) -> std::shared_ptr<void> {
            return korvella::startGame(engine);
        });
        Dice dice(seed);
        for (int event = 0; event < 4000; ++event) {
            const int kind = dice.range(1, 100);
            if (kind <= 20) {
                rig.wait(korvella::monkey::waitMs(dice));
            } else if (kind <= 80) {
                const std::int64_t finger =
                    dice.chance(10) ? kv::Host::mouse : static_cast<std::int64_t>(dice.range(0, 9));
                const kv::Point at{korvella::monkey::coordinate(dice),
                                   korvella::monkey::coordinate(dice)};
                rig.host.touch(finger, phases[dice.range(0, 4)], at);
            } else if (kind <= 85) {
                rig.tilt.value = korvella::monkey::tiltReading(dice);
            } else if (kind <= 95) {
                rig.host.gotoScene(dice.pick(korvella::monkey::sceneNames()),
                                   effects[dice.range(0, 4)], dice.range(0, 1500));
            } else if (kind <= 98) {
                rig.host.back();
            } else {
                // The window lost: the touch in play is cancelled.
                rig.host.cancelTouch();
            }
        }
        rig.host.cancelTouch();
        rig.wait(5000);
        EXPECT_FALSE(rig.host.scenes().transitioning());
        EXPECT_FALSE(rig.host.scenes().current().empty());
        EXPECT_GT(rig.frames(), 1000u);
    }
}

} // namespace
