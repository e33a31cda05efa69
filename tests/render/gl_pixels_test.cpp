// What the renderer draws, read back from the headless GL context. Skipped
// where no such context can be had.
#include "engine/platform/sim/png_file.hpp"
#include "engine/render/gl/gl_renderer.hpp"
#include "engine/render/gl/offscreen_gl.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

struct Rgba {
    int r, g, b, a;
};

// Pictures made for the tests, one colour per region.
void writePicture(const std::string& path, int width, int height,
                  const std::function<Rgba(int x, int y)>& colour) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgba c = colour(x, y);
            for (const int v : {c.r, c.g, c.b, c.a})
                rgba.push_back(static_cast<std::uint8_t>(v));
        }
    ASSERT_TRUE(kv::sim::writePng(path, width, height, rgba));
}

// Each test process writes its own pictures: ctest runs several at once, and
// the sanitizer build may run beside the plain one.
std::string pictureDir() {
    static const std::string dir = [] {
        const std::string path = testing::TempDir() + "korvella_gl_" + std::to_string(getpid());
        std::filesystem::create_directories(path);
        return path;
    }();
    return dir;
}

class GlPixels : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::string error;
        context_ = kv::gl::OffscreenGl::create(error).release();
        if (!context_) skipReason_ = "no headless GL context: " + error;
        const std::string dir = pictureDir();
        writePicture(dir + "/red.png", 20, 20, [](int, int) { return Rgba{255, 0, 0, 255}; });
        // Left half red, right half blue.
        writePicture(dir + "/halves.png", 40, 20, [](int x, int) {
            return x < 20 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255};
        });
        writePicture(dir + "/white.png", 40, 40, [](int, int) { return Rgba{255, 255, 255, 255}; });
        // White shows on the left, black hides on the right.
        writePicture(dir + "/mask.png", 40, 40, [](int x, int) {
            return x < 20 ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 255};
        });
        writePicture(dir + "/green.png", 8, 8, [](int, int) { return Rgba{0, 255, 0, 255}; });
        writePicture(dir + "/blue.png", 8, 8, [](int, int) { return Rgba{0, 0, 255, 255}; });
        // A picture with a sharp copy that tells the two apart: grey, and
        // red and blue columns a pixel wide at twice the pixels.
        writePicture(dir + "/stripes.png", 4, 4, [](int, int) { return Rgba{128, 128, 128, 255}; });
        writePicture(dir + "/stripes@2x.png", 8, 8, [](int x, int) {
            return x % 2 == 0 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255};
        });
        // A white frame 4 units wide around a clear middle, and its copy:
        // only the copy's middle is large enough to be left out when drawn.
        for (const int scale : {1, 2})
            writePicture(dir + (scale == 1 ? "/frame.png" : "/frame@2x.png"), 60 * scale,
                         60 * scale, [scale](int x, int y) {
                             const int ux = x / scale, uy = y / scale;
                             const bool border = ux < 4 || ux >= 56 || uy < 4 || uy >= 56;
                             return border ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 0};
                         });
        // An opaque white square in a transparent black border.
        writePicture(dir + "/edge.png", 8, 8, [](int x, int y) {
            const bool inside = x >= 2 && x < 6 && y >= 2 && y < 6;
            return inside ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 0};
        });
    }
    static void TearDownTestSuite() {
        delete context_;
        context_ = nullptr;
        std::error_code ignored;
        std::filesystem::remove_all(pictureDir(), ignored);
    }

    void SetUp() override {
        if (!context_) GTEST_SKIP() << skipReason_;
        renderer_ = std::make_unique<kv::gl::GlRenderer>();
        ASSERT_TRUE(renderer_->ready()) << renderer_->error();
    }
    void TearDown() override { renderer_.reset(); }

    std::shared_ptr<kv::Image> image(kv::Group& parent, const std::string& file, double x,
                                     double y) {
        const kv::ImageRef source = images_.get(file);
        auto object = std::make_shared<kv::Image>(source, source->width, source->height);
        object->x = x;
        object->y = y;
        parent.insert(object);
        return object;
    }

    void draw(const kv::Presentation& presentation = kv::Presentation::defaultWindow(false)) {
        ASSERT_TRUE(context_->bindTarget(presentation.windowWidth, presentation.windowHeight));
        renderer_->draw(stage_, presentation);
        width_ = presentation.windowWidth;
        pixels_ = renderer_->readPixels(presentation.windowWidth, presentation.windowHeight);
    }

    // A pixel of the last frame, in window pixels from the top left.
    Rgba at(int x, int y) const {
        const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    static inline kv::gl::OffscreenGl* context_ = nullptr;
    static inline std::string skipReason_;
    kv::Log log_;
    kv::ImageStore images_{pictureDir(), log_};
    std::unique_ptr<kv::gl::GlRenderer> renderer_;
    kv::Group stage_;
    int width_ = 0;
    std::vector<std::uint8_t> pixels_;
};

