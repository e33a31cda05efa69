// The stage flattened into one stream of textured, coloured triangles in
// window pixels, cut into batches only where the picture or the mask texture
// changes. No GL in here, so what batches with what is testable without a
// context; GlRenderer uploads and draws the result.
#pragma once

#include "engine/display/display_object.hpp"
#include "engine/render/frame_renderer.hpp"
#include "engine/render/presentation.hpp"

#include <cstdint>
#include <vector>

namespace kv::gl {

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

// A text rasterized for the screen: its texture and bitmap size in pixels.
struct TextTexture {
    unsigned id = 0;
    int width = 0;
    int height = 0;
    double pixelScale = 1;
};

// Where the draw list gets its textures; GlRenderer uploads them, tests hand
// out plain numbers.
class TextureSource {
  public:
    virtual ~TextureSource() = default;
    virtual unsigned image(const ImageRef& source) = 0;
    virtual TextTexture text(const Text& text, double pixelScale) = 0;
    // 1 x 1 white: rectangles draw with it, unmasked pictures use it as mask.
    virtual unsigned white() = 0;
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

class DrawList {
  public:
    static constexpr std::uint32_t maxBatchVertices = 65535;

    // Steady frames reuse the buffers' room and allocate nothing.
    void build(const Group& stage, const Presentation& presentation, TextureSource& textures);

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<std::uint16_t>& indices() const { return indices_; }
    const std::vector<Batch>& batches() const { return batches_; }
    FrameStats stats() const { return {batches_.size(), quads_}; }

  private:
    void walk(const DisplayObject& object, const Affine& parent, double parentAlpha);
    void addImage(const Image& image, const Affine& m, double alpha);
    void addText(const Text& text, const Affine& m, double alpha);
    void addRect(const RoundedRect& rect, const Affine& m, double alpha);
    // Room for so many vertices in a batch of these textures; returns the
    // index of the first new vertex within the batch.
    std::uint16_t reserve(unsigned texture, unsigned mask, std::uint32_t vertexCount);
    void quad(const Affine& m, const Box& box, const Box& uv, const Image* masked, Vertex colour);
    void ring(const Affine& m, const std::vector<Point>& outer, Vertex outerColour,
              const std::vector<Point>& inner, Vertex innerColour);
    void fan(const Affine& m, const std::vector<Point>& outline, Vertex colour);

    TextureSource* textures_ = nullptr;
    std::vector<Vertex> vertices_;
    std::vector<std::uint16_t> indices_;
    std::vector<Batch> batches_;
    std::size_t quads_ = 0;
    // Scratch outlines for rectangles, kept for their room.
    std::vector<Point> outlineA_, outlineB_, outlineC_, outlineD_;
};

} // namespace kv::gl
