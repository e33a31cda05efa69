// The game's screens drawn through the headless GL context: leaving out what
// cannot show, and dropping what adds nothing before it is blended, change no
// pixel, in every shape of window. Skipped where no such context can be had.
#include "engine/render/gl/gl_renderer.hpp"
#include "engine/render/gl/offscreen_gl.hpp"
#include "tests/support/game_rig.hpp"

#include <GLES2/gl2.h>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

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

// Bytes of two frames further apart than `levels`; every byte when their
// sizes differ.
std::size_t bytesApart(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                       int levels) {
    if (a.size() != b.size()) return std::max(a.size(), b.size());
    std::size_t apart = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        apart += std::abs(a[i] - b[i]) > levels;
    return apart;
}

// The frame as each of two renderers draws it into the context's target.
std::pair<std::vector<std::uint8_t>, std::vector<std::uint8_t>>
framesOf(kv::gl::OffscreenGl& context, kv::gl::GlRenderer& first, kv::gl::GlRenderer& second,
         const kv::Group& stage, const kv::Presentation& presentation) {
    const int w = presentation.windowWidth, h = presentation.windowHeight;
    if (!context.bindTarget(w, h)) {
        ADD_FAILURE() << "no target of " << w << "x" << h;
        return {};
    }
    first.draw(stage, presentation);
    auto firstFrame = first.readPixels(w, h);
    second.draw(stage, presentation);
    return {std::move(firstFrame), second.readPixels(w, h)};
}

TEST(GamePixels, LeavingOutWhatCannotShowChangesNoPixel) {
    std::string error;
    const auto context = kv::gl::OffscreenGl::create(error);
    if (!context) GTEST_SKIP() << "no headless GL context: " << error;
    kv::gl::GlRenderer everything({}, {.cull = false, .skipClear = false});
    kv::gl::GlRenderer onlyWhatShows;
    ASSERT_TRUE(everything.ready() && onlyWhatShows.ready());

    std::size_t leftOut = 0;
    forEveryScreenAndWindow([&](const kv::Group& stage, const kv::Presentation& presentation) {
        const auto [all, shown] =
            framesOf(*context, everything, onlyWhatShows, stage, presentation);
        leftOut += everything.lastFrame().quads - onlyWhatShows.lastFrame().quads;
        // Within two levels: the pieces of a frame picture interpolate
        // their texture coordinates from corners of their own, and the two
        // renderers' atlas pages differ in size, so that a picture's
        // coordinates round to other filter weights across one texel edge
        // in each direction.
        EXPECT_EQ(bytesApart(all, shown, 2), 0u);
    });
    // Something was left out on the way.
    EXPECT_GT(leftOut, 0u);
}

TEST(GamePixels, TheSteadyMenuDrawsInAHandfulOfCalls) {
    // Its big backdrop and frame have textures of their own; everything
    // between them shares one atlas page.
    std::string error;
    const auto context = kv::gl::OffscreenGl::create(error);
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

// A frame the renderer would skip as unchanged is drawn all the same here,
// and must be exactly the frame before it; on the screens that rest, frames
// are skipped, and the menu's moving backdrop never is.
TEST(GamePixels, AFrameSkippedAsUnchangedWouldHaveBeenTheSame) {
    std::string error;
    const auto context = kv::gl::OffscreenGl::create(error);
    if (!context) GTEST_SKIP() << "no headless GL context: " << error;
    kv::gl::GlRenderer renderer;
    ASSERT_TRUE(renderer.ready());
    korvella::test::GameRig rig(kv::LayoutSpace::Portrait);
    for (const char* scene : {"menu", "g5", "party", "g6", "myvalut", "map", "menu1", "g1"}) {
        SCOPED_TRACE(scene);
        rig.go(scene);
        rig.wait(600);
        const kv::Presentation presentation = kv::Presentation::defaultWindow(rig.host.landscape());
        const int w = presentation.windowWidth, h = presentation.windowHeight;
        ASSERT_TRUE(context->bindTarget(w, h));
        renderer.draw(rig.host.stage(), presentation);
        std::vector<std::uint8_t> before = renderer.readPixels(w, h);
        int skipped = 0;
        // Through the last of the screen's settling, into its rest.
        for (int frame = 0; frame < 45; ++frame) {
            rig.wait(kv::Engine::frameMs);
            renderer.prepare(rig.host.stage(), presentation);
            const bool same = renderer.sameAsSubmitted();
            renderer.submit(presentation);
            std::vector<std::uint8_t> now = renderer.readPixels(w, h);
            if (same) {
                ++skipped;
                EXPECT_EQ(bytesApart(before, now, 0), 0u) << "frame " << frame;
            }
            before = std::move(now);
        }
        if (std::string(scene) == "menu")
            EXPECT_EQ(skipped, 0);
        else
            EXPECT_GT(skipped, 0);
    }
}

// Batches that cover what lies below are drawn without blending, white ones
// with the texture alone: the frames stay exactly the same, on desktop GL
// with its alpha test as on GL ES.
TEST(GamePixels, TheCheaperWaysOfDrawingChangeNoPixel) {
    using kv::gl::OffscreenGl;
    int contexts = 0;
    std::string error;
    for (const auto api : {OffscreenGl::Api::GlEs2, OffscreenGl::Api::DesktopGl21}) {
        const auto context = OffscreenGl::create(error, api);
        if (!context) continue;
        ++contexts;
        kv::gl::GlRenderer blendingAll({}, {.cheaperLooks = false}, OffscreenGl::procAddress);
        kv::gl::GlRenderer cheaper({}, {}, OffscreenGl::procAddress);
        ASSERT_TRUE(blendingAll.ready() && cheaper.ready());
        forEveryScreenAndWindow([&](const kv::Group& stage, const kv::Presentation& presentation) {
            const auto [all, looks] = framesOf(*context, blendingAll, cheaper, stage, presentation);
            EXPECT_EQ(bytesApart(all, looks, 0), 0u);
        });
    }
    if (contexts == 0) GTEST_SKIP() << "no headless GL context: " << error;
}

// On desktop GL, which the game's window draws with first, a software driver
// is spared blending fragments with no opacity; the frames stay exactly the
// same.
TEST(GamePixels, DroppingWhatAddsNothingChangesNoPixel) {
    using kv::gl::OffscreenGl;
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
        const auto [all, dropped] = framesOf(*context, blendingAll, dropping, stage, presentation);
        EXPECT_EQ(bytesApart(all, dropped, 0), 0u);
    });
}

} // namespace
