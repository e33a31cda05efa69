#include "engine/render/presentation.hpp"

#include <gtest/gtest.h>

namespace {

using kv::LayoutSpace;

// A phone of 390 x 844 CSS pixels at three device pixels a pixel, held
// upright and sideways.
constexpr int phoneShort = 1170;
constexpr int phoneLong = 2532;

TEST(Presentation, OnAPhoneEverySceneLiesAlongTheScreensLongSide) {
    const struct {
        const char* what;
        int width, height;
        LayoutSpace space;
        // Where the frame's top-left and bottom-right corners land.
        kv::Point topLeft, bottomRight;
        // The frame's x axis on the screen.
        kv::Point xAxis;
    } cases[] = {
        {"portrait scene, upright phone",
         phoneShort,
         phoneLong,
         LayoutSpace::Portrait,
         {0, 388.5},
         {1170, 2143.5},
         {1, 0}},
        {"canvas scene, upright phone",
         phoneShort,
         phoneLong,
         LayoutSpace::Canvas,
         {0, 388.5},
         {1170, 2143.5},
         {1, 0}},
        // Turned: its top edge along the screen's right edge, read with the
        // phone turned to the left.
        {"landscape scene, upright phone",
         phoneShort,
         phoneLong,
         LayoutSpace::Landscape,
         {1170, 388.5},
         {0, 2143.5},
         {0, 1}},
        {"landscape scene, sideways phone",
         phoneLong,
         phoneShort,
         LayoutSpace::Landscape,
         {388.5, 0},
         {2143.5, 1170},
         {1, 0}},
        // Turned the other way: its top edge along the screen's left edge.
        {"portrait scene, sideways phone",
         phoneLong,
         phoneShort,
         LayoutSpace::Portrait,
         {388.5, 1170},
         {2143.5, 0},
         {0, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const kv::Presentation p = kv::Presentation::fillingScreen(c.width, c.height);
        const kv::Affine spaceToWindow = p.contentToWindow() * kv::spaceToContent(c.space);
        const kv::SpaceSize size = kv::spaceSize(c.space);
        const kv::Point topLeft = spaceToWindow.apply({0, 0});
        const kv::Point bottomRight = spaceToWindow.apply({size.width, size.height});
        EXPECT_NEAR(topLeft.x, c.topLeft.x, 1e-6);
        EXPECT_NEAR(topLeft.y, c.topLeft.y, 1e-6);
        EXPECT_NEAR(bottomRight.x, c.bottomRight.x, 1e-6);
        EXPECT_NEAR(bottomRight.y, c.bottomRight.y, 1e-6);
        const kv::Point x = p.spaceXOnWindow(c.space);
        EXPECT_NEAR(x.x, c.xAxis.x, 1e-12);
        EXPECT_NEAR(x.y, c.xAxis.y, 1e-12);
        // A touch on the screen comes back to the frame point under it.
        const kv::Point touched =
            kv::spaceToContent(c.space).inverse().apply(p.windowToContent(topLeft));
        EXPECT_NEAR(touched.x, 0, 1e-9);
        EXPECT_NEAR(touched.y, 0, 1e-9);
    }
}

TEST(Presentation, TheDesktopWindowTurnsOnlyForALandscapeScene) {
    for (const bool landscape : {false, true}) {
        const kv::Presentation window = kv::Presentation::defaultWindow(landscape);
        EXPECT_EQ(window.landscape, landscape);
        // Its shape is the scene's, so the phone's rule gives the same picture.
        EXPECT_EQ(
            kv::Presentation::fillingScreen(window.windowWidth, window.windowHeight).landscape,
            landscape);
        const kv::Point x =
            window.spaceXOnWindow(landscape ? LayoutSpace::Landscape : LayoutSpace::Portrait);
        EXPECT_NEAR(x.x, 1, 1e-12);
        EXPECT_NEAR(x.y, 0, 1e-12);
    }
}

} // namespace
