// The one renderer of the engine, on OpenGL ES 2.0 / WebGL 1 (and desktop GL
// 2.1 with the same shaders): the stage as a few batched draw calls, pictures
// and glyphs packed into shared atlas pages, masks done in the shader,
// textures uploaded once and kept premultiplied.
#pragma once

#include "engine/render/atlas_packer.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/frame_renderer.hpp"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kv::gl {

// An entry point of the current context by name, as SDL_GL_GetProcAddress and
// eglGetProcAddress look one up: how the renderer reaches what a desktop GL
// context has beyond GL ES 2.
using GlProcLookup = void* (*)(const char* name);

class GlRenderer final : public FrameRenderer, private TextureSource {
  public:
    // Needs a current context; its textures and buffers belong to it. The
    // pictures' pixels are let go once uploaded and decoded again from their
    // files by a renderer made after the context was lost. Warnings go to the
    // log. `lookup` reaches the desktop GL entry points the renderer can use
    // where it has them; none are needed.
    explicit GlRenderer(Log log = {}, DrawOptions options = {}, GlProcLookup lookup = nullptr);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // False when the shaders would not build; the reason is in error().
    bool ready() const { return plain_.id != 0; }
    const std::string& error() const { return error_; }

    // Draws into the framebuffer bound now, of the presentation's size.
    void draw(const Group& stage, const Presentation& presentation) override;
    // draw() in its two halves: building the batch and handing its vertices
    // to GL (the frame's CPU work), then clearing the target and issuing the
    // draw calls.
    void prepare(const Group& stage, const Presentation& presentation);
    void submit(const Presentation& presentation);
    // Whether the frame prepared now would put on the target exactly what
    // the last one submitted did: the same triangles, corners, colours and
    // texture coordinates, in the same batches of textures none of which
    // changed since, in a target of the same size.
    bool sameAsSubmitted() const;
    // A screen at rest costs neither the drawing nor the swap.
    bool drawIfChanged(const Group& stage, const Presentation& presentation) override;
    // The target lost what was drawn (a window uncovered, a context
    // restored): the next frame draws whatever it holds.
    void forgetSubmitted() { submittedValid_ = false; }
    FrameStats lastFrame() const override { return stats_; }
    // Whether fragments with no opacity are dropped before blending.
    bool dropsClearFragments() const { return alphaFunc_ != nullptr; }
    // The window pixels the last frame blended, worked out when asked.
    double blendedPixels() const { return (submittedValid_ ? submitted_ : list_).blendedPixels(); }
    std::vector<std::uint8_t> readPixels(int width, int height) override;

    // How many texts are laid out: texts that went away lose theirs.
    std::size_t textCount() const { return texts_.size(); }
    // Atlas pages, and the textures of pictures too big to share one.
    std::size_t textureCount() const;
    // The size of each atlas page's texture: the corner of the page its
    // placed rectangles reach, rounded up to a step.
    std::vector<std::pair<int, int>> pageSizes() const;

  private:
    TextureRegion image(const ImageRef& source) override;
    unsigned mask(const ImageRef& source) override;
    TextLine text(const Text& text, double pixelScale) override;
    unsigned white() override { return white_; }
    std::optional<Point> whiteIn(unsigned texture) override;
    unsigned solid() override;
    bool opaque(unsigned texture) override;
    const CellMesh* visiblePart(const ImageRef& source, const Box& part) override;
    void dropUnusedTexts();

    // A rectangle of an atlas page, or a texture of its own when the block
    // is too big to share one.
    struct Block {
        unsigned texture = 0;
        // The page, or none for a texture of its own.
        int page = -1;
        int x = 0, y = 0;
        int textureWidth = 0, textureHeight = 0;
        // Pixels around the contents: none on a texture of its own, which
        // clamps at its edges anyway.
        int pad = 0;
    };
    // Room for width x height pixels and `pad` around them.
    Block placeBlock(int width, int height, int pad);
    struct Page;
    struct PlacedImage;
    void addPage();
    // The size a page's texture is taken to have while placing: none yet
    // counts as one, and the frame is built again once it has grown.
    static int pageColumns(const Page& page) { return std::max(page.width, 1); }
    static int pageRows(const Page& page) { return std::max(page.height, 1); }
    // The middle of a page's white square, in its texture's coordinates.
    static Point whiteCentre(const Page& page);
    // A picture's rectangle, `width` x `height` within its block's pad, in
    // the block's texture coordinates.
    static Box pictureUv(const Block& block, int width, int height);
    // Whether a block of a page, `width` x `height` with its pad, reaches
    // past the page's texture.
    bool beyondPage(const Block& block, int width, int height) const;
    // Uploads premultiplied RGBA rows into a block within its pad, and fills
    // the pad with the edge pixels (clamped, as a texture of its own is) or
    // leaves it clear; or keeps them for when the page has grown to hold
    // them.
    void uploadPadded(const Block& block, const std::uint8_t* rgba, int width, int height,
                      bool extendEdges);
    // Gives every page's texture the corner its rectangles reach and writes
    // what waited for it. True when a page's texture changed, so that what
    // was placed on it has moved in texture coordinates.
    bool fitPages();
    void growPage(Page& page, int width, int height);
    // Texture coordinates of everything placed, after pages grew.
    void remapPlaces();

    struct AtlasGlyph {
        unsigned texture = 0;
        int page = -1;
        // The glyph's top-left pixel in its texture, and that texture's size.
        int x = 0, y = 0;
        int textureWidth = 0, textureHeight = 0;
    };
    struct GlyphKey {
        const FontFace* face = nullptr;
        char32_t codepoint = 0;
        float shift = 0;
        double size = 0;
        double pixelScale = 0;
        bool operator==(const GlyphKey&) const = default;
    };
    struct GlyphKeyHash {
        std::size_t operator()(const GlyphKey& key) const;
    };
    AtlasGlyph glyph(const FontRef& face, const LineGlyph& glyph, double size, double pixelScale);

