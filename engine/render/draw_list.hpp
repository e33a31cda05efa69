// The stage flattened into one stream of textured, coloured triangles in
// window pixels, cut into batches only where the picture or the mask texture
// changes. No GL in here, so what batches with what is testable without a
// context; GlRenderer uploads and draws the result.
#pragma once

#include "engine/display/display_object.hpp"
#include "engine/render/frame_renderer.hpp"
#include "engine/render/presentation.hpp"
#include "engine/render/visible_cells.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace kv {

struct Vertex {
    // Window pixels, y down.
    float x, y;
    // Picture texture coordinates.
    float u, v;
    // Mask texture coordinates; outside 0..1 the mask hides.
    float mu, mv;
    // Premultiplied by the opacity.
    std::uint8_t r, g, b, a;
};

// Where a picture lies in a texture: an atlas page or a texture of its own.
struct TextureRegion {
    unsigned texture = 0;
    // The picture's rectangle in the texture, 0 to 1.
    Box uv{0, 0, 1, 1};
    // Pixels of the picture that are clear and may be left out (a frame
    // picture's window); none when empty.
    Box clear;
    // The cells of a mostly clear picture that show, corners in its units;
    // the whole picture where there is none.
    const CellMesh* visible = nullptr;
};

// A piece of a text: its rectangle in the pixels of the line's bitmap, and
// where that rectangle lies in a texture.
struct TextureQuad {
    unsigned texture = 0;
    Box pixels;
    Box uv;
};

// A text laid out for the screen at a pixel scale: the size of the line's
// bitmap and its glyphs (or the whole line) as pieces of textures.
struct TextLine {
    double pixelScale = 1;
    int width = 0;
    int height = 0;
    std::span<const TextureQuad> pieces;
};

// Where the draw list gets its textures; GlRenderer uploads them, tests hand
// out plain numbers.
class TextureSource {
  public:
    virtual ~TextureSource() = default;
    virtual TextureRegion image(const ImageRef& source) = 0;
    // A mask is sampled over its whole texture, 0 to 1.
    virtual unsigned mask(const ImageRef& source) = 0;
    virtual TextLine text(const Text& text, double pixelScale) = 0;
    // 1 x 1 white: unmasked pictures use it as mask.
    virtual unsigned white() = 0;
    // A point of a texture that is white, so that rectangles join the batch
    // of the pictures around them; nothing where the texture has none.
    virtual std::optional<Point> whiteIn(unsigned texture) = 0;
    // What rectangles draw with where the texture at hand has no white: the
    // texture most pictures are in, so that the batch goes on after them.
    virtual unsigned solid() = 0;
    // The cells of `partCell` pixels that show of a part of a picture drawn
    // on its own (a letter of a glyph sheet), the part's rectangle in the
    // picture's pixels and the corners from its top left; none where the
    // part is best drawn whole.
    static constexpr int partCell = 4;
    virtual const CellMesh* visiblePart(const ImageRef& source, const Box& part) {
        (void)source;
        (void)part;
        return nullptr;
    }
    // Whether every texel of the texture is fully opaque, so that what is
    // drawn of it in an opaque colour covers what lies below.
    virtual bool opaque(unsigned texture) {
        (void)texture;
        return false;
    }
};

struct Batch {
    unsigned texture = 0;
    unsigned mask = 0;
    // Indices are relative to firstVertex, so that 16-bit indices (all that
    // WebGL 1 guarantees) reach every vertex of a batch.
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    // What the whole batch is like, so that it can be drawn the cheaper way.
    enum Look : std::uint32_t {
        // Every vertex white and fully opaque: the texture's colour as it is.
        White = 1,
        // Nothing of it lets through what lies below: an opaque texture
        // unmasked, every vertex fully opaque.
        Opaque = 2,
        // Every texel drawn onto exactly one window pixel, centre on centre:
        // nearest sampling reads what filtering would.
        TexelExact = 4,
    };
    std::uint32_t look = 0;
};

// A mask's rectangle in the masked picture's own units, centred on the
// object's point and shifted by maskX, maskY.
struct MaskPlacement {
    double centreX = 0, centreY = 0, width = 0, height = 0;
    // Mask texture coordinates of a point in the object's own units.
    Point at(Point local) const {
        return {(local.x - centreX) / width + 0.5, (local.y - centreY) / height + 0.5};
    }
};
MaskPlacement maskPlacement(const Image& image);

// Pixels per unit of an object drawn with this transform, quantized to steps
// of a quarter octave so that a text being scaled is not rasterized anew
// every frame, and so that common scales (1, 2, 4) stay exact.
double textPixelScale(const Affine& toWindow);

// The window pixels the content area covers; the rest are the bars.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};
PixelRect contentRect(const Presentation& presentation);
// Where drawing may reach: the content area and half its size around it, so
// that a frame picture can dress the letterbox bars, while the far parts of a
// scene (the other pages of a menu) stay out of sight in a wide window.
PixelRect drawableRect(const Presentation& presentation);

