/*
 * Checks how a tree of objects becomes vertices, indices and batches, and how the content area is
 * fitted into a window, all without GL. A test sets up a small stage, builds a DrawList from it
 * with NumberedTextures as the source of textures, and reads back the batches, vertices, quad
 * counts or blended pixels. What the source reports as clear or opaque has to be set before the
 * build, which reads it. The default portrait window is 640 x 960 pixels for 320 x 480 units, so
 * expected window values are twice the units.
 */
#include "engine/render/draw_list.hpp"

#include <gtest/gtest.h>
#include <map>

namespace {

using kv::DrawList;

// Hands out one number per picture, as GlRenderer hands out textures.
class NumberedTextures final : public kv::TextureSource {
  public:
    // Every picture fills its texture from 0 to 1, so that expected u and v follow straight from
    // the source's pixels.
    kv::TextureRegion image(const kv::ImageRef& source) override {
        return {number(source), {0, 0, 1, 1}, clear};
    }
    // Masks and pictures share one numbering, so a mask never gets the number of a different
    // picture.
    unsigned mask(const kv::ImageRef& source) override { return number(source); }
    // A text is one piece of texture 99.
    kv::TextLine text(const kv::Text&, double pixelScale) override {
        // The span points into this object, which must therefore outlive the use of the line;
        // Built keeps the two side by side.
        return {pixelScale, 10, 10, std::span(&line_, 1)};
    }
    unsigned white() override { return 1; }
    // Only texture 1 offers a white spot. A rectangle after a picture thus cannot draw from the
    // picture's texture and has to change back to the white one.
    std::optional<kv::Point> whiteIn(unsigned texture) override {
        if (texture == 1) return kv::Point{0.5, 0.5};
        return std::nullopt;
    }
    unsigned solid() override { return 1; }
    bool opaque(unsigned texture) override { return texture == opaqueTexture; }

    // The clear part every picture reports.
    kv::Box clear;
    // The texture whose every texel is opaque, if any.
    unsigned opaqueTexture = 0;

  private:
    // The number moves on only when a source is new, so asking again gives the same one. Sources
    // are told apart by address and not by name, and are numbered in the order the build asks for
    // them.
    unsigned number(const kv::ImageRef& source) {
        auto [it, added] = ids_.try_emplace(source.get(), next_);
        if (added) ++next_;
        return it->second;
    }
    kv::TextureQuad line_{99, {0, 0, 10, 10}, {0, 0, 1, 1}};
    std::map<const kv::ImageSource*, unsigned> ids_;
    // Texture 1 is the white one, so pictures begin at 2.
    unsigned next_ = 2;
};

// At its source's 64 x 64 and centred on (100, 100), the picture covers 68 to 132 both ways,
// wholly on screen. It is returned after being inserted, and the parent shares it, so changes made
// before the build still count.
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
            // An M is picture a as well; only the mask set below sets it apart. In a, M, M, a the
            // mask comes and goes, which makes two breaks and three batches.
            auto image = addImage(stage, kind == 'b' ? b : a);
            if (kind == 'M') image->mask = m;
        }
        Built built;
        build(built, stage);
        EXPECT_EQ(built.list.batches().size(), c.batches);
        EXPECT_EQ(built.list.stats().drawCalls, c.batches);
    }
}

