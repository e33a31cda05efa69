// The memory figure of the sample scenes, on an engine whose heap always
// holds 512.5 kilobytes.
#include "extras/sample_scene.hpp"
#include "frame/startup.hpp"
#include "tests/support/test_engine.hpp"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Where a text's box lies across the content area, ends and middle.
struct Span {
    double left, right;
    double middle() const { return (left + right) / 2; }
    double width() const { return right - left; }
};

Span across(const kv::Text& text) {
    const kv::Box box = text.localBox();
    const kv::Affine toContent = text.worldTransform();
    const double middleY = (box.y0 + box.y1) / 2;
    const double a = toContent.apply({box.x0, middleY}).x;
    const double b = toContent.apply({box.x1, middleY}).x;
    return {std::min(a, b), std::max(a, b)};
}

TEST(SampleScene, MemoryFigureIsKilobytesOverAThousandInMegabytesOnTheMiddle) {
    kv::test::TestEngine t(KORVELLA_ASSET_DIR);
    korvella::App app{t.engine};
    korvella::defineScenes(app);
    t.engine.gotoScene("scene1");

    auto* memText = dynamic_cast<kv::Text*>(t.host.scenes().currentView()->find("memText"));
    ASSERT_NE(memText, nullptr);
    EXPECT_EQ(memText->text(), "MemUsage: ");
    const Span before = across(*memText);
    EXPECT_NEAR(before.middle(), kv::contentWidth / 2, 0.01);

    t.wait(1100);
    EXPECT_EQ(memText->text(), "MemUsage: 0.5125MB");
    // The figure lengthens the text on both sides: still on the middle of the
    // screen and inside it.
    const Span after = across(*memText);
    EXPECT_GT(after.width(), before.width() + 20);
    EXPECT_NEAR(after.middle(), kv::contentWidth / 2, 0.01);
    EXPECT_GE(after.left, 0);
    EXPECT_LE(after.right, kv::contentWidth);

    t.engine.gotoScene("scene2");
    EXPECT_EQ(memText->text(), "MemUsage: ");
}

} // namespace