// What a frame may leave out because it cannot show, and how it is handed
// over; all on, unless a test or a benchmark compares.
struct DrawOptions {
    // Objects wholly outside the drawable rectangle.
    bool cull = true;
    // The clear centres of frame pictures, and the clear cells of mostly
    // clear pictures.
    bool skipClear = true;
    // A busy frame handed to a software driver in parts (GlRenderer), so
    // that it rasterizes the first while the rest is set up.
    bool handOverInParts = true;
    // Fragments with no opacity, which add nothing, dropped before they are
    // blended, where that spares a software driver the blending of wholly
    // clear blocks (GlRenderer).
    bool dropClearFragments = true;
    // Batches that cover what lies below drawn without blending, and white
    // ones without their vertex colour (GlRenderer).
    bool cheaperLooks = true;
};

class DrawList {
  public:
    static constexpr std::uint32_t maxBatchVertices = 65535;

    // Steady frames reuse the buffers' room and allocate nothing.
    void build(const Group& stage, const Presentation& presentation, TextureSource& textures,
               DrawOptions options = {});

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<std::uint16_t>& indices() const { return indices_; }
    const std::vector<Batch>& batches() const { return batches_; }
    FrameStats stats() const { return {batches_.size(), quads_}; }
    // The same triangles in the same batches, vertex for vertex.
    bool sameAs(const DrawList& other) const;
    void swap(DrawList& other) noexcept;
    // The window pixels blended: the area of every triangle within the
    // drawable rectangle, counted again where triangles overlap. Worked out
    // when asked, not while drawing.
    double blendedPixels() const;

  private:
    void walk(const DisplayObject& object, const Affine& parent, double parentAlpha);
    // Whether a part of a picture (in its pixels, the texture holding
    // `pixelScale` texels a pixel) drawn at these window corners puts each
    // texel on one window pixel.
    static bool texelExact(const Point (&window)[4], const Box& part, double pixelScale);
    std::uint32_t lookOf(const Batch& batch) const;
    void addImage(const Image& image, const Affine& m, double alpha);
    void addText(const Text& text, const Affine& m, double alpha);
    void addRect(const RoundedRect& rect, const Affine& m, double alpha);
    // A box's corners in window pixels, clockwise from its top left.
    static void corners(const Affine& m, const Box& box, Point (&window)[4]);
    // Whether a box of an object's own units lies wholly outside what shows.
    bool outside(const Point (&window)[4]) const;
    bool outside(const Affine& m, const Box& box) const;
    // Room for so many vertices in a batch of these textures; returns the
    // index of the first new vertex within the batch.
    std::uint16_t reserve(unsigned texture, unsigned mask, std::uint32_t vertexCount,
                          bool texelExact = false);
    // The texture rectangles use now, and the point of it that is white.
    unsigned solidTexture(Point& whiteUv);
    // A vertex at a window point; `local`, the same point in the object's
    // units, places the mask.
    void vertex(Point window, Point local, Point uv, const MaskPlacement* mask, Vertex colour);
    // The same vertex, for a caller that has taken its room.
    static Vertex makeVertex(Point window, Point local, Point uv, const MaskPlacement* mask,
                             Vertex colour);
    void quad(unsigned texture, unsigned maskTexture, const Point (&window)[4], const Box& box,
              const Box& uv, const MaskPlacement* mask, Vertex colour, bool texelExact = false);
    // A picture but for its clear centre: the eight cells of a 3 x 3 grid
    // around it, sharing their corners so that no seam shows.
    void bezel(unsigned texture, unsigned maskTexture, const Affine& m, const double (&xs)[4],
               const double (&ys)[4], const double (&us)[4], const double (&vs)[4],
               const MaskPlacement* mask, Vertex colour);
    // Rings between each outline and the next, outermost first, in one
    // colour each: every outline's vertices are made once, for the rings on
    // both of its sides.
    void rings(const Affine& m, std::span<const std::vector<Point>* const> outlines,
               std::span<const Vertex> colours);
    // The cosine and sine of the angles of a rounded corner's points, for
    // every corner of a rectangle, kept while rectangles use as many points.
    const std::vector<Point>& arc(int segments);
    void fan(const Affine& m, const std::vector<Point>& outline, Vertex colour);
    // A picture as the cells of it that show.
    void cells(unsigned texture, unsigned maskTexture, const Affine& m, const Box& box,
               const Box& uv, const CellMesh& mesh, double width, double height,
               const MaskPlacement* mask, Vertex colour);

    TextureSource* textures_ = nullptr;
    DrawOptions options_;
    // Window pixels, as the scissor lets them through.
    Box drawable_;
    std::vector<Vertex> vertices_;
    std::vector<std::uint16_t> indices_;
    std::vector<Batch> batches_;
    std::size_t quads_ = 0;
    // Scratch outlines for rectangles, kept for their room.
    std::vector<Point> outlineA_, outlineB_, outlineC_, outlineD_;
    std::vector<Point> arc_;
    int arcSegments_ = 0;
};

} // namespace kv