#define EXPECT_COLOUR(pixel, R, G, B)                                                              \
    do {                                                                                           \
        const Rgba got = (pixel);                                                                  \
        EXPECT_NEAR(got.r, R, 3);                                                                  \
        EXPECT_NEAR(got.g, G, 3);                                                                  \
        EXPECT_NEAR(got.b, B, 3);                                                                  \
    } while (0)

TEST_F(GlPixels, DrawsAPictureWhereItStandsAndLeavesTheRestBlack) {
    image(stage_, "red.png", 160, 240);
    draw();
    // Content (160, 240) is window (320, 480); the picture is 40 pixels wide.
    EXPECT_COLOUR(at(320, 480), 255, 0, 0);
    EXPECT_COLOUR(at(302, 462), 255, 0, 0);
    EXPECT_COLOUR(at(290, 480), 0, 0, 0);
    EXPECT_COLOUR(at(0, 0), 0, 0, 0);
    EXPECT_EQ(at(0, 0).a, 255);
    EXPECT_EQ(renderer_->lastFrame().drawCalls, 1u);
    EXPECT_EQ(renderer_->lastFrame().quads, 1u);
}

TEST_F(GlPixels, ASharpCopyKeepsThePicturesSizeWithDenserPixels) {
    kv::ImageStore sharp(pictureDir(), log_);
    sharp.setDevicePixelsPerUnit(2);
    for (const char* file : {"stripes.png", "frame.png"}) {
        const kv::ImageRef source = sharp.get(file);
        ASSERT_EQ(source->pixelScale, 2) << file;
        auto object = std::make_shared<kv::Image>(source, source->width, source->height);
        object->x = file[0] == 's' ? 100 : 200;
        object->y = file[0] == 's' ? 100 : 300;
        stage_.insert(object);
    }
    draw();
    // Stripes: 4 units, 8 window pixels from (196, 196), one texel a pixel.
    for (int x = 196; x < 204; ++x) {
        SCOPED_TRACE(x);
        EXPECT_COLOUR(at(x, 200), x % 2 == 0 ? 255 : 0, 0, x % 2 == 0 ? 0 : 255);
    }
    EXPECT_COLOUR(at(195, 200), 0, 0, 0);
    EXPECT_COLOUR(at(204, 200), 0, 0, 0);
    // Frame: 60 units from window (340, 540); its clear middle, found on the
    // dense pixels, is left out in units, so every side of the frame shows.
    for (const auto& [x, y] : {std::pair{342, 600}, {456, 600}, {400, 542}, {400, 656}}) {
        SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
        EXPECT_COLOUR(at(x, y), 255, 255, 255);
    }
    EXPECT_COLOUR(at(400, 600), 0, 0, 0);
    EXPECT_COLOUR(at(462, 600), 0, 0, 0);
}

