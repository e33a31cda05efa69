#include "engine/render/gl/gl_renderer.hpp"

#include "engine/render/transparent_centre.hpp"

#include <GLES2/gl2.h>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kv::gl {

namespace {

// The side of each page's white square.
constexpr int whiteSide = 4;

enum Attribute : GLuint { Position = 0, TexCoord = 1, MaskCoord = 2, Colour = 3 };

// Desktop GL's fixed alpha test, which the GL ES 2 headers do not name.
constexpr GLenum alphaTest = 0x0BC0;

// The same bodies serve GLSL ES 1.00 and desktop GLSL 1.20; only the
// preamble differs (desktop GL 2.1 knows no precision statements).
constexpr const char* esPreamble = "#version 100\n"
                                   "#ifdef GL_FRAGMENT_PRECISION_HIGH\n"
                                   "precision highp float;\n"
                                   "#else\n"
                                   "precision mediump float;\n"
                                   "#endif\n";
constexpr const char* desktopPreamble = "#version 120\n"
                                        "#define lowp\n"
                                        "#define mediump\n"
                                        "#define highp\n";

constexpr const char* vertexBody = R"(
attribute vec2 aPosition;
attribute vec2 aTexCoord;
attribute vec2 aMaskCoord;
attribute vec4 aColour;
// 2 / width, 2 / height of the target in pixels.
uniform vec2 uViewportScale;
varying vec2 vTexCoord;
varying vec2 vMaskCoord;
varying vec4 vColour;
void main() {
    vTexCoord = aTexCoord;
    vMaskCoord = aMaskCoord;
    vColour = aColour;
    gl_Position = vec4(aPosition.x * uViewportScale.x - 1.0,
                       1.0 - aPosition.y * uViewportScale.y, 0.0, 1.0);
}
)";

// Textures hold premultiplied colour, so the mask's luminance is already
// multiplied by its alpha; outside the mask's rectangle nothing shows.
// Batches without a mask use the same shader without the mask's lookup.
constexpr const char* fragmentBody = R"(
uniform sampler2D uTexture;
uniform sampler2D uMask;
varying vec2 vTexCoord;
varying vec2 vMaskCoord;
varying vec4 vColour;
void main() {
#ifdef TEXTURE_ONLY
    vec4 colour = texture2D(uTexture, vTexCoord);
#else
    vec4 colour = texture2D(uTexture, vTexCoord) * vColour;
#endif
#ifdef MASKED
    vec3 mask = texture2D(uMask, vMaskCoord).rgb;
    vec2 inside = step(vec2(0.0), vMaskCoord) * step(vMaskCoord, vec2(1.0));
    colour *= dot(mask, vec3(0.299, 0.587, 0.114)) * inside.x * inside.y;
#endif
    gl_FragColor = colour;
}
)";

GLuint compile(GLenum kind, const char* preamble, const char* defines, const char* body,
               std::string& error) {
    const GLuint shader = glCreateShader(kind);
    const char* parts[] = {preamble, defines, body};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader does not compile: " + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// A software GL driver builds each frame in blocks of heap it frees again at
// the swap: megabytes a frame for a busy scene. glibc would hand the top of
// the heap back to the kernel every time and fault it in anew the next frame,
// a page at a time; keeping that much free at the top costs no more than the
// busiest frame already took.
void keepFrameHeap() {
#if defined(__GLIBC__)
    constexpr int keptBytes = 32 << 20;
    mallopt(M_TRIM_THRESHOLD, keptBytes);
#endif
}

// Runs `use` with `texture` as the colour of a framebuffer made for it, then
// binds back the framebuffer that was bound.
template <typename Use> void throughFramebuffer(GLuint texture, Use use) {
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    use();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    glDeleteFramebuffers(1, &framebuffer);
}

void setTextureParameters() {
    // Linear filtering, no mipmaps and clamped edges: what WebGL 1 allows
    // for pictures of any size.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Colour times coverage, so that linear filtering blends colour with its
// coverage and transparent edges do not darken.
void premultiply(std::vector<std::uint8_t>& rgba) {
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const unsigned a = rgba[i + 3];
        for (std::size_t k = 0; k < 3; ++k)
            rgba[i + k] = static_cast<std::uint8_t>((rgba[i + k] * a + 127) / 255);
    }
}

} // namespace

