// The memory figure of the sample scenes, on an engine whose heap always
// holds 512.5 kilobytes.
#include "extras/sample_scene.hpp"
#include "tests/support/test_engine.hpp"

#include <gtest/gtest.h>

namespace {

TEST(SampleScene, MemoryFigureIsKilobytesOverAThousandInMegabytes) {
    kv::test::TestEngine t(KORVELLA_ASSET_DIR);
    korvella::App app{t.engine};
    korvella::defineScenes(app);
    t.engine.gotoScene("scene1");
    t.wait(1100);

    auto* memText = dynamic_cast<kv::Text*>(t.host.scenes().currentView()->find("memText"));
    ASSERT_NE(memText, nullptr);
    EXPECT_EQ(memText->text(), "MemUsage: 0.5125MB");
    // Placed by its centre, so the longer text still sits on the middle.
    EXPECT_EQ(memText->x, kv::contentWidth / 2);
    EXPECT_EQ(memText->anchorX, 0.5);

    t.engine.gotoScene("scene2");
    EXPECT_EQ(memText->text(), "MemUsage: ");
}

} // namespace
