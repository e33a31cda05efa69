// The game's screens drawn through the headless GL context: leaving out what
// cannot show, and dropping what adds nothing before it is blended, change no
// pixel, in every shape of window. Skipped where no such context can be had.
#include "engine/platform/sdl/offscreen_gl.hpp"
#include "engine/render/gl/gl_renderer.hpp"
#include "tests/support/game_rig.hpp"

#include <GLES2/gl2.h>
#include <cstring>
#include <gtest/gtest.h>

namespace {

const struct {
    const char* scene;
    // A touch on the menu's first page slides to the next.
    bool slide;
} screens[] = {{"menu", false}, {"menu", true},    {"g5", false},        {"g1", false},
               {"map", false},  {"scene1", false}, {"howtoplay", false}, {"menu1", false}};

// Each of the screens in the window's own shape and in ones with bars each
// way, which drawing reaches into: `compare` gets the presentation and
// draws.
template <typename Compare> void forEveryScreenAndWindow(Compare compare) {
    korvella::test::GameRig rig(kv::LayoutSpace::Portrait);
    const struct { int width, height; } windows[] = {{0, 0}, {1400, 960}, {640, 1500}};
    for (const auto& screen : screens) {
        rig.go(screen.scene);
        rig.wait(1200);
        if (screen.slide) {
            rig.tap(160, 300);
            rig.wait(800);
        }
        for (const auto& window : windows) {
            kv::Presentation presentation = kv::Presentation::defaultWindow(rig.host.landscape());
            if (window.width) {
                presentation.windowWidth = rig.host.landscape() ? window.height : window.width;
                presentation.windowHeight = rig.host.landscape() ? window.width : window.height;
            }
            SCOPED_TRACE(testing::Message()
                         << screen.scene << (screen.slide ? " slid" : "") << " in "
                         << presentation.windowWidth << "x" << presentation.windowHeight);
            compare(rig.host.stage(), presentation);
        }
    }
}

TEST(GamePixels, LeavingOutWhatCannotShowChangesNoPixel) {
    std::string error;
    const auto context = kv::sdl::OffscreenGl::create(error);
    if (!context) GTEST_SKIP() << "no headless GL context: " << error;
    kv::gl::GlRenderer everything({}, {.cull = false, .skipClear = false});
    kv::gl::GlRenderer onlyWhatShows;
    ASSERT_TRUE(everything.ready() && onlyWhatShows.ready());

    std::size_t leftOut = 0;
    forEveryScreenAndWindow([&](const kv::Group& stage, const kv::Presentation& presentation) {
        const int w = presentation.windowWidth, h = presentation.windowHeight;
        ASSERT_TRUE(context->bindTarget(w, h));
        everything.draw(stage, presentation);
        const auto all = everything.readPixels(w, h);
        onlyWhatShows.draw(stage, presentation);
        const auto shown = onlyWhatShows.readPixels(w, h);
        leftOut += everything.lastFrame().quads - onlyWhatShows.lastFrame().quads;
        // Within two levels: the pieces of a frame picture interpolate
        // their texture coordinates from corners of their own, and the two
        // renderers' atlas pages differ in size, so that a picture's
        // coordinates round to other filter weights across one texel edge
        // in each direction.
        std::size_t differing = 0;
        for (std::size_t i = 0; i < all.size(); ++i)
            differing += std::abs(all[i] - shown[i]) > 2;
        EXPECT_EQ(differing, 0u);
    });
    // Something was left out on the way.
    EXPECT_GT(leftOut, 0u);
}

TEST(GamePixels, TheSteadyMenuDrawsInAHandfulOfCalls) {
    // Its big backdrop and frame have textures of their own; everything
    // between them shares one atlas page.
    std::string error;
    const auto context = kv::sdl::OffscreenGl::create(error);
    if (!context) GTEST_SKIP() << "no headless GL context: " << error;
    kv::gl::GlRenderer renderer;
    ASSERT_TRUE(renderer.ready());
    korvella::test::GameRig rig(kv::LayoutSpace::Portrait);
    rig.go("menu");
    rig.wait(1200);
    const kv::Presentation presentation = kv::Presentation::defaultWindow(false);
    ASSERT_TRUE(context->bindTarget(presentation.windowWidth, presentation.windowHeight));
    renderer.draw(rig.host.stage(), presentation);
    EXPECT_LE(renderer.lastFrame().drawCalls, 4u);
    ASSERT_EQ(renderer.pageSizes().size(), 1u);
    EXPECT_LT(renderer.pageSizes()[0].first * renderer.pageSizes()[0].second, 2048 * 2048 / 2);
}

// On desktop GL, which the game's window draws with first, a software driver
// is spared blending fragments with no opacity; the frames stay exactly the
// same.
TEST(GamePixels, DroppingWhatAddsNothingChangesNoPixel) {
    using kv::sdl::OffscreenGl;
    std::string error;
    const auto context = OffscreenGl::create(error, OffscreenGl::Api::DesktopGl21);
    if (!context) GTEST_SKIP() << "no headless desktop GL context: " << error;
    kv::gl::GlRenderer blendingAll({}, {.dropClearFragments = false}, OffscreenGl::procAddress);
    kv::gl::GlRenderer dropping({}, {}, OffscreenGl::procAddress);
    ASSERT_TRUE(blendingAll.ready() && dropping.ready());
    const char* device = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const bool software = device && std::strstr(device, "llvmpipe");
    EXPECT_EQ(dropping.dropsClearFragments(), software) << device;
    EXPECT_FALSE(blendingAll.dropsClearFragments());

    forEveryScreenAndWindow([&](const kv::Group& stage, const kv::Presentation& presentation) {
        const int w = presentation.windowWidth, h = presentation.windowHeight;
        ASSERT_TRUE(context->bindTarget(w, h));
        blendingAll.draw(stage, presentation);
        const auto all = blendingAll.readPixels(w, h);
        dropping.draw(stage, presentation);
        const auto dropped = dropping.readPixels(w, h);
        ASSERT_EQ(all.size(), dropped.size());
        std::size_t differing = 0;
        for (std::size_t i = 0; i < all.size(); ++i)
            differing += all[i] != dropped[i];
        EXPECT_EQ(differing, 0u);
    });
}

} // namespace