bool GlRenderer::buildProgram(Program& out, Shading shading) {
    const char* preamble = es_ ? esPreamble : desktopPreamble;
    const bool masked = shading == Shading::Masked;
    const char* defines = masked                            ? "#define MASKED 1\n"
                          : shading == Shading::TextureOnly ? "#define TEXTURE_ONLY 1\n"
                                                            : "";
    const GLuint vs = compile(GL_VERTEX_SHADER, preamble, "", vertexBody, error_);
    if (!vs) return false;
    const GLuint fs = compile(GL_FRAGMENT_SHADER, preamble, defines, fragmentBody, error_);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glBindAttribLocation(program, Position, "aPosition");
    glBindAttribLocation(program, TexCoord, "aTexCoord");
    glBindAttribLocation(program, MaskCoord, "aMaskCoord");
    glBindAttribLocation(program, Colour, "aColour");
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error_ = std::string("shaders do not link: ") + log;
        glDeleteProgram(program);
        return false;
    }
    out.id = program;
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "uTexture"), 0);
    if (masked) glUniform1i(glGetUniformLocation(program, "uMask"), 1);
    out.viewportScale = glGetUniformLocation(program, "uViewportScale");
    return true;
}

GlRenderer::GlRenderer(Log log, DrawOptions options, GlProcLookup lookup)
    : options_(options), log_(std::move(log)) {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version) {
        error_ = "no current GL context";
        return;
    }
    // Browsers report "WebGL 1.0 (OpenGL ES 2.0 ...)", GLES drivers
    // "OpenGL ES ..."; anything else is desktop GL.
    es_ = std::strstr(version, "OpenGL ES") || std::strstr(version, "WebGL");
    const char* device = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const bool llvmpipe = device && std::strstr(device, "llvmpipe");
    handOverInParts_ = options_.handOverInParts && llvmpipe;
    // Colours are premultiplied, so a fragment with no opacity has no colour
    // either, and dropping it changes no pixel.
    if (options_.dropClearFragments && llvmpipe && !es_ && lookup) {
        alphaFunc_ = reinterpret_cast<AlphaFunc>(lookup("glAlphaFunc"));
        // A core profile has no alpha test, though its entry point may be
        // found: naming the test there is an error. Errors already queued
        // are taken first, so that only that one counts.
        for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
        }
        glDisable(alphaTest);
        if (glGetError() != GL_NO_ERROR) alphaFunc_ = nullptr;
    }
    keepFrameHeap();
    if (!buildProgram(plain_, Shading::Coloured) || !buildProgram(masked_, Shading::Masked) ||
        !buildProgram(textureOnly_, Shading::TextureOnly)) {
        for (Program* p : {&plain_, &masked_, &textureOnly_})
            if (p->id) glDeleteProgram(p->id);
        plain_ = masked_ = textureOnly_ = {};
        return;
    }

    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    // Pages of up to 2048 a side (16 MB when full): room for a screen's
    // pictures, and a size every phone's GPU takes.
    pageSize_ = std::min(maxTextureSize_, 2048);

    const std::uint8_t whitePixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    setTextureParameters();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePixel);

    // Growing a page reads its old texture through a framebuffer; where a
    // texture cannot be one, pages are made whole at once.
    throughFramebuffer(white_, [this] {
        pagesGrow_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    });
}

GlRenderer::~GlRenderer() {
    for (const Page& page : pages_)
        glDeleteTextures(1, &page.texture);
    for (const unsigned texture : ownTextures_)
        glDeleteTextures(1, &texture);
    for (const auto& [source, entry] : masks_)
        glDeleteTextures(1, &entry.texture);
    if (white_) glDeleteTextures(1, &white_);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    for (const Program& p : {plain_, masked_, textureOnly_})
        if (p.id) glDeleteProgram(p.id);
}

std::size_t GlRenderer::textureCount() const {
    return pages_.size() + ownTextures_.size() + masks_.size();
}