// A batch is opaque only where nothing of it lets the target through, and
// white only where every vertex leaves the texture's colour as it is.
TEST(DrawList, TellsWhiteAndOpaqueBatches) {
    using kv::Batch;
    // White hangs on tint and opacity, Opaque on texture, opacity and mask. A tint therefore costs
    // only White and a mask only Opaque, while half opacity costs both, since it also scales the
    // premultiplied colour.
    const struct {
        const char* what;
        bool opaqueTexture;
        kv::Colour tint;
        double alpha;
        bool masked;
        std::uint32_t look;
    } cases[] = {
        {"an opaque picture as it is", true, {}, 1, false, Batch::White | Batch::Opaque},
        {"an opaque picture tinted", true, {200, 255, 255}, 1, false, Batch::Opaque},
        {"an opaque picture half see-through", true, {}, 0.5, false, 0},
        {"an opaque picture masked", true, {}, 1, true, Batch::White},
        {"a picture with clear pixels", false, {}, 1, false, Batch::White},
        {"a picture with clear pixels, tinted", false, {0, 0, 0}, 1, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        kv::Group stage;
        const kv::ImageRef picture = kv::ImageStore::placeholder("a.png");
        const kv::ImageRef mask = kv::ImageStore::placeholder("m.png");
        // Three alike, which must still end up in the one batch asserted below.
        for (int i = 0; i < 3; ++i) {
            auto image = addImage(stage, picture);
            image->tint = c.tint;
            image->alpha = c.alpha;
            if (c.masked) image->mask = mask;
        }
        Built b;
        // The first picture handed out is texture 2.
        b.textures.opaqueTexture = c.opaqueTexture ? 2 : 0;
        build(b, stage);
        ASSERT_EQ(b.list.batches().size(), 1u);
        EXPECT_EQ(b.list.batches()[0].look, c.look);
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
    // A 16-bit index tells 65,536 vertices apart. 80,000 are more than that but fewer than twice
    // as many, so two batches are needed and enough.
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(built.list.stats().quads, 20000u);
    for (const auto& batch : batches) {
        EXPECT_LE(batch.vertexCount, DrawList::maxBatchVertices);
        // Indices count from their batch's own first vertex, so each is held against that batch's
        // vertex count and not the whole list's.
        for (std::uint32_t i = 0; i < batch.indexCount; ++i)
            EXPECT_LT(built.list.indices()[batch.firstIndex + i], batch.vertexCount);
    }
    // Together the batches use every index, so no quad was lost at the break.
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

    // Three ways to draw nothing: a group made invisible, a group at opacity 0 and a single
    // invisible picture. Only the faded picture above is left to give a quad.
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
    // 0.5 * 0.5 * 255 is 63.75, rounded to 64. Red is scaled by the same quarter, and green stays
    // 0 from the tint.
    const kv::Vertex& v = built.list.vertices()[0];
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
    // The anchor set below is the top-left corner, so the picture turns about (110, 100), the
    // stage's 10 added. Its top-right corner, 40 units along, swings to 40 units below, at (110,
    // 140), which is (220, 280) in the window.
    image->rotation = 90;
    image->anchorX = 0;
    image->anchorY = 0;
    // Of a source 64 pixels square, 16 to 48 across is u from 0.25 to 0.75, and 0 to 32 down is v
    // from 0 to 0.5.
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
        // A maskWidth of 0 lets the mask follow the picture's drawn size. Across, the coordinate
        // is (local x - maskX) / mask width + 0.5: with a mask 32 wide, a point at 16 gives 16 /
        // 32 + 0.5 = 1, the mask's right edge.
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
        const kv::Point at = kv::maskPlacement(image).at(c.local);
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
    // Vertex 2 is the bottom-right corner, at 32 from the centre: (32 - 16) / 64 + 0.5 = 0.75. The
    // left corner at -32 gives -0.25 the same way.
    EXPECT_FLOAT_EQ(v[2].mu, 0.75f);
    EXPECT_FLOAT_EQ(v[2].mv, 1);
}

TEST(Presentation, LetterboxesAndTurnsLandscapeBackUpright) {
    // The smaller of the two fits sets the scale, and what is left is halved into bars. 1000 x 960
    // allows 3.125 across but 2 down, so the content is 640 wide with (1000 - 640) / 2 = 180 on
    // each side. 640 x 640 gives 4 / 3, a width of 426.67 and bars of 106.67.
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
        // The way back must undo the way there, bars and turn included.
        const kv::Point back = p.windowToContent(w);
        EXPECT_NEAR(back.x, c.content.x, 1e-9);
        EXPECT_NEAR(back.y, c.content.y, 1e-9);
    }

    // A landscape scene's frame point lands where a sideways phone shows it.
    const kv::Affine spaceToWindow = kv::Presentation::defaultWindow(true).contentToWindow() *
                                     kv::spaceToContent(kv::LayoutSpace::Landscape);
    // The turn into the content area and the turn back in the window cancel out, which leaves only
    // the scale of 2: (40, 160) becomes (80, 320).
    const kv::Point w = spaceToWindow.apply({40, 160});
    EXPECT_NEAR(w.x, 80, 1e-9);
    EXPECT_NEAR(w.y, 320, 1e-9);

    const kv::PixelRect bars = kv::contentRect({1000, 960, false});
    EXPECT_EQ(bars.x, 180);
    EXPECT_EQ(bars.y, 0);
    EXPECT_EQ(bars.width, 640);
    EXPECT_EQ(bars.height, 960);

    // Drawing reaches half the content's size into the bars, within the window.
    const kv::PixelRect wide = kv::drawableRect({2000, 960, false});
    EXPECT_EQ(wide.x, 680 - 320);
    EXPECT_EQ(wide.width, 1280);
    EXPECT_EQ(wide.y, 0);
    EXPECT_EQ(wide.height, 960);
    // The bars here are (1400 - 960) / 2 = 220 pixels, less than the 480 that drawing may reach,
    // so the window's edge is the limit.
    const kv::PixelRect tall = kv::drawableRect({640, 1400, false});
    EXPECT_EQ(tall.y, 0);
    EXPECT_EQ(tall.height, 1400);
}

TEST(DrawList, RasterizesTextsAtTheirOnScreenScale) {
    // The larger of the two scales counts, without its sign and whatever the rotation, and is
    // rounded up to a quarter octave: 1.1 becomes 2^0.25, about 1.19, while 1, 2 and 4 stay. A
    // scale of 0 stays 0, although it has no logarithm to round.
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
        EXPECT_NEAR(kv::textPixelScale(c.m), c.scale, 1e-9);
}

TEST(DrawList, LeavesOutOnlyWhatLiesWhollyOutsideTheDrawableRectangle) {
    const kv::ImageRef a = kv::ImageStore::placeholder("a.png");
    const kv::SpacePlacement landscape = kv::spacePlacement(kv::LayoutSpace::Landscape);
    const kv::Presentation portrait = kv::Presentation::defaultWindow(false);
    // Bars of 680 pixels left and right; drawing reaches 320 into each.
    const kv::Presentation wide{2000, 960, false};
    // The picture reaches 32 units from its centre: at x 351 its left edge is 319, inside the 320
    // units, and at 353 it is 321, outside. Turned by 45 degrees it reaches about 45, so from 362
    // a corner comes in at 317. In the wide window drawing goes 160 units past the edge: at -120
    // the picture ends within that, at -220 its right edge is only at -188.
    const struct {
        const char* what;
        kv::Presentation presentation;
        char kind;
        double x, y, rotation, scale;
        bool inLandscapeSpace;
        bool drawn;
    } cases[] = {
        {"in the middle", portrait, 'i', 160, 240, 0, 1, false, true},
        {"the next menu page", portrait, 'i', 480, 240, 0, 1, false, false},
        {"just touching the right edge", portrait, 'i', 351, 240, 0, 1, false, true},
        {"just past the right edge", portrait, 'i', 353, 240, 0, 1, false, false},
        {"above the top", portrait, 'i', 160, -40, 0, 1, false, false},
        {"its centre off, its size reaching in", portrait, 'i', 360, 240, 0, 2, false, true},
        {"a corner turned in", portrait, 'i', 362, 240, 45, 1, false, true},
        {"unturned, the same place", portrait, 'i', 362, 240, 0, 1, false, false},
        {"in the bar of a wide window", wide, 'i', -120, 240, 0, 1, false, true},
        {"past what the bar shows", wide, 'i', -220, 240, 0, 1, false, false},
        // The landscape frame is turned a quarter into the content area.
        {"landscape, right end", kv::Presentation::defaultWindow(true), 'i', 470, 160, 0, 1, true,
         true},
        {"landscape, past its right end", kv::Presentation::defaultWindow(true), 'i', 520, 160, 0,
         1, true, false},
        {"a rectangle in sight", portrait, 'r', 10, 10, 0, 1, false, true},
        {"a rectangle out of sight", portrait, 'r', -30, 10, 0, 1, false, false},
        {"a text in sight", portrait, 't', 318, 100, 0, 1, false, true},
        {"a text out of sight", portrait, 't', 400, 100, 0, 1, false, false},
    };
    const kv::FontRef face =
        kv::FontFace::load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", kv::Log{});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        kv::Group stage;
        kv::Group* parent = &stage;
        auto root = std::make_shared<kv::Group>();
        // Places a group as the landscape space lies in the content area, so that x runs along the
        // frame's 480 units: from 470 the picture reaches back to 438, from 520 only to 488.
        if (c.inLandscapeSpace) {
            root->x = landscape.x;
            root->y = landscape.y;
            root->rotation = landscape.rotation;
            stage.insert(root);
            parent = root.get();
        }
        kv::ObjectRef object;
        if (c.kind == 'i') object = std::make_shared<kv::Image>(a, 64, 64);
        if (c.kind == 'r') object = std::make_shared<kv::RoundedRect>(40, 20, 4);
        if (c.kind == 't') object = std::make_shared<kv::Text>(face, "Start", 16, false);
        object->x = c.x;
        object->y = c.y;
        object->rotation = c.rotation;
        object->xScale = object->yScale = c.scale;
        parent->insert(object);
        // Without culling each object must give vertices wherever it lies, which shows that an
        // empty list in the other pass comes from culling alone.
        for (const bool cull : {true, false}) {
            Built built;
            built.list.build(stage, c.presentation, built.textures, {cull, true});
            EXPECT_EQ(!built.list.vertices().empty(), c.drawn || !cull) << "cull " << cull;
        }
    }
}

