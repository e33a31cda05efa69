#include "engine/render/gl/gl_renderer.hpp"

#include <GLES2/gl2.h>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>

namespace kv::gl {

namespace {

enum Attribute : GLuint { Position = 0, TexCoord = 1, MaskCoord = 2, Colour = 3 };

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
    vec4 colour = texture2D(uTexture, vTexCoord) * vColour;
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

void setTextureParameters() {
    // Linear filtering, no mipmaps and clamped edges: what WebGL 1 allows
    // for pictures of any size.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

} // namespace

bool GlRenderer::buildProgram(Program& out, bool masked) {
    const char* preamble = es_ ? esPreamble : desktopPreamble;
    const char* defines = masked ? "#define MASKED 1\n" : "";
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

GlRenderer::GlRenderer(Log log) : log_(std::move(log)) {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version) {
        error_ = "no current GL context";
        return;
    }
    // Browsers report "WebGL 1.0 (OpenGL ES 2.0 ...)", GLES drivers
    // "OpenGL ES ..."; anything else is desktop GL.
    es_ = std::strstr(version, "OpenGL ES") || std::strstr(version, "WebGL");
    if (!buildProgram(plain_, false) || !buildProgram(masked_, true)) {
        for (Program* p : {&plain_, &masked_})
            if (p->id) glDeleteProgram(p->id);
        plain_ = masked_ = {};
        return;
    }

    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);

    const std::uint8_t whitePixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    setTextureParameters();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePixel);
}

GlRenderer::~GlRenderer() {
    for (const auto& [source, entry] : images_)
        glDeleteTextures(1, &entry.texture);
    for (const auto& [text, entry] : texts_)
        glDeleteTextures(1, &entry.texture);
    if (white_) glDeleteTextures(1, &white_);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    for (const Program& p : {plain_, masked_})
        if (p.id) glDeleteProgram(p.id);
}

unsigned GlRenderer::image(const ImageRef& source) {
    if (source.get() == lastImage_) return lastTexture_;
    if (const auto found = images_.find(source.get()); found != images_.end()) {
        lastImage_ = source.get();
        lastTexture_ = found->second.texture;
        return lastTexture_;
    }
    const std::vector<std::uint8_t>& pixels = source->pixels();
    const int w = source->width, h = source->height;
    if (w > maxTextureSize_ || h > maxTextureSize_)
        log_.warn("image \"%s\" is %dx%d, more than this GPU's %d pixels a side",
                  source->path.c_str(), w, h, maxTextureSize_);
    // Premultiplied, so that linear filtering blends colour with its
    // coverage and transparent edges do not darken.
    scratch_.resize(pixels.size());
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const unsigned a = pixels[i + 3];
        for (std::size_t k = 0; k < 3; ++k)
            scratch_[i + k] = static_cast<std::uint8_t>((pixels[i + k] * a + 127) / 255);
        scratch_[i + 3] = static_cast<std::uint8_t>(a);
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    setTextureParameters();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, scratch_.data());
    images_.emplace(source.get(), ImageTexture{source, texture});
    lastImage_ = source.get();
    lastTexture_ = texture;
    return texture;
}

TextTexture GlRenderer::text(const Text& text, double pixelScale) {
    TextEntry& entry = texts_[&text];
    entry.lastFrame = frameNumber_;
    // An entry whose text went away belongs to an old object at this address.
    const bool stale = entry.owner.expired();
    // Keep the bitmap within what the GPU takes.
    const double limit = maxTextureSize_ - 4;
    const double units = std::max(text.width() + 2, text.height());
    if (units * pixelScale > limit) pixelScale = limit / units;
    if (stale || entry.texture == 0 || entry.version != text.version() ||
        entry.pixelScale != pixelScale) {
        const TextBitmap bitmap = text.face()->rasterize(text.text(), text.size(), pixelScale);
        // Luminance and alpha both the coverage: premultiplied white, which
        // the vertex colour turns into the text's colour.
        scratch_.resize(bitmap.alpha.size() * 2);
        for (std::size_t i = 0; i < bitmap.alpha.size(); ++i)
            scratch_[2 * i] = scratch_[2 * i + 1] = bitmap.alpha[i];
        if (!entry.texture) glGenTextures(1, &entry.texture);
        glBindTexture(GL_TEXTURE_2D, entry.texture);
        setTextureParameters();
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, bitmap.width, bitmap.height, 0,
                     GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, scratch_.data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        entry.owner = text.weak_from_this();
        entry.version = text.version();
        entry.pixelScale = pixelScale;
        entry.width = bitmap.width;
        entry.height = bitmap.height;
    }
    return {entry.texture, entry.width, entry.height, entry.pixelScale};
}

void GlRenderer::dropUnusedTexts() {
    // Texts of purged scenes and rebuilt menus are gone; texts not drawn
    // for ten seconds are rasterized again if they come back.
    constexpr std::uint64_t keepFrames = 300;
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (it->second.owner.expired() || it->second.lastFrame + keepFrames < frameNumber_) {
            glDeleteTextures(1, &it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlRenderer::draw(const Group& stage, const Presentation& presentation) {
    prepare(stage, presentation);
    submit(presentation);
}

void GlRenderer::prepare(const Group& stage, const Presentation& presentation) {
    ++frameNumber_;
    if (!ready() || presentation.windowWidth <= 0 || presentation.windowHeight <= 0) {
        stats_ = {};
        prepared_ = false;
        return;
    }
    list_.build(stage, presentation, *this);
    stats_ = list_.stats();
    prepared_ = true;
    if (list_.batches().empty()) return;
    const auto& vertices = list_.vertices();
    const auto& indices = list_.indices();
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)), indices.data(),
                 GL_STREAM_DRAW);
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
    for (const Program& p : {masked_, plain_}) {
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
    for (const Batch& batch : list_.batches()) {
        const unsigned program = batch.mask == white_ ? plain_.id : masked_.id;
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
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(batch.firstIndex * sizeof(std::uint16_t)));
    }
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_SCISSOR_TEST);
    dropUnusedTexts();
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