std::vector<std::pair<int, int>> GlRenderer::pageSizes() const {
    std::vector<std::pair<int, int>> sizes;
    for (const Page& page : pages_)
        sizes.emplace_back(page.width, page.height);
    return sizes;
}

void GlRenderer::addPage() {
    // The texture gets its size once the frame that placed on it is built.
    Page page{0, AtlasPacker(pageSize_, pageSize_), 0, 0, 0, 0, {}};
    glGenTextures(1, &page.texture);
    pages_.push_back(std::move(page));
    // A white square for rectangles, sampled at its middle so that filtering
    // reads only white.
    constexpr int side = whiteSide;
    Page& added = pages_.back();
    const auto spot = added.packer.place(side, side);
    added.whiteX = spot->x;
    added.whiteY = spot->y;
    added.white = whiteCentre(added);
    const std::vector<std::uint8_t> white(side * side * 4, 255);
    uploadPadded({added.texture, static_cast<int>(pages_.size() - 1), spot->x, spot->y,
                  pageColumns(added), pageRows(added), 0},
                 white.data(), side, side, false);
}

GlRenderer::Block GlRenderer::placeBlock(int width, int height, int pad) {
    const int w = width + 2 * pad, h = height + 2 * pad;
    // What takes more than an eighth of a page gets a texture of its own:
    // a page holds the many smaller pictures a screen draws between its
    // few big ones, and what it wastes stays small.
    if (w <= pageSize_ && h <= pageSize_ &&
        8L * width * height <= static_cast<long>(pageSize_) * pageSize_) {
        auto on = [&](std::size_t index) -> std::optional<Block> {
            Page& page = pages_[index];
            const auto spot = page.packer.place(w, h);
            if (!spot) return std::nullopt;
            return Block{page.texture,      static_cast<int>(index), spot->x, spot->y,
                         pageColumns(page), pageRows(page),          pad};
        };
        for (std::size_t i = 0; i < pages_.size(); ++i)
            if (const auto block = on(i)) return *block;
        addPage();
        if (const auto block = on(pages_.size() - 1)) return *block;
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    setTextureParameters();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    ownTextures_.push_back(texture);
    ++textureWrites_;
    return {texture, -1, 0, 0, width, height, 0};
}

void GlRenderer::uploadPadded(const Block& block, const std::uint8_t* rgba, int width, int height,
                              bool extendEdges) {
    ++textureWrites_;
    const int pad = block.pad;
    // The picture's pixel at (x, y), or what the pad there holds: the edge
    // pixel it repeats, or clear; x, y from the picture's top-left corner.
    auto edge = [&](int x, int y, std::uint8_t* out) {
        const bool inside = x >= 0 && x < width && y >= 0 && y < height;
        if (!extendEdges && !inside) {
            std::fill_n(out, 4, 0);
            return;
        }
        const int cx = std::clamp(x, 0, width - 1), cy = std::clamp(y, 0, height - 1);
        std::copy_n(rgba + (static_cast<std::size_t>(cy) * width + cx) * 4, 4, out);
    };
    const int w = width + 2 * pad, h = height + 2 * pad;
    if (beyondPage(block, w, h)) {
        // Kept whole, pad and all, until the page has grown to hold it.
        PendingWrite write{static_cast<std::size_t>(block.page), block.x, block.y, w, h, {}, {}};
        write.rgba.resize(static_cast<std::size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                edge(x - pad, y - pad, &write.rgba[(static_cast<std::size_t>(y) * w + x) * 4]);
        pending_.push_back(std::move(write));
        return;
    }
    glBindTexture(GL_TEXTURE_2D, block.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, block.x + pad, block.y + pad, width, height, GL_RGBA,
                    GL_UNSIGNED_BYTE, rgba);
    if (pad == 0) return;
    // Above and below, corners included; then left and right.
    const struct {
        int x, y, w, h;
    } strips[] = {{-pad, -pad, width + 2 * pad, pad},
                  {-pad, height, width + 2 * pad, pad},
                  {-pad, 0, pad, height},
                  {width, 0, pad, height}};
    for (const auto& strip : strips) {
        scratch_.resize(static_cast<std::size_t>(strip.w) * strip.h * 4);
        for (int y = 0; y < strip.h; ++y)
            for (int x = 0; x < strip.w; ++x)
                edge(strip.x + x, strip.y + y,
                     &scratch_[(static_cast<std::size_t>(y) * strip.w + x) * 4]);
        glTexSubImage2D(GL_TEXTURE_2D, 0, block.x + pad + strip.x, block.y + pad + strip.y, strip.w,
                        strip.h, GL_RGBA, GL_UNSIGNED_BYTE, scratch_.data());
    }
}

Point GlRenderer::whiteCentre(const Page& page) {
    return {(page.whiteX + whiteSide / 2.0) / pageColumns(page),
            (page.whiteY + whiteSide / 2.0) / pageRows(page)};
}

Box GlRenderer::pictureUv(const Block& block, int width, int height) {
    const double tw = block.textureWidth, th = block.textureHeight;
    const double x = block.x + block.pad, y = block.y + block.pad;
    return {x / tw, y / th, (x + width) / tw, (y + height) / th};
}

bool GlRenderer::beyondPage(const Block& block, int width, int height) const {
    if (block.page < 0) return false;
    const Page& page = pages_[static_cast<std::size_t>(block.page)];
    return block.x + width > page.width || block.y + height > page.height;
}

void GlRenderer::growPage(Page& page, int width, int height) {
    ++textureWrites_;
    GLuint texture = page.texture;
    // A texture of no size yet is given one; one with pixels is copied into
    // a bigger one on the GPU.
    const bool copy = page.width > 0 && page.height > 0;
    if (copy) glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    setTextureParameters();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    if (copy) {
        throughFramebuffer(page.texture, [&page] {
            glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, page.width, page.height);
        });
        glDeleteTextures(1, &page.texture);
    }
    page.texture = texture;
    page.width = width;
    page.height = height;
}

bool GlRenderer::fitPages() {
    bool moved = false;
    for (Page& page : pages_) {
        const int usedWidth = page.packer.usedWidth(), usedHeight = page.packer.usedHeight();
        if (usedWidth <= page.width && usedHeight <= page.height) continue;
        // Sides in steps of 64, which WebGL 1 takes as it clamps at the edges
        // and has no mipmaps.
        constexpr int step = 64;
        auto side = [&](int used, int now) {
            if (!pagesGrow_) return pageSize_;
            return std::min(pageSize_, std::max(now, (used + step - 1) / step * step));
        };
        growPage(page, side(usedWidth, page.width), side(usedHeight, page.height));
        moved = true;
    }
    if (moved) remapPlaces();
    if (!pending_.empty()) ++textureWrites_;
    for (const PendingWrite& write : pending_) {
        if (write.source) {
            writeImage(images_.at(write.source.get()));
            continue;
        }
        glBindTexture(GL_TEXTURE_2D, pages_[write.page].texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexSubImage2D(GL_TEXTURE_2D, 0, write.x, write.y, write.width, write.height, GL_RGBA,
                        GL_UNSIGNED_BYTE, write.rgba.data());
    }
    // The pixels that waited for their page to grow go with the frame that
    // placed them.
    std::vector<PendingWrite>().swap(pending_);
    return moved;
}

void GlRenderer::remapPlaces() {
    for (Page& page : pages_)
        page.white = whiteCentre(page);
    for (auto& [source, placed] : images_) {
        if (placed.block.page < 0) continue;
        const Page& page = pages_[static_cast<std::size_t>(placed.block.page)];
        placed.block.texture = placed.region.texture = page.texture;
        placed.block.textureWidth = pageColumns(page);
        placed.block.textureHeight = pageRows(page);
        placed.region.uv = pictureUv(placed.block, placed.width, placed.height);
    }
    for (auto& [key, glyph] : glyphs_) {
        if (glyph.page < 0) continue;
        const Page& page = pages_[static_cast<std::size_t>(glyph.page)];
        glyph.texture = page.texture;
        glyph.textureWidth = pageColumns(page);
        glyph.textureHeight = pageRows(page);
    }
    // Texts are laid out again with their glyphs' new places.
    for (auto& [text, entry] : texts_) {
        entry.pieces.clear();
        entry.pixelScale = 0;
    }
    lastImage_ = nullptr;
}

TextureRegion GlRenderer::image(const ImageRef& source) {
    if (source.get() == lastImage_) return lastRegion_;
    if (const auto found = images_.find(source.get()); found != images_.end()) {
        lastImage_ = source.get();
        lastRegion_ = found->second.region;
        return lastRegion_;
    }
    // The texture holds the file's pixels, denser than the picture's size
    // for a sharp copy.
    const int w = source->pixelWidth(), h = source->pixelHeight();
    if (w > maxTextureSize_ || h > maxTextureSize_)
        log_.warn("image \"%s\" is %dx%d, more than this GPU's %d pixels a side",
                  source->path.c_str(), w, h, maxTextureSize_);
    // Two pixels of each edge around a picture on a page, so that filtering
    // at its edge reads what a texture of its own would and never a
    // neighbour.
    const Block block = placeBlock(w, h, 2);
    TextureRegion region;
    region.texture = block.texture;
    region.uv = pictureUv(block, w, h);
    PlacedImage& placed = images_
                              .emplace(source.get(), PlacedImage{source, region, block, w, h,
                                                                 std::nullopt, std::nullopt, false})
                              .first->second;
    // Beyond its page's texture the picture is decoded once the page has
    // grown, so that its pixels and both textures are not held at once.
    if (beyondPage(block, w + 2 * block.pad, h + 2 * block.pad))
        pending_.push_back({static_cast<std::size_t>(block.page), 0, 0, 0, 0, {}, source});
    else
        writeImage(placed);
    lastImage_ = source.get();
    lastRegion_ = placed.region;
    return lastRegion_;
}

void GlRenderer::writeImage(PlacedImage& placed) {
    const ImageSource& source = *placed.source;
    const int w = placed.width, h = placed.height;
    // The decoded pixels go once uploaded; a later renderer decodes again.
    std::vector<std::uint8_t> pixels = source.takePixels();
    pixels.resize(static_cast<std::size_t>(w) * h * 4);
    placed.decoded = true;
    // The clear rectangle is in the picture's units, as the draw list cuts it.
    const double units = source.pixelScale;
    if (const auto clear = transparentCentre(pixels.data(), w, h)) {
        placed.region.clear = {clear->x0 / units, clear->y0 / units, clear->x1 / units,
                               clear->y1 / units};
    } else if (options_.skipClear) {
        // Cells of 8 of its pixels, the sharp copy's as the plain one's: drawn a
        // row's span at a time, finer cells spare more than they cost.
        placed.visible = visibleCells(pixels.data(), w, h, 8);
        placed.shown = ShownPixels::of(pixels.data(), w, h);
        if (placed.visible) {
            for (Point& corner : placed.visible->corners)
                corner = {corner.x / units, corner.y / units};
            placed.region.visible = &*placed.visible;
        }
    }
    if (placed.block.page < 0) {
        bool opaque = true;
        for (std::size_t i = 3; i < pixels.size() && opaque; i += 4)
            opaque = pixels[i] == 255;
        if (opaque) opaqueTextures_.push_back(placed.block.texture);
    }
    premultiply(pixels);
    uploadPadded(placed.block, pixels.data(), w, h, true);
}

const CellMesh* GlRenderer::visiblePart(const ImageRef& source, const Box& part) {
    const PartKey key{source.get(), part.x0, part.y0, part.x1, part.y1};
    if (const auto found = parts_.find(key); found != parts_.end())
        return found->second ? &*found->second : nullptr;
    std::optional<CellMesh> mesh;
    const auto placed = images_.find(source.get());
    // Not decoded yet: drawn whole until it is.
    if (placed == images_.end() || !placed->second.decoded) return nullptr;
    if (placed->second.shown) {
        // In the texture's pixels, a sharp copy's as the plain one's.
        const double units = source->pixelScale;
        const auto px = [&](double at) { return static_cast<int>(std::lround(at * units)); };
        const int x0 = px(part.x0), y0 = px(part.y0);
        mesh = visibleCells(*placed->second.shown, x0, y0, px(part.x1) - x0, px(part.y1) - y0,
                            px(partCell));
        if (mesh)
            for (Point& corner : mesh->corners)
                corner = {corner.x / units, corner.y / units};
    }
    const auto& kept = parts_.emplace(key, std::move(mesh)).first->second;
    return kept ? &*kept : nullptr;
}

void GlRenderer::sampleNearest(unsigned texture, bool nearest) {
    auto known = std::find(nearest_.begin(), nearest_.end(), texture);
    if ((known != nearest_.end()) == nearest) return;
    const GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    if (nearest)
        nearest_.push_back(texture);
    else
        nearest_.erase(known);
}

bool GlRenderer::opaque(unsigned texture) {
    return std::find(opaqueTextures_.begin(), opaqueTextures_.end(), texture) !=
           opaqueTextures_.end();
}

unsigned GlRenderer::mask(const ImageRef& source) {
    if (const auto found = masks_.find(source.get()); found != masks_.end())
        return found->second.texture;
    const int w = source->pixelWidth(), h = source->pixelHeight();
    std::vector<std::uint8_t> pixels = source->takePixels();
    pixels.resize(static_cast<std::size_t>(w) * h * 4);
    premultiply(pixels);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    setTextureParameters();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    ++textureWrites_;
    masks_.emplace(source.get(), MaskTexture{source, texture});
    return texture;
}

std::optional<Point> GlRenderer::whiteIn(unsigned texture) {
    if (texture == white_) return Point{0.5, 0.5};
    for (const Page& page : pages_)
        if (page.texture == texture) return page.white;
    return std::nullopt;
}

unsigned GlRenderer::solid() {
    if (pages_.empty()) addPage();
    return pages_.front().texture;
}

std::size_t GlRenderer::GlyphKeyHash::operator()(const GlyphKey& key) const {
    std::size_t h = std::hash<const void*>()(key.face);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(key.codepoint);
    mix(std::hash<float>()(key.shift));
    mix(std::hash<double>()(key.size));
    mix(std::hash<double>()(key.pixelScale));
    return h;
}

GlRenderer::AtlasGlyph GlRenderer::glyph(const FontRef& face, const LineGlyph& glyph, double size,
                                         double pixelScale) {
    const GlyphKey key{face.get(), glyph.codepoint, glyph.shift, size, pixelScale};
    if (const auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;
    faces_.try_emplace(face.get(), face);
    const int w = glyph.width, h = glyph.height;
    coverage_.resize(static_cast<std::size_t>(w) * h);
    face->rasterizeGlyph(glyph, size, pixelScale, coverage_.data(), w);
    // Premultiplied white, which the vertex colour turns into the text's.
    glyphPixels_.resize(coverage_.size() * 4);
    for (std::size_t i = 0; i < coverage_.size(); ++i)
        std::fill_n(&glyphPixels_[i * 4], 4, coverage_[i]);
    // Clear around it, as around a glyph in a line's bitmap.
    const Block block = placeBlock(w, h, 2);
    uploadPadded(block, glyphPixels_.data(), w, h, false);
    const AtlasGlyph placed{block.texture,       block.page,         block.x + block.pad,
                            block.y + block.pad, block.textureWidth, block.textureHeight};
    glyphs_.emplace(key, placed);
    return placed;
}

TextLine GlRenderer::text(const Text& text, double pixelScale) {
    TextEntry& entry = texts_[&text];
    entry.lastFrame = frameNumber_;
    // An entry whose text went away belongs to an old object at this address.
    const bool stale = entry.owner.expired();
    // Keep the line within what the GPU takes.
    const double limit = maxTextureSize_ - 4;
    const double units = std::max(text.width() + 2, text.height());
    if (units * pixelScale > limit) pixelScale = limit / units;
    if (stale || entry.version != text.version() || entry.pixelScale != pixelScale) {
        const FontRef& face = text.face();
        face->layout(text.text(), text.size(), pixelScale, layout_);
        entry.pieces.clear();
        for (const LineGlyph& g : layout_.glyphs) {
            // The glyph and a clear pixel around it, so that filtering at
            // its edge blends as it would in the line's bitmap; the line's
            // edges cut it.
            const int x0 = std::max(0, g.x - 1), y0 = std::max(0, g.y - 1);
            const int x1 = std::min(layout_.width, g.x + g.width + 1);
            const int y1 = std::min(layout_.height, g.y + g.height + 1);
            if (x0 >= x1 || y0 >= y1) continue;
            const AtlasGlyph placed = glyph(face, g, text.size(), pixelScale);
            auto u = [&](int x) { return (placed.x + x - g.x) / double(placed.textureWidth); };
            auto v = [&](int y) { return (placed.y + y - g.y) / double(placed.textureHeight); };
            entry.pieces.push_back({placed.texture,
                                    {double(x0), double(y0), double(x1), double(y1)},
                                    {u(x0), v(y0), u(x1), v(y1)}});
        }
        entry.owner = text.weak_from_this();
        entry.version = text.version();
        entry.pixelScale = pixelScale;
        entry.width = layout_.width;
        entry.height = layout_.height;
    }
    return {entry.pixelScale, entry.width, entry.height, entry.pieces};
}

void GlRenderer::dropUnusedTexts() {
    // Texts of purged scenes and rebuilt menus are gone; texts not drawn
    // for ten seconds are laid out again if they come back. Their glyphs
    // stay on the pages.
    constexpr std::uint64_t keepFrames = 300;
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (it->second.owner.expired() || it->second.lastFrame + keepFrames < frameNumber_)
            it = texts_.erase(it);
        else
            ++it;
    }
}

void GlRenderer::draw(const Group& stage, const Presentation& presentation) {
    prepare(stage, presentation);
    submit(presentation);
}

bool GlRenderer::sameAsSubmitted() const {
    const Presentation& p = submittedPresentation_;
    return submittedValid_ && prepared_ && textureWrites_ == submittedTextureWrites_ &&
           p.windowWidth == preparedPresentation_.windowWidth &&
           p.windowHeight == preparedPresentation_.windowHeight && list_.sameAs(submitted_);
}

bool GlRenderer::drawIfChanged(const Group& stage, const Presentation& presentation) {
    prepare(stage, presentation);
    if (sameAsSubmitted()) {
        prepared_ = false;
        return false;
    }
    submit(presentation);
    return true;
}

void GlRenderer::prepare(const Group& stage, const Presentation& presentation) {
    ++frameNumber_;
    preparedPresentation_ = presentation;
    if (!ready() || presentation.windowWidth <= 0 || presentation.windowHeight <= 0) {
        stats_ = {};
        prepared_ = false;
        return;
    }
    list_.build(stage, presentation, *this, options_);
    // Quads written before a page grew carry its old coordinates; the frame
    // built again places nothing new.
    while (fitPages())
        list_.build(stage, presentation, *this, options_);
    stats_ = list_.stats();
    // Counted as GL is asked to draw, in submit().
    stats_.drawCalls = 0;
    prepared_ = true;
    // The buffers hold the frame submitted last, which this one repeats.
    if (list_.batches().empty() || sameAsSubmitted()) return;
    const auto& vertices = list_.vertices();
    const auto& indices = list_.indices();
    // The buffers keep their room: a steady frame writes into them.
    auto upload = [](GLenum target, unsigned buffer, std::size_t& capacity, const void* data,
                     std::size_t bytes) {
        glBindBuffer(target, buffer);
        if (bytes > capacity) {
            capacity = std::max(bytes, capacity + capacity / 2);
            glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
        }
        glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
    };
    upload(GL_ARRAY_BUFFER, vertexBuffer_, vertexCapacity_, vertices.data(),
           vertices.size() * sizeof(Vertex));
    upload(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_, indexCapacity_, indices.data(),
           indices.size() * sizeof(std::uint16_t));
}

void GlRenderer::submit(const Presentation& presentation) {
    const int w = presentation.windowWidth, h = presentation.windowHeight;
    glViewport(0, 0, std::max(w, 0), std::max(h, 0));
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (!prepared_) return;
    prepared_ = false;

    const PixelRect drawable = drawableRect(presentation);
    glEnable(GL_SCISSOR_TEST);
    glScissor(drawable.x, h - drawable.y - drawable.height, drawable.width, drawable.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (alphaFunc_) {
        glEnable(alphaTest);
        alphaFunc_(GL_GREATER, 0);
    }
    for (const Program& p : {masked_, textureOnly_, plain_}) {
        glUseProgram(p.id);
        glUniform2f(p.viewportScale, 2.0f / static_cast<float>(w), 2.0f / static_cast<float>(h));
    }
    unsigned usedProgram = plain_.id;
    if (!list_.batches().empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        for (const GLuint a : {Position, TexCoord, MaskCoord, Colour})
            glEnableVertexAttribArray(a);
    }

    unsigned boundTexture = 0, boundMask = 0;
    bool blending = true;
    // Triangles (as indices) still to go before the driver is handed what
    // it has so far.
    std::uint32_t untilHandOver = firstPartIndices;
    for (const Batch& batch : list_.batches()) {
        const bool cheaper = options_.cheaperLooks;
        const unsigned program = batch.mask != white_                     ? masked_.id
                                 : cheaper && (batch.look & Batch::White) ? textureOnly_.id
                                                                          : plain_.id;
        // What covers all below it needs neither the blend nor the alpha
        // test, and a software driver then need not read the target at all.
        if (const bool blend = !(cheaper && (batch.look & Batch::Opaque)); blend != blending) {
            if (blend) {
                glEnable(GL_BLEND);
                if (alphaFunc_) glEnable(alphaTest);
            } else {
                glDisable(GL_BLEND);
                if (alphaFunc_) glDisable(alphaTest);
            }
            blending = blend;
        }
        if (program != usedProgram) {
            glUseProgram(program);
            usedProgram = program;
        }
        if (batch.mask != boundMask) {
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, batch.mask);
            boundMask = batch.mask;
        }
        if (batch.texture != boundTexture) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, batch.texture);
            boundTexture = batch.texture;
        }
        // Texels one to a pixel, centre on centre, read the same without
        // filtering, which a software driver does at a fraction of the cost.
        sampleNearest(batch.texture, cheaper && (batch.look & Batch::TexelExact));
        const std::size_t base = batch.firstVertex * sizeof(Vertex);
        auto at = [base](std::size_t offset) {
            return reinterpret_cast<const void*>(base + offset);
        };
        constexpr GLsizei stride = sizeof(Vertex);
        glVertexAttribPointer(Position, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, x)));
        glVertexAttribPointer(TexCoord, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, u)));
        glVertexAttribPointer(MaskCoord, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, mu)));
        glVertexAttribPointer(Colour, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              at(offsetof(Vertex, r)));
        // Parts and batches are whole triangles, so every draw is too.
        for (std::uint32_t done = 0; done < batch.indexCount;) {
            std::uint32_t count = batch.indexCount - done;
            if (handOverInParts_) count = std::min(count, untilHandOver);
            glDrawElements(
                GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_SHORT,
                reinterpret_cast<const void*>((batch.firstIndex + done) * sizeof(std::uint16_t)));
            ++stats_.drawCalls;
            done += count;
            if (!handOverInParts_) continue;
            untilHandOver -= count;
            if (untilHandOver == 0) {
                glFlush();
                untilHandOver = laterPartIndices;
            }
        }
    }
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    if (alphaFunc_) glDisable(alphaTest);
    dropUnusedTexts();
    keepSubmitted(presentation);
}

void GlRenderer::keepSubmitted(const Presentation& presentation) {
    // The list drawn is kept, and the next frame is built in the room of the
    // one kept before.
    list_.swap(submitted_);
    submittedValid_ = true;
    submittedPresentation_ = presentation;
    submittedTextureWrites_ = textureWrites_;
}

std::vector<std::uint8_t> GlRenderer::readPixels(int width, int height) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(std::max(width, 0)) *
                                   static_cast<std::size_t>(std::max(height, 0)) * 4);
    if (rgba.empty()) return rgba;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL counts rows from the bottom.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> swap(row);
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* top = rgba.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* bottom = rgba.data() + static_cast<std::size_t>(height - 1 - y) * row;
        std::memcpy(swap.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, swap.data(), row);
    }
    return rgba;
}

} // namespace kv::gl
