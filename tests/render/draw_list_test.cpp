#include "engine/render/gl/draw_list.hpp"

#include <gtest/gtest.h>
#include <map>

namespace {

using kv::gl::DrawList;

// Hands out one number per picture, as GlRenderer hands out textures.
class NumberedTextures final : public kv::gl::TextureSource {
  public:
    kv::gl::TextureRegion image(const kv::ImageRef& source) override {
        return {number(source), {0, 0, 1, 1}, clear};
    }
    unsigned mask(const kv::ImageRef& source) override { return number(source); }
    // A text is one piece of texture 99.
    kv::gl::TextLine text(const kv::Text&, double pixelScale) override {
        return {pixelScale, 10, 10, std::span(&line_, 1)};
    }
    unsigned white() override { return 1; }
    std::optional<kv::Point> whiteIn(unsigned texture) override {
        if (texture == 1) return kv::Point{0.5, 0.5};
        return std::nullopt;
    }
    unsigned solid() override { return 1; }

    // The clear part every picture reports.
    kv::Box clear;

  private:
    unsigned number(const kv::ImageRef& source) {
        auto [it, added] = ids_.try_emplace(source.get(), next_);
        if (added) ++next_;
        return it->second;
    }
    kv::gl::TextureQuad line_{99, {0, 0, 10, 10}, {0, 0, 1, 1}};
    std::map<const kv::ImageSource*, unsigned> ids_;
    unsigned next_ = 2;
};

std::shared_ptr<kv::Image> addImage(kv::Group& parent, const kv::ImageRef& source) {
    auto image = std::make_shared<kv::Image>(source, source->width, source->height);
    image->x = 100;
    image->y = 100;
    parent.insert(image);
    return image;
}

struct Built {
    DrawList list;
    NumberedTextures textures;
};

void build(Built& b, const kv::Group& stage) {
    b.list.build(stage, kv::Presentation::defaultWindow(false), b.textures);
}

TEST(DrawList, BreaksBatchesOnlyWhereTheTexturesChange) {
    const kv::ImageRef a = kv::ImageStore::placeholder("a.png");
    const kv::ImageRef b = kv::ImageStore::placeholder("b.png");
    const kv::ImageRef m = kv::ImageStore::placeholder("m.png");
    const struct {
        const char* what;
        std::vector<char> objects;
        std::size_t batches;
    } cases[] = {
        {"one picture a hundred times", std::vector<char>(100, 'a'), 1},
        {"two pictures taking turns", {'a', 'b', 'a', 'b'}, 4},
        {"runs of the same picture", {'a', 'a', 'b', 'b', 'b', 'a'}, 3},
        // Masked ('M': a with mask m) and unmasked use different masks.
        {"masked after unmasked", {'a', 'M', 'M', 'a'}, 3},
        // Rectangles draw with the white texture.
        {"rectangles batch together", {'r', 'r', 'a', 'r'}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        kv::Group stage;
        for (const char kind : c.objects) {
            if (kind == 'r') {
                stage.insert(std::make_shared<kv::RoundedRect>(20, 10, 3));
                continue;
            }
            auto image = addImage(stage, kind == 'b' ? b : a);
            if (kind == 'M') image->mask = m;
        }
        Built built;
        build(built, stage);
        EXPECT_EQ(built.list.batches().size(), c.batches);
        EXPECT_EQ(built.list.stats().drawCalls, c.batches);
    }
}

TEST(DrawList, StartsANewBatchBeforeSixteenBitIndicesRunOut) {
    const kv::ImageRef a = kv::ImageStore::placeholder("a.png");
    kv::Group stage;
    // 20,000 quads are 80,000 vertices.
    for (int i = 0; i < 20000; ++i)
        addImage(stage, a);
    Built built;
    build(built, stage);
    const auto& batches = built.list.batches();
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(built.list.stats().quads, 20000u);
    for (const auto& batch : batches) {
        EXPECT_LE(batch.vertexCount, DrawList::maxBatchVertices);
        for (std::uint32_t i = 0; i < batch.indexCount; ++i)
            EXPECT_LT(built.list.indices()[batch.firstIndex + i], batch.vertexCount);
    }
    EXPECT_EQ(batches[0].indexCount + batches[1].indexCount, built.list.indices().size());
}

TEST(DrawList, OpacityMultipliesDownAndHiddenSubtreesDrawNothing) {
    const kv::ImageRef a = kv::ImageStore::placeholder("a.png");
    kv::Group stage;
    auto faded = std::make_shared<kv::Group>();
    faded->alpha = 0.5;
    stage.insert(faded);
    auto image = addImage(*faded, a);
    image->alpha = 0.5;
    image->tint = {255, 0, 0};

    auto hidden = std::make_shared<kv::Group>();
    hidden->visible = false;
    stage.insert(hidden);
    addImage(*hidden, a);
    auto transparent = std::make_shared<kv::Group>();
    transparent->alpha = 0;
    stage.insert(transparent);
    addImage(*transparent, a);
    addImage(stage, a)->visible = false;

    Built built;
    build(built, stage);
    EXPECT_EQ(built.list.stats().quads, 1u);
    ASSERT_EQ(built.list.vertices().size(), 4u);
    const kv::gl::Vertex& v = built.list.vertices()[0];
    // A quarter opacity, the colour premultiplied.
    EXPECT_EQ(v.a, 64);
    EXPECT_EQ(v.r, 64);
    EXPECT_EQ(v.g, 0);
}

TEST(DrawList, PlacesQuadsThroughTheObjectsAndThePresentation) {
    const kv::ImageRef a = kv::ImageStore::placeholder("a.png");
    kv::Group stage;
    stage.x = 10;
    auto image = addImage(stage, a);
    image->width = 40;
    image->height = 20;
    image->rotation = 90;
    image->anchorX = 0;
    image->anchorY = 0;
    image->sourceRect = kv::Box{16, 0, 48, 32};
    Built built;
    build(built, stage);
    const auto& v = built.list.vertices();
    ASSERT_EQ(v.size(), 4u);
    // Corners top-left, top-right, bottom-right of the unturned picture;
    // window 640 x 960 is twice the content size.
    const struct {
        float x, y, u, v;
    } expected[] = {{220, 200, 0.25f, 0}, {220, 280, 0.75f, 0}, {180, 280, 0.75f, 0.5f}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(v[i].x, expected[i].x, 1e-3);
        EXPECT_NEAR(v[i].y, expected[i].y, 1e-3);
        EXPECT_NEAR(v[i].u, expected[i].u, 1e-6);
        EXPECT_NEAR(v[i].v, expected[i].v, 1e-6);
    }
}

TEST(DrawList, MaskCoordinatesFollowTheOffsetAndTheMaskSize) {
    // Sources of 64 x 64 pixels.
    const kv::ImageRef picture = kv::ImageStore::placeholder("f1m1.png");
    const kv::ImageRef mask = kv::ImageStore::placeholder("f1m1m.png");
    const struct {
        const char* what;
        double width, maskX, maskWidth;
        kv::Point local;
        kv::Point expected;
    } cases[] = {
        {"centred on the object's point", 64, 0, 0, {0, 0}, {0.5, 0.5}},
        {"at the picture's own size", 64, 0, 0, {32, -32}, {1, 0}},
        {"shifted right", 64, 16, 0, {16, 0}, {0.5, 0.5}},
        {"shifted left, the corner", 64, -227.5, 0, {-32, 32}, {(-32 + 227.5) / 64 + 0.5, 1}},
        // The mask's pixels scale with the picture's.
        {"picture drawn at double size", 128, 0, 0, {64, 0}, {1, 0.5}},
        {"mask of a given width", 64, 0, 32, {16, 0}, {1, 0.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        kv::Image image(picture, c.width, 64);
        image.mask = mask;
        image.maskX = c.maskX;
        image.maskWidth = c.maskWidth;
        const kv::Point at = kv::gl::maskPlacement(image).at(c.local);
        EXPECT_NEAR(at.x, c.expected.x, 1e-9);
        EXPECT_NEAR(at.y, c.expected.y, 1e-9);
    }

    // The same coordinates reach the vertices.
    kv::Group stage;
    auto image = addImage(stage, picture);
    image->mask = mask;
    image->maskX = 16;
    Built built;
    build(built, stage);
    const auto& v = built.list.vertices();
    ASSERT_EQ(v.size(), 4u);
    // Left of the mask's edge: hidden.
    EXPECT_FLOAT_EQ(v[0].mu, -0.25f);
    EXPECT_FLOAT_EQ(v[0].mv, 0);
    EXPECT_FLOAT_EQ(v[2].mu, 0.75f);
    EXPECT_FLOAT_EQ(v[2].mv, 1);
}

TEST(Presentation, LetterboxesAndTurnsLandscapeBackUpright) {
    const struct {
        int width, height;
        bool landscape;
        kv::Point content;
        kv::Point window;
    } cases[] = {
        {640, 960, false, {0, 0}, {0, 0}},
        {640, 960, false, {320, 480}, {640, 960}},
        // Bars left and right.
        {1000, 960, false, {0, 0}, {180, 0}},
        // Bars above and below.
        {640, 640, false, {160, 0}, {320, 0}},
        {640, 640, false, {0, 480}, {320 - 640.0 / 3, 640}},
        // The landscape frame's top-left corner is the content's top right.
        {960, 640, true, {320, 0}, {0, 0}},
        {960, 640, true, {0, 480}, {960, 640}},
        {1200, 640, true, {320, 0}, {120, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.width << "x" << c.height << " landscape " << c.landscape << " at "
                     << c.content.x << "," << c.content.y);
        const kv::Presentation p{c.width, c.height, c.landscape};
        const kv::Point w = p.contentToWindow().apply(c.content);
        EXPECT_NEAR(w.x, c.window.x, 1e-9);
        EXPECT_NEAR(w.y, c.window.y, 1e-9);
        const kv::Point back = p.windowToContent(w);
        EXPECT_NEAR(back.x, c.content.x, 1e-9);
        EXPECT_NEAR(back.y, c.content.y, 1e-9);
    }

    // A landscape scene's frame point lands where a sideways phone shows it.
    const kv::Affine frameToWindow = kv::Presentation::defaultWindow(true).contentToWindow() *
                                     kv::frameToContent(kv::LayoutFrame::Landscape);
    const kv::Point w = frameToWindow.apply({40, 160});
    EXPECT_NEAR(w.x, 80, 1e-9);
    EXPECT_NEAR(w.y, 320, 1e-9);

    const kv::gl::PixelRect bars = kv::gl::contentRect({1000, 960, false});
    EXPECT_EQ(bars.x, 180);
    EXPECT_EQ(bars.y, 0);
    EXPECT_EQ(bars.width, 640);
    EXPECT_EQ(bars.height, 960);

    // Drawing reaches half the content's size into the bars, within the window.
    const kv::gl::PixelRect wide = kv::gl::drawableRect({2000, 960, false});
    EXPECT_EQ(wide.x, 680 - 320);
    EXPECT_EQ(wide.width, 1280);
    EXPECT_EQ(wide.y, 0);
    EXPECT_EQ(wide.height, 960);
    const kv::gl::PixelRect tall = kv::gl::drawableRect({640, 1400, false});
    EXPECT_EQ(tall.y, 0);
    EXPECT_EQ(tall.height, 1400);
}

TEST(DrawList, RasterizesTextsAtTheirOnScreenScale) {
    const struct {
        kv::Affine m;
        double scale;
    } cases[] = {
        {kv::Affine{}, 1},
        {kv::Affine::of(0, 0, 0, 2, 2), 2},
        {kv::Affine::of(5, 5, 45, 2, 2), 2},
        {kv::Affine::of(0, 0, 0, -4, 1), 4},
        // A quarter octave up from 1.1.
        {kv::Affine::of(0, 0, 0, 1.1, 1.1), std::exp2(0.25)},
        {kv::Affine::of(0, 0, 0, 0, 0), 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(kv::gl::textPixelScale(c.m), c.scale, 1e-9);
}

} // namespace