TEST(DrawList, LeavesTheClearCentreOfABezelOut) {
    const kv::ImageRef bezel = kv::ImageStore::placeholder("frame.png");
    const struct {
        const char* what;
        std::optional<kv::Box> sourceRect;
        bool skipClear;
        // Cutting along the clear part's edges makes a grid of three by three, and leaving out the
        // middle gives 8 quads. The left half keeps two columns, six pieces, of which the clear
        // one goes: 5.
        std::size_t quads;
        // Window pixels blended, two a unit: the picture is 64 pixels (and
        // units) a side, its clear centre from 16 to 48.
        double blended;
    } cases[] = {
        {"the whole picture", std::nullopt, true, 8, 128 * 128 - 64 * 64},
        {"drawn whole when asked", std::nullopt, false, 1, 128 * 128},
        {"its left half: the clear part reaches the cut", kv::Box{0, 0, 32, 64}, true, 5,
         64 * 128 - 32 * 64},
        {"a part within the clear centre draws nothing", kv::Box{20, 20, 40, 40}, true, 0, 0},
        {"a part away from it", kv::Box{0, 0, 10, 10}, true, 1, 20 * 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        kv::Group stage;
        auto image = addImage(stage, bezel);
        image->sourceRect = c.sourceRect;
        if (c.sourceRect) {
            // Drawn at the size of the cut, so that a source pixel stays one unit and the blended
            // areas can be worked out from the source.
            image->width = c.sourceRect->x1 - c.sourceRect->x0;
            image->height = c.sourceRect->y1 - c.sourceRect->y0;
        }
        // A quarter turn must change neither the pieces nor their area.
        image->rotation = 90;
        image->tint = {10, 20, 30};
        Built built;
        built.textures.clear = {16, 16, 48, 48};
        built.list.build(stage, kv::Presentation::defaultWindow(false), built.textures,
                         {true, c.skipClear});
        EXPECT_EQ(built.list.stats().quads, c.quads);
        EXPECT_NEAR(built.list.blendedPixels(), c.blended, 1e-3);
        // Each piece has to carry the picture's tint, not just the first.
        for (const kv::Vertex& v : built.list.vertices()) {
            EXPECT_EQ(v.r, 10);
            EXPECT_EQ(v.b, 30);
        }
    }
}

TEST(DrawList, CountsTheBlendedPixelsWithinTheDrawableRectangle) {
    const kv::ImageRef a = kv::ImageStore::placeholder("a.png");
    const struct {
        const char* what;
        double x, y, rotation;
        int copies;
        // Pictures lying over each other count once each, and what falls outside the window does
        // not count. At x 0 half of the 128 pixels across remain, so 64 * 128.
        double pixels;
    } cases[] = {
        // 64 units are 128 window pixels.
        {"on screen", 100, 100, 0, 1, 128 * 128},
        {"twice", 100, 100, 0, 2, 2 * 128 * 128},
        {"half off the left edge", 0, 100, 0, 1, 64 * 128},
        {"a corner in the top-left corner", 0, 0, 0, 1, 64 * 64},
        {"turned, wholly on screen", 100, 100, 30, 1, 128 * 128},
        // The diamond's quarter within the window.
        {"turned an eighth at the corner", 0, 0, 45, 1, 128 * 128 / 4.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        kv::Group stage;
        for (int i = 0; i < c.copies; ++i) {
            auto image = addImage(stage, a);
            image->x = c.x;
            image->y = c.y;
            // The turn is about the picture's centre. At 45 degrees on the window's corner the
            // diamond's diagonals lie along the two window edges, so exactly a quarter of its area
            // is inside.
            image->rotation = c.rotation;
        }
        Built built;
        build(built, stage);
        EXPECT_NEAR(built.list.blendedPixels(), c.pixels, 0.5);
    }
}

} // namespace

TEST(DrawList, MakesEachOutlineOfARoundedRectangleOnce) {
    // Outlines of n points. Fill only: its fan and the ring of its faded
    // edge, 3n triangles. Under a stroke the fill is a fan alone, and the
    // stroke's fades and the solid band between them share their edges; a
    // stroke thinner than a pixel (half a unit here) has no band.
    const struct {
        const char* what;
        // Outlines drawn beyond the fan's own, and the rings between neighbouring ones. With a
        // solid band, three rings share four outlines where separate rings would need six; without
        // the band, two rings share three.
        double strokeWidth;
        std::size_t outlines;
        std::size_t rings;
    } cases[] = {
        {"fill only", 0, 2, 1},
        {"a stroke with a solid band", 4, 4, 3},
        {"a stroke thinner than a pixel", 0.25, 3, 2},
    };
    // The number of points in an outline, taken from the first case and held against the others.
    // That case must stay the one with the fill alone, as only there do the triangles come to 3n.
    std::size_t n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        kv::Group stage;
        auto rect = std::make_shared<kv::RoundedRect>(40, 20, 6);
        rect->x = rect->y = 100;
        rect->fill = {{255, 240, 190}, 1};
        rect->stroke = {{120, 80, 20}, 1};
        rect->strokeWidth = c.strokeWidth;
        stage.insert(rect);
        Built built;
        build(built, stage);
        // A fan of n points has n triangles and a ring between two outlines has 2n. The solid band
        // thus gives n + 3 * 2n = 7n triangles from 1 + 5n vertices, and the thin stroke 5n from 1
        // + 4n.
        const std::size_t triangles = built.list.indices().size() / 3;
        if (n == 0) n = triangles / 3;
        ASSERT_GT(n, 0u);
        // The fan's centre and outline, then the rings' outlines.
        EXPECT_EQ(built.list.vertices().size(), 1 + n + c.outlines * n);
        EXPECT_EQ(triangles, n + 2 * n * c.rings);
    }
}
