#include "engine/render/font_face.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <unordered_map>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace kv {

struct FontFace::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
};

namespace {

std::uint32_t be16(const Bytes& b, std::size_t at) {
    return (std::uint32_t{b[at]} << 8) | b[at + 1];
}
std::uint32_t be32(const Bytes& b, std::size_t at) {
    return (be16(b, at) << 16) | be16(b, at + 2);
}

struct Table {
    std::size_t offset = 0, length = 0;
};

// What stb_truetype would read without looking, checked against the file's
// length first: the table directory, the tables it needs, the glyph index
// and the character maps' own lengths. Empty when the file is sound enough
// to hand over; else why not.
std::string fontFileProblem(const Bytes& b) {
    const std::size_t size = b.size();
    if (size < 12) return "it is too short for a font";
    const std::uint32_t version = be32(b, 0);
    if (version != 0x00010000 && version != 0x74727565) return "it is not a TrueType font";
    const std::size_t count = be16(b, 4);
    if (12 + count * 16 > size) return "its table directory runs past its end";
    std::unordered_map<std::string, Table> tables;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = 12 + i * 16;
        const std::uint64_t offset = be32(b, at + 8), length = be32(b, at + 12);
        if (offset + length > size) return "a table runs past its end";
        tables[std::string(reinterpret_cast<const char*>(&b[at]), 4)] = {
            static_cast<std::size_t>(offset), static_cast<std::size_t>(length)};
    }
    // The least of each table that stb_truetype reads at fixed places.
    const struct {
        const char* tag;
        std::size_t least;
    } needed[] = {{"cmap", 4}, {"head", 54}, {"hhea", 36}, {"hmtx", 0},
                  {"loca", 0}, {"glyf", 0},  {"maxp", 6}};
    for (const auto& need : needed) {
        const auto found = tables.find(need.tag);
        if (found == tables.end()) return std::string("it has no ") + need.tag + " table";
        if (found->second.length < need.least)
            return std::string("its ") + need.tag + " table is too short";
    }
    const Table head = tables["head"], hhea = tables["hhea"], hmtx = tables["hmtx"];
    const Table loca = tables["loca"], glyf = tables["glyf"], maxp = tables["maxp"];
    const Table cmap = tables["cmap"];
    if (be16(b, head.offset + 18) == 0) return "its units per em are 0";
    const std::size_t glyphs = be16(b, maxp.offset + 4);
    const std::size_t metrics = be16(b, hhea.offset + 34);
    if (metrics == 0 || metrics * 4 > hmtx.length ||
        (glyphs > metrics && metrics * 4 + (glyphs - metrics) * 2 > hmtx.length))
        return "its horizontal metrics do not cover its glyphs";
    const bool longOffsets = be16(b, head.offset + 50) != 0;
    if ((glyphs + 1) * (longOffsets ? 4 : 2) > loca.length) return "its glyph index is too short";
    for (std::size_t g = 0; g <= glyphs; ++g) {
        const std::size_t at = loca.offset + g * (longOffsets ? 4 : 2);
        const std::size_t place = longOffsets ? be32(b, at) : be16(b, at) * 2;
        if (place > glyf.length) return "its glyph index points past its glyphs";
    }
    const std::size_t maps = be16(b, cmap.offset + 2);
    if (4 + maps * 8 > cmap.length) return "its character maps run past their table";
    for (std::size_t m = 0; m < maps; ++m) {
        const std::size_t start = be32(b, cmap.offset + 4 + m * 8 + 4);
        if (start + 8 > cmap.length) return "a character map starts past its table";
        const std::size_t at = cmap.offset + start;
        const std::uint32_t format = be16(b, at);
        const std::size_t length = format >= 8 ? be32(b, at + 4) : be16(b, at + 2);
        if (start + length > cmap.length) return "a character map runs past its table";
        if (format == 4 && (length < 16 || 16 + be16(b, at + 6) * 4 > length))
            return "a character map is shorter than its segments";
    }
    return {};
}

// A length in pixels as an int: a size that is not a number, or one past any
// screen, must not reach the cast.
int wholePixels(double pixels) {
    if (!std::isfinite(pixels)) return 0;
    return static_cast<int>(std::clamp(pixels, -1e6, 1e6));
}

} // namespace

std::shared_ptr<FontFace> FontFace::load(const std::string& path, const Log& log) {
    const AssetFiles unchecked("", log);
    return load(path, unchecked.read(path), log);
}

std::shared_ptr<FontFace> FontFace::load(const std::string& path, std::optional<Bytes> bytes,
                                         const Log& log) {
    std::shared_ptr<FontFace> face(new FontFace());
    face->impl_ = std::make_unique<Impl>();
    // A refused file was named where it was read.
    if (!bytes) return face;
    Impl& impl = *face->impl_;
    impl.data = std::move(*bytes);
    std::string problem = fontFileProblem(impl.data);
    if (problem.empty() && !stbtt_InitFont(&impl.info, impl.data.data(), 0))
        problem = "its tables do not make a font";
    if (problem.empty()) {
        stbtt_GetFontVMetrics(&impl.info, &impl.ascent, &impl.descent, &impl.lineGap);
        // Every size is a fraction of ascent minus descent.
        if (impl.ascent <= impl.descent) problem = "its ascent is not above its descent";
    }
    if (problem.empty())
        face->valid_ = true;
    else
        log.warn("cannot load font \"%s\": %s; drawing boxes", path.c_str(), problem.c_str());
    return face;
}

FontFace::~FontFace() = default;

