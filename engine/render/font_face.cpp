#include "engine/render/font_face.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace kv {

struct FontFace::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
};

std::vector<char32_t> decodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        char32_t cp = c;
        std::size_t extra = 0;
        if (c >= 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else if (c >= 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if (c >= 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        }
        if (extra > 0 && i + extra >= text.size()) {
            // A cut sequence at the end: show it as the replacement mark.
            out.push_back(0xFFFD);
            break;
        }
        for (std::size_t k = 1; k <= extra; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

std::shared_ptr<FontFace> FontFace::load(const std::string& path, const Log& log) {
    std::shared_ptr<FontFace> face(new FontFace());
    face->impl_ = std::make_unique<Impl>();
    std::ifstream in(path, std::ios::binary);
    if (in) {
        face->impl_->data.assign(std::istreambuf_iterator<char>(in), {});
        const unsigned char* bytes = face->impl_->data.data();
        const int offset = face->impl_->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(bytes, 0);
        if (offset >= 0 && stbtt_InitFont(&face->impl_->info, bytes, offset)) {
            stbtt_GetFontVMetrics(&face->impl_->info, &face->impl_->ascent, &face->impl_->descent,
                                  &face->impl_->lineGap);
            face->valid_ = true;
        }
    }
    if (!face->valid_) log.warn("cannot load font \"%s\"; drawing boxes", path.c_str());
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
    out.width = std::max(1, static_cast<int>(std::ceil(measure(utf8, size) * pixelScale)) + 2);
    out.height = std::max(1, static_cast<int>(std::ceil(lineHeight(size) * pixelScale)));
    if (!valid_) {
        // Hollow boxes stand in for the glyphs of a missing font, all alike.
        const int box = std::max(2, static_cast<int>(px * 0.6));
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
    const std::string path =
        (assetDir_.empty() ? std::string() : assetDir_ + "/") + "fonts/" + name + ".ttf";
    FontRef face = FontFace::load(path, log_);
    cache_.emplace(name, face);
    return face;
}

} // namespace kv
