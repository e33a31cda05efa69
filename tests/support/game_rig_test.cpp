// The whole-game rig fails a test with a message, never by reading through
// null, when what a test asks of it is not there.
#include "extras/info_screen.hpp"
#include "extras/sample_scene.hpp"
#include "tests/support/game_rig.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace {

TEST(GameRig, AskingForWhatIsNotThereThrowsNamingIt) {
    korvella::test::GameRig rig(kv::LayoutSpace::Portrait);
    rig.go("scene1");
    struct Case {
        const char* what;
        std::function<void()> ask;
        const char* named;
    };
    const Case cases[] = {
        {"an object of no such name", [&] { rig.object("nothing"); }, "nothing"},
        {"a picture of no such name", [&] { rig.image("nothing"); }, "nothing"},
        {"a picture that is a text", [&] { rig.image("memText"); }, "memText"},
        {"the module of a missing scene", [&] { rig.module<korvella::SampleScene>("g21"); }, "g21"},
        {"a module of another type", [&] { rig.module<korvella::InfoScreen>("scene1"); }, "scene1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.ask();
            ADD_FAILURE() << "did not throw";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
        }
    }
    // What is there is found.
    EXPECT_EQ(rig.image("background").name, "background");
    EXPECT_NO_THROW(rig.module<korvella::SampleScene>("scene1"));
}

} // namespace