bool FontFace::hasGlyph(char32_t codepoint) const {
    if (!valid_) return true;
    return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint)) != 0;
}

double FontFace::lineHeight(double size) const {
    if (!valid_) return size * 1.2;
    const double scale = size / (impl_->ascent - impl_->descent);
    return (impl_->ascent - impl_->descent) * scale;
}

double FontFace::measure(std::string_view utf8, double size) const {
    const auto codepoints = decodeUtf8(utf8);
    if (!valid_) return static_cast<double>(codepoints.size()) * size * 0.6;
    const float scale = stbtt_ScaleForMappingEmToPixels(&impl_->info, static_cast<float>(size));
    double width = 0;
    for (std::size_t i = 0; i < codepoints.size(); ++i) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(codepoints[i]), &advance,
                                   &bearing);
        width += advance * scale;
        if (i + 1 < codepoints.size())
            width +=
                scale * stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(codepoints[i]),
                                                      static_cast<int>(codepoints[i + 1]));
    }
    return width;
}

void FontFace::layout(std::string_view utf8, double size, double pixelScale,
                      LineLayout& out) const {
    out.glyphs.clear();
    const double px = size * pixelScale;
    const auto codepoints = decodeUtf8(utf8);
    out.width = std::max(1, wholePixels(std::ceil(measure(utf8, size) * pixelScale)) + 2);
    out.height = std::max(1, wholePixels(std::ceil(lineHeight(size) * pixelScale)));
    if (!valid_) {
        // Hollow boxes stand in for the glyphs of a missing font, all alike.
        const int box = std::max(2, wholePixels(px * 0.6));
        for (std::size_t i = 0; i < codepoints.size(); ++i)
            out.glyphs.push_back({0, 0, static_cast<int>(i) * box, 0, box, out.height});
        return;
    }
    const float scale = stbtt_ScaleForMappingEmToPixels(&impl_->info, static_cast<float>(px));
    const float fullScale =
        static_cast<float>(px) / static_cast<float>(impl_->ascent - impl_->descent);
    const int baseline = static_cast<int>(std::lround(impl_->ascent * fullScale));
    float pen = 1;
    for (std::size_t i = 0; i < codepoints.size(); ++i) {
        const int cp = static_cast<int>(codepoints[i]);
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&impl_->info, cp, &advance, &bearing);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        const float shift = pen - std::floor(pen);
        stbtt_GetCodepointBitmapBoxSubpixel(&impl_->info, cp, scale, scale, shift, 0, &x0, &y0, &x1,
                                            &y1);
        if (x1 > x0 && y1 > y0)
            out.glyphs.push_back({codepoints[i], shift, static_cast<int>(std::floor(pen)) + x0,
                                  baseline + y0, x1 - x0, y1 - y0});
        pen += advance * scale;
        if (i + 1 < codepoints.size())
            pen += scale * stbtt_GetCodepointKernAdvance(&impl_->info, cp,
                                                         static_cast<int>(codepoints[i + 1]));
    }
}

void FontFace::rasterizeGlyph(const LineGlyph& glyph, double size, double pixelScale,
                              std::uint8_t* out, int stride) const {
    for (int y = 0; y < glyph.height; ++y)
        std::fill_n(out + static_cast<std::size_t>(y) * stride, glyph.width, 0);
    if (!valid_) {
        for (int y = 1; y < glyph.height - 1; ++y)
            for (int x = 1; x < glyph.width - 1; ++x)
                if (y == 1 || y == glyph.height - 2 || x == 1 || x == glyph.width - 2)
                    out[static_cast<std::size_t>(y) * stride + x] = 255;
        return;
    }
    const float scale =
        stbtt_ScaleForMappingEmToPixels(&impl_->info, static_cast<float>(size * pixelScale));
    stbtt_MakeCodepointBitmapSubpixel(&impl_->info, out, glyph.width, glyph.height, stride, scale,
                                      scale, glyph.shift, 0, static_cast<int>(glyph.codepoint));
}

TextBitmap FontFace::rasterize(std::string_view utf8, double size, double pixelScale) const {
    LineLayout line;
    layout(utf8, size, pixelScale, line);
    TextBitmap bitmap;
    bitmap.width = line.width;
    bitmap.height = line.height;
    bitmap.alpha.assign(static_cast<std::size_t>(bitmap.width) * bitmap.height, 0);
    std::vector<std::uint8_t> glyph;
    for (const LineGlyph& g : line.glyphs) {
        glyph.resize(static_cast<std::size_t>(g.width) * g.height);
        rasterizeGlyph(g, size, pixelScale, glyph.data(), g.width);
        for (int y = 0; y < g.height; ++y) {
            const int ty = g.y + y;
            if (ty < 0 || ty >= bitmap.height) continue;
            for (int x = 0; x < g.width; ++x) {
                const int tx = g.x + x;
                if (tx < 0 || tx >= bitmap.width) continue;
                auto& dst = bitmap.alpha[static_cast<std::size_t>(ty) * bitmap.width + tx];
                dst = static_cast<std::uint8_t>(
                    std::min(255, dst + glyph[static_cast<std::size_t>(y) * g.width + x]));
            }
        }
    }
    return bitmap;
}

FontRef FontStore::get(const std::string& name) {
    if (auto found = cache_.find(name); found != cache_.end()) return found->second;
    const std::string file = "fonts/" + name + ".ttf";
    FontRef face = FontFace::load(files_->pathOf(file), files_->read(file), log_);
    cache_.emplace(name, face);
    return face;
}

} // namespace kv