TEST_F(GlPixels, TurnedAndFlippedPicturesLandWhereExpected) {
    // The red half of "halves.png" is on its left; where does it go?
    const struct {
        const char* what;
        double rotation, xScale, yScale;
        int redX, redY, blueX, blueY;
    } cases[] = {
        {"as it is", 0, 1, 1, 300, 480, 340, 480},
        {"turned a quarter clockwise", 90, 1, 1, 320, 460, 320, 500},
        {"flipped sideways", 0, -1, 1, 340, 480, 300, 480},
        {"turned and flipped", 90, -1, 1, 320, 500, 320, 460},
        {"upside down", 180, 1, 1, 340, 480, 300, 480},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        stage_.clear();
        auto object = image(stage_, "halves.png", 160, 240);
        object->rotation = c.rotation;
        object->xScale = c.xScale;
        object->yScale = c.yScale;
        draw();
        EXPECT_COLOUR(at(c.redX, c.redY), 255, 0, 0);
        EXPECT_COLOUR(at(c.blueX, c.blueY), 0, 0, 255);
    }
}

TEST_F(GlPixels, LandscapeScenesAreTurnedBackUpright) {
    // A landscape frame root as the engine makes one; the picture's red half
    // stays on the left in the landscape window.
    auto root = std::make_shared<kv::Group>();
    const kv::SpacePlacement placement = kv::spacePlacement(kv::LayoutSpace::Landscape);
    root->x = placement.x;
    root->y = placement.y;
    root->rotation = placement.rotation;
    stage_.insert(root);
    image(*root, "halves.png", 240, 160);
    draw(kv::Presentation::defaultWindow(true));
    EXPECT_COLOUR(at(460, 320), 255, 0, 0);
    EXPECT_COLOUR(at(500, 320), 0, 0, 255);
}

