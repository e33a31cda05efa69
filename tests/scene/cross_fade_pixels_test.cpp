// A cross-fade as the player sees it, read back from the headless GL
// context: the old picture gives way to the new one in proportion, without
// dimming on the way. Skipped where no such context can be had.
#include "engine/render/gl/gl_renderer.hpp"
#include "engine/render/gl/offscreen_gl.hpp"
#include "tests/support/test_engine.hpp"

#include <gtest/gtest.h>

namespace {

// A scene that fills its frame with one colour.
class PlainScene : public kv::Scene {
  public:
    PlainScene(kv::Engine& engine, kv::LayoutSpace space, kv::Colour colour)
        : engine_(engine), space_(space), colour_(colour) {}
    kv::LayoutSpace space() const override { return space_; }
    void created(kv::Group& view) override {
        const kv::SpaceSize size = kv::spaceSize(space_);
        engine_.newRect(view, {.width = size.width,
                               .height = size.height,
                               .x = size.width / 2,
                               .y = size.height / 2,
                               .fill = {colour_, 1}});
    }

  private:
    kv::Engine& engine_;
    kv::LayoutSpace space_;
    kv::Colour colour_;
};

TEST(CrossFadePixels, TheOldPictureGivesWayToTheNewInProportionWithoutDimming) {
    std::string error;
    const auto context = kv::gl::OffscreenGl::create(error);
    if (!context) GTEST_SKIP() << "no headless GL context: " << error;
    kv::gl::GlRenderer renderer;
    ASSERT_TRUE(renderer.ready()) << renderer.error();

    const kv::Colour grey{180, 180, 180}, red{220, 40, 40}, blue{40, 40, 220};
    const struct {
        kv::Colour from, to;
        kv::LayoutSpace toSpace;
        double progress;
    } cases[] = {
        {grey, grey, kv::LayoutSpace::Portrait, 0.5}, {grey, grey, kv::LayoutSpace::Canvas, 0.25},
        {grey, grey, kv::LayoutSpace::Canvas, 0.75},  {red, blue, kv::LayoutSpace::Portrait, 0.5},
        {red, blue, kv::LayoutSpace::Canvas, 0.25},
    };
    for (const auto& c : cases) {
        kv::test::TestEngine t;
        t.host.scenes().define("from", [&] {
            return std::make_unique<PlainScene>(t.engine, kv::LayoutSpace::Portrait, c.from);
        });
        t.host.scenes().define(
            "to", [&] { return std::make_unique<PlainScene>(t.engine, c.toSpace, c.to); });
        t.engine.gotoScene("from", kv::Effect::None, 0);
        t.wait(100);
        const double changeMs = 900;
        t.engine.gotoScene("to", kv::Effect::CrossFade, changeMs);
        t.wait(changeMs * c.progress);

        const kv::Presentation window = kv::Presentation::defaultWindow(false);
        ASSERT_TRUE(context->bindTarget(window.windowWidth, window.windowHeight));
        renderer.draw(t.host.stage(), window);
        const auto pixels = renderer.readPixels(window.windowWidth, window.windowHeight);
        const std::size_t middle =
            (static_cast<std::size_t>(window.windowHeight / 2) * window.windowWidth +
             window.windowWidth / 2) *
            4;
        // The clock moves in whole frames, so the fade stands within one
        // frame of the time asked for.
        const double p = t.host.scenes().view("to")->parent()->alpha;
        ASSERT_NEAR(p, c.progress, 0.04);
        const double want[] = {c.from.r + (c.to.r - c.from.r) * p,
                               c.from.g + (c.to.g - c.from.g) * p,
                               c.from.b + (c.to.b - c.from.b) * p};
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_NEAR(pixels[middle + channel], want[channel], 3)
                << "channel " << channel << " at " << p;
    }
}

} // namespace