    struct TextEntry {
        std::weak_ptr<const DisplayObject> owner;
        std::uint32_t version = 0;
        double pixelScale = 0;
        int width = 0;
        int height = 0;
        std::vector<TextureQuad> pieces;
        std::uint64_t lastFrame = 0;
    };

    struct Program {
        unsigned id = 0;
        int viewportScale = -1;
    };
    enum class Shading { Coloured, Masked, TextureOnly };
    bool buildProgram(Program& out, Shading shading);

    std::string error_;
    DrawOptions options_;
    Program plain_;
    Program masked_;
    // For batches whose vertices are all white: the texture alone.
    Program textureOnly_;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    // Bytes the buffers have room for: a frame of the same size or smaller
    // writes into them instead of making them anew.
    std::size_t vertexCapacity_ = 0;
    std::size_t indexCapacity_ = 0;
    unsigned white_ = 0;
    int maxTextureSize_ = 2048;
    int pageSize_ = 2048;
    bool es_ = true;
    // Mesa's llvmpipe sets up every triangle of a frame on this thread and
    // only then rasterizes on its own threads, at the swap. A busy frame is
    // handed to it in parts, a small one first, so that its threads fill
    // the first part in while the rest is set up. Elsewhere a flush within
    // the frame buys nothing, and on a tiling GPU it costs.
    bool handOverInParts_ = false;
    static constexpr std::uint32_t firstPartIndices = 6 * 1000;
    static constexpr std::uint32_t laterPartIndices = 6 * 3000;
    // llvmpipe blends every 4 x 4 block a triangle touches, clear or not,
    // unless the alpha test has rejected all of the block's fragments, and
    // full-screen layers and glyphs are mostly clear. Only desktop GL has
    // the test (GL ES 2 and WebGL have none), and a GPU, which blends in
    // hardware, gains nothing from it.
    using AlphaFunc = void (*)(unsigned func, float ref);
    AlphaFunc alphaFunc_ = nullptr;
    DrawList list_;
    // The last frame submitted, kept to tell a frame that changes nothing;
    // the two lists take turns, so that neither copies the other.
    DrawList submitted_;
    bool submittedValid_ = false;
    Presentation submittedPresentation_;
    Presentation preparedPresentation_;
    void keepSubmitted(const Presentation& presentation);
    // Bumped whenever a texture's pixels or size change.
    std::uint64_t textureWrites_ = 0;
    std::uint64_t submittedTextureWrites_ = 0;
    FrameStats stats_;
    bool prepared_ = false;
    std::uint64_t frameNumber_ = 0;

    // A page packs rectangles into a corner of its square and its texture
    // holds only that corner: a software driver keeps a texture whole in
    // memory, filled or not.
    struct Page {
        unsigned texture = 0;
        AtlasPacker packer;
        // The texture's size.
        int width = 0, height = 0;
        // The white square's top-left pixel.
        int whiteX = 0, whiteY = 0;
        Point white;
    };
    std::vector<Page> pages_;
    // Decodes a picture into its place and notes its clear centre.
    void writeImage(PlacedImage& placed);
    // What was placed beyond its page's texture in the frame being built:
    // pixels, or a picture yet to be decoded.
    struct PendingWrite {
        std::size_t page = 0;
        int x = 0, y = 0, width = 0, height = 0;
        std::vector<std::uint8_t> rgba;
        ImageRef source;
    };
    std::vector<PendingWrite> pending_;
    // Whether a texture can be read through a framebuffer, which growing a
    // page copies it with; pages are made whole where it cannot.
    bool pagesGrow_ = true;
    // Pictures too big to share a page: more than an eighth of one.
    std::vector<unsigned> ownTextures_;
    // Those of them whose every pixel is fully opaque.
    std::vector<unsigned> opaqueTextures_;
    // Textures sampled nearest now; every other filters. Sets the bound
    // texture's way.
    std::vector<unsigned> nearest_;
    void sampleNearest(unsigned texture, bool nearest);
    // Where each picture drawn so far lies, each picture kept alive with its
    // place so that its address names it for the run.
    struct PlacedImage {
        ImageRef source;
        TextureRegion region;
        // The block it is in, within the pad, for when its page grows.
        Block block;
        int width = 0, height = 0;
        // Its cells that show, where it is mostly clear; corners in units.
        std::optional<CellMesh> visible;
        // Its pixels that show, where it is mostly clear, for its parts.
        std::optional<ShownPixels> shown;
        bool decoded = false;
    };
    // The cells of parts of pictures, by picture and part; nothing for a
    // part best drawn whole.
    using PartKey = std::tuple<const ImageSource*, double, double, double, double>;
    std::map<PartKey, std::optional<CellMesh>> parts_;
    std::unordered_map<const ImageSource*, PlacedImage> images_;
    // Masks are sampled over a texture of their own.
    struct MaskTexture {
        ImageRef source;
        unsigned texture = 0;
    };
    std::unordered_map<const ImageSource*, MaskTexture> masks_;
    // The last one looked up: a frame draws runs of the same picture.
    const ImageSource* lastImage_ = nullptr;
    TextureRegion lastRegion_;
    Log log_;
    std::unordered_map<const Text*, TextEntry> texts_;
    std::unordered_map<GlyphKey, AtlasGlyph, GlyphKeyHash> glyphs_;
    // The faces glyphs were made of, kept so that their addresses stay theirs.
    std::unordered_map<const FontFace*, FontRef> faces_;
    LineLayout layout_;
    std::vector<std::uint8_t> coverage_, glyphPixels_, scratch_;
};

} // namespace kv::gl