TEST_F(GlPixels, AMaskHidesWhereItIsBlackAndOutsideItself) {
    const struct {
        const char* what;
        double maskX;
        Rgba left, right;
    } cases[] = {
        {"mask in place", 0, {255, 255, 255, 255}, {0, 0, 0, 255}},
        // Moved right by half its width: its white half covers the picture's
        // right half, and the left half is outside the mask.
        {"mask moved right", 20, {0, 0, 0, 255}, {255, 255, 255, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        stage_.clear();
        auto object = image(stage_, "white.png", 160, 240);
        object->mask = images_.get("mask.png");
        object->maskX = c.maskX;
        draw();
        // Picture 80 pixels wide around window x 320.
        EXPECT_COLOUR(at(300, 480), c.left.r, c.left.g, c.left.b);
        EXPECT_COLOUR(at(340, 480), c.right.r, c.right.g, c.right.b);
    }
}

TEST_F(GlPixels, TransparentEdgesDoNotDarkenWhenMagnified) {
    auto back = std::make_shared<kv::RoundedRect>(320, 480, 0);
    back->x = 160;
    back->y = 240;
    stage_.insert(back);
    auto object = image(stage_, "edge.png", 160, 240);
    object->xScale = object->yScale = 10;
    draw();
    // Across the picture's soft edge the white never dips below white.
    int darkest = 255;
    for (int x = 240; x < 400; ++x)
        darkest = std::min({darkest, at(x, 480).r, at(x, 480).g, at(x, 480).b});
    EXPECT_GE(darkest, 250);
}

TEST_F(GlPixels, TextsAndRectanglesShowInTheirColours) {
    const kv::FontRef face =
        kv::FontFace::load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", kv::Log{});
    auto text = std::make_shared<kv::Text>(face, "HHHH", 40, false);
    text->x = 160;
    text->y = 120;
    text->colour = {0, 255, 0};
    stage_.insert(text);
    auto rect = std::make_shared<kv::RoundedRect>(100, 60, 12);
    rect->x = 160;
    rect->y = 360;
    rect->fill = {{255, 255, 0}, 1};
    rect->stroke = {{0, 0, 255}, 1};
    rect->strokeWidth = 4;
    stage_.insert(rect);
    draw();
    int green = 0, other = 0;
    for (int y = 180; y < 300; ++y)
        for (int x = 100; x < 540; ++x) {
            const Rgba p = at(x, y);
            if (p.g > 200 && p.r < 40 && p.b < 40) ++green;
            if (p.r > 40 || p.b > 40) ++other;
        }
    EXPECT_GT(green, 2000);
    EXPECT_EQ(other, 0);
    // Rectangle: yellow inside, its blue outline 8 pixels wide at the edge,
    // its rounded corner clear of paint.
    EXPECT_COLOUR(at(320, 720), 255, 255, 0);
    EXPECT_COLOUR(at(224, 720), 0, 0, 255);
    EXPECT_COLOUR(at(222, 662), 0, 0, 0);
}

TEST_F(GlPixels, TextsThatGoAwayTakeTheirLayoutsWithThem) {
    const kv::FontRef face =
        kv::FontFace::load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", kv::Log{});
    const kv::Presentation presentation = kv::Presentation::defaultWindow(false);
    ASSERT_TRUE(context_->bindTarget(640, 960));
    for (int rebuild = 0; rebuild < 3; ++rebuild) {
        // A menu built anew: three new texts each time.
        stage_.clear();
        for (int i = 0; i < 3; ++i)
            stage_.insert(std::make_shared<kv::Text>(face, "Start", 16, false));
        renderer_->draw(stage_, presentation);
        EXPECT_EQ(renderer_->textCount(), 3u);
    }
    stage_.clear();
    renderer_->draw(stage_, presentation);
    EXPECT_EQ(renderer_->textCount(), 0u);
}

TEST_F(GlPixels, PicturesSharingAPageDoNotBleedIntoOneAnother) {
    // Solid pictures placed side by side on one atlas page, drawn magnified
    // and shrunk: filtered at its edge, each shows only its own colour.
    const struct {
        const char* file;
        Rgba colour;
    } pictures[] = {{"red.png", {255, 0, 0, 255}},
                    {"green.png", {0, 255, 0, 255}},
                    {"blue.png", {0, 0, 255, 255}}};
    for (const double scale : {7.3, 0.35}) {
        SCOPED_TRACE(scale);
        stage_.clear();
        double x = 60;
        for (const auto& p : pictures) {
            auto object = image(stage_, p.file, x, 240);
            object->width = object->height = 8;
            object->xScale = object->yScale = scale;
            object->rotation = 10;
            x += 100;
        }
        draw();
        EXPECT_EQ(renderer_->lastFrame().drawCalls, 1u);
        x = 60;
        for (const auto& p : pictures) {
            SCOPED_TRACE(p.file);
            // Every pixel the picture touches, out to where it fades.
            const int cx = static_cast<int>(x * 2), reach = static_cast<int>(8 * scale * 1.5) + 2;
            int touched = 0;
            for (int py = 480 - reach; py <= 480 + reach; ++py)
                for (int px = cx - reach; px <= cx + reach; ++px) {
                    const Rgba got = at(px, py);
                    if (got.r + got.g + got.b == 0) continue;
                    ++touched;
                    // Premultiplied over black: a fraction of its own colour.
                    const int foreign = (p.colour.r ? 0 : got.r) + (p.colour.g ? 0 : got.g) +
                                        (p.colour.b ? 0 : got.b);
                    EXPECT_EQ(foreign, 0) << px << "," << py;
                }
            EXPECT_GT(touched, 0);
            x += 100;
        }
    }
}

TEST_F(GlPixels, TextsDrawGlyphByGlyphAsTheirLineBitmap) {
    const kv::FontRef face =
        kv::FontFace::load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", kv::Log{});
    // One pixel a unit, the text's bitmap on whole pixels: what shows is the
    // line's coverage itself.
    const kv::Presentation presentation{320, 480, false};
    for (const char* line : {"Let's Spin!!!", "Number of Players 7", "AVAWAY 0123"}) {
        SCOPED_TRACE(line);
        stage_.clear();
        auto text = std::make_shared<kv::Text>(face, line, 23, false);
        text->anchorX = text->anchorY = 0;
        text->x = 21;
        text->y = 30;
        stage_.insert(text);
        draw(presentation);
        const kv::TextBitmap bitmap = face->rasterize(line, 23, 1);
        int worst = 0;
        for (int y = 0; y < bitmap.height; ++y)
            for (int x = 0; x < bitmap.width; ++x) {
                const int expected = bitmap.alpha[static_cast<std::size_t>(y) * bitmap.width + x];
                // The bitmap starts a pixel left of the text.
                worst = std::max(worst, std::abs(at(20 + x, 30 + y).g - expected));
            }
        EXPECT_LE(worst, 1);
    }
}

TEST_F(GlPixels, ABusyFrameHandedOverInPartsDrawsWhatItDrawsWhole) {
    // Overlapping, turned, half-clear pictures, masked ones among them so
    // that batches end between the parts and within them: where the driver
    // takes a frame in parts, no triangle goes missing or comes twice.
    const char* files[] = {"red.png", "halves.png", "green.png", "edge.png"};
    for (int i = 0; i < 4000; ++i) {
        auto object = image(stage_, files[i % 4], (i * 37) % 320, (i * 53) % 480);
        object->rotation = (i * 7) % 360;
        object->alpha = 0.3 + 0.07 * (i % 10);
        if (i % 450 == 449) object->mask = images_.get("mask.png");
    }
    draw();
    const std::vector<std::uint8_t> inParts = pixels_;
    renderer_ =
        std::make_unique<kv::gl::GlRenderer>(kv::Log{}, kv::DrawOptions{.handOverInParts = false});
    draw();
    EXPECT_GT(renderer_->lastFrame().drawCalls, 8u);
    EXPECT_TRUE(pixels_ == inParts);
}

TEST_F(GlPixels, PicturesKeepTheirPixelsWhenTheirPageGrows) {
    // Gradients, so that a picture read from rows other than its own shows.
    const std::string dir = pictureDir();
    writePicture(dir + "/grow_small.png", 120, 80, [](int x, int y) {
        return Rgba{x * 2, y * 3, 128, 255};
    });
    writePicture(dir + "/grow_wide.png", 1000, 460, [](int x, int y) {
        return Rgba{(x * 7) % 256, (y * 5) % 256, 255 - x / 4, 255};
    });
    writePicture(dir + "/grow_tall.png", 700, 640, [](int x, int y) {
        return Rgba{y % 256, (x * 3) % 256, (x + y) % 256, 255};
    });
    const kv::FontRef face =
        kv::FontFace::load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", kv::Log{});
    auto addText = [&](const char* line, double y) {
        auto text = std::make_shared<kv::Text>(face, line, 30, false);
        text->x = 160;
        text->y = y;
        stage_.insert(text);
        return text;
    };
    auto maxDifference = [](const std::vector<std::uint8_t>& a,
                            const std::vector<std::uint8_t>& b) {
        int worst = a.size() == b.size() ? 0 : 256;
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
            worst = std::max(worst, std::abs(a[i] - b[i]));
        return worst;
    };

    image(stage_, "grow_small.png", 80, 60);
    addText("Before", 150);
    auto rect = std::make_shared<kv::RoundedRect>(100, 40, 8);
    rect->x = 160;
    rect->y = 220;
    rect->fill = {{255, 255, 0}, 1};
    stage_.insert(rect);
    draw();
    const std::vector<std::uint8_t> before = pixels_;
    const auto firstSize = renderer_->pageSizes();

    // The small picture and the first text are written into the frame before
    // the big pictures make the page grow within it; what was on the page
    // is carried over from the frame before.
    std::vector<std::shared_ptr<kv::DisplayObject>> added;
    for (const auto& [file, x] : {std::pair{"grow_wide.png", 90.0}, {"grow_tall.png", 240.0}}) {
        auto object = image(stage_, file, x, 360);
        object->xScale = object->yScale = 0.15;
        added.push_back(object);
    }
    added.push_back(addText("After Zq", 440));
    draw();
    const std::vector<std::uint8_t> grown = pixels_;
    const auto grownSize = renderer_->pageSizes();
    ASSERT_EQ(firstSize.size(), 1u);
    ASSERT_EQ(grownSize.size(), 1u);
    // Wider and taller, and still not the whole square.
    EXPECT_LT(firstSize[0].first, grownSize[0].first);
    EXPECT_LT(firstSize[0].second, grownSize[0].second);
    EXPECT_LT(grownSize[0].first * grownSize[0].second, 2048 * 2048);
    EXPECT_EQ(renderer_->lastFrame().drawCalls, 1u);
    EXPECT_COLOUR(at(320, 440), 255, 255, 0);
    // Both texts show, white on black, in their bands of window rows.
    for (const int middle : {300, 880}) {
        SCOPED_TRACE(middle);
        int lit = 0;
        for (int y = middle - 30; y < middle + 30; ++y)
            for (int x = 0; x < width_; ++x)
                lit += at(x, y).r > 200 && at(x, y).b > 200;
        EXPECT_GT(lit, 500);
    }

    // The first frame's stage on the grown page: texture coordinates differ
    // only in their rounding.
    for (const auto& object : added)
        stage_.remove(object.get());
    draw();
    EXPECT_LE(maxDifference(pixels_, before), 1);

    // A renderer that had all of it from its first frame places it alike.
    for (const auto& object : added)
        stage_.insert(object);
    renderer_ = std::make_unique<kv::gl::GlRenderer>();
    draw();
    EXPECT_EQ(renderer_->pageSizes(), grownSize);
    EXPECT_EQ(maxDifference(pixels_, grown), 0);
}

TEST_F(GlPixels, ARendererMadeAfterTheFirstIsGoneDrawsTheSamePixels) {
    // As after a lost context: the first renderer let the decoded pixels go,
    // the second decodes them again.
    auto masked = image(stage_, "white.png", 60, 60);
    masked->mask = images_.get("mask.png");
    image(stage_, "halves.png", 160, 240)->tint = {128, 255, 255};
    image(stage_, "missing.png", 260, 400);
    const kv::FontRef face =
        kv::FontFace::load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", kv::Log{});
    auto text = std::make_shared<kv::Text>(face, "Again", 30, true);
    text->x = 160;
    text->y = 120;
    stage_.insert(text);
    draw();
    const std::vector<std::uint8_t> first = pixels_;
    for (const char* file : {"white.png", "mask.png", "halves.png", "missing.png"})
        EXPECT_FALSE(images_.get(file)->holdsPixels()) << file;

    renderer_.reset();
    renderer_ = std::make_unique<kv::gl::GlRenderer>();
    draw();
    EXPECT_TRUE(pixels_ == first);
    // Something of each drew.
    EXPECT_COLOUR(at(100, 120), 255, 255, 255);
    EXPECT_COLOUR(at(300, 480), 128, 0, 0);
    EXPECT_GT(at(520, 800).r, 150);
}

} // namespace

namespace {

TEST_F(GlPixels, AFrameIsDrawnOnlyWhenSomethingOnItChanged) {
    const kv::Presentation presentation = kv::Presentation::defaultWindow(false);
    ASSERT_TRUE(context_->bindTarget(presentation.windowWidth, presentation.windowHeight));
    auto red = image(stage_, "red.png", 100, 100);
    EXPECT_TRUE(renderer_->drawIfChanged(stage_, presentation));
    EXPECT_FALSE(renderer_->drawIfChanged(stage_, presentation));
    const struct {
        const char* what;
        std::function<void()> change;
        bool drawn;
    } steps[] = {
        {"nothing", [] {}, false},
        {"a move", [&] { red->x = 101; }, true},
        {"a move back and forth", [&] { red->x = 120, red->x = 101; }, false},
        {"a tint",
         [&] {
             red->tint = {255, 0, 0};
         },
         true},
        {"hidden", [&] { red->visible = false; }, true},
        {"still hidden, moved", [&] { red->x = 50; }, false},
        {"shown again", [&] { red->visible = true; }, true},
        {"a part of the picture",
         [&] {
             red->sourceRect = kv::Box{0, 0, 10, 20};
         },
         true},
        {"a new picture", [&] { image(stage_, "green.png", 200, 200); }, true},
        {"the target lost", [&] { renderer_->forgetSubmitted(); }, true},
        {"a wider window", [] {}, true},
    };
    kv::Presentation shown = presentation;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        if (std::string(step.what) == "a wider window") shown.windowWidth = 700;
        ASSERT_TRUE(context_->bindTarget(shown.windowWidth, shown.windowHeight));
        EXPECT_EQ(renderer_->drawIfChanged(stage_, shown), step.drawn);
    }
}

} // namespace
