/*
 * Loads TrueType fonts through stb_truetype, measures and lays out lines of text, and draws them
 * as 8-bit coverage. Loading gives back a face even on failure; such a face stays invalid, and the
 * measuring and drawing methods then work with plain boxes. layout() decides where each glyph goes
 * and how large its bitmap is, rasterizeGlyph() fills one such bitmap, and rasterize() joins the
 * two into a whole line. FontStore keeps the loaded faces by name and by a hash of their contents.
 */
#include "engine/render/font_face.hpp"

#include "engine/render/font_check.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace kv {

struct FontFace::Impl {
    std::vector<unsigned char> data;
    // Refers to the bytes in `data` without copying them, so `data` must not be resized or
    // replaced once stbtt_InitFont has run.
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;

    // The glyph the font draws a character with, 0 (its missing glyph) for
    // one it lacks: a character map may name a glyph past the font's last,
    // which the library would read past its tables for.
    int glyph(char32_t codepoint) const {
        const int g = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
        return g > 0 && g < info.numGlyphs ? g : 0;
    }
};

namespace {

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
    // Runs on the stored bytes and before the library does, since it corrects hints in place that
    // the library then reads.
    const FontCheck check = checkFontFile(impl.data);
    std::string problem = check.problem;
    if (problem.empty() && !stbtt_InitFont(&impl.info, impl.data.data(), 0))
        problem = "its tables do not make a font";
    if (problem.empty() && !check.kerningProblem.empty()) {
        // The library takes an offset of 0 as the table not being there. stbtt_InitFont fills
        // these in, so they can be cleared only after it.
        if (!check.kernTableSound) impl.info.kern = 0;
        if (!check.positioningTableSound) impl.info.gpos = 0;
        log.warn("font \"%s\": %s; drawing it without them", path.c_str(),
                 check.kerningProblem.c_str());
    }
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
    // An invalid face draws a box for any character, so it claims to have them all.
    if (!valid_) return true;
    return impl_->glyph(codepoint) != 0;
}

double FontFace::lineHeight(double size) const {
    if (!valid_) return size * 1.2;
    // The span of ascent and descent cancels out, so a valid face of size 20 has a line of 20,
    // apart from rounding; an invalid one has 24.
    const double scale = size / (impl_->ascent - impl_->descent);
    return (impl_->ascent - impl_->descent) * scale;
}

double FontFace::measure(std::string_view utf8, double size) const {
    const auto codepoints = decodeUtf8(utf8);
    if (!valid_) return static_cast<double>(codepoints.size()) * size * 0.6;
    const float scale = stbtt_ScaleForMappingEmToPixels(&impl_->info, static_cast<float>(size));
    double width = 0;
    // The next glyph is carried from turn to turn, so each character is looked up once although it
    // serves both as a kerning partner and as the glyph itself.
    int next = codepoints.empty() ? 0 : impl_->glyph(codepoints[0]);
    for (std::size_t i = 0; i < codepoints.size(); ++i) {
        const int g = next;
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&impl_->info, g, &advance, &bearing);
        width += advance * scale;
        if (i + 1 < codepoints.size()) {
            next = impl_->glyph(codepoints[i + 1]);
            width += scale * stbtt_GetGlyphKernAdvance(&impl_->info, g, next);
        }
    }
    return width;
}

void FontFace::layout(std::string_view utf8, double size, double pixelScale,
                      LineLayout& out) const {
    out.glyphs.clear();
    const double px = size * pixelScale;
    const auto codepoints = decodeUtf8(utf8);
    // The two extra pixels leave room for the pen's start at 1 and one more at the end. A measure
    // of 10.3 at scale 2 gives 21 + 2 = 23. The least of 1 keeps the bitmap from having no size.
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
    // Rows count down from the top of the line, so the baseline lies one ascent below it. With
    // ascent 800, descent -200 and 20 pixels, it is row 16.
    const int baseline = static_cast<int>(std::lround(impl_->ascent * fullScale));
    float pen = 1;
    int next = codepoints.empty() ? 0 : impl_->glyph(codepoints[0]);
    for (std::size_t i = 0; i < codepoints.size(); ++i) {
        const int g = next;
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&impl_->info, g, &advance, &bearing);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        // The pen is split into a whole pixel, which places the bitmap, and a fraction, which is
        // drawn into it. A pen of 12.25 gives pixel 12 and shift 0.25.
        const float shift = pen - std::floor(pen);
        stbtt_GetGlyphBitmapBoxSubpixel(&impl_->info, g, scale, scale, shift, 0, &x0, &y0, &x1,
                                        &y1);
        // A blank such as a space has an empty box and adds no glyph, but the pen still moves on
        // below.
        if (x1 > x0 && y1 > y0)
            out.glyphs.push_back({codepoints[i], shift, static_cast<int>(std::floor(pen)) + x0,
                                  baseline + y0, x1 - x0, y1 - y0});
        pen += advance * scale;
        if (i + 1 < codepoints.size()) {
            next = impl_->glyph(codepoints[i + 1]);
            pen += scale * stbtt_GetGlyphKernAdvance(&impl_->info, g, next);
        }
    }
}

// The size and scale must be those given to layout(), because the glyph's width, height and shift
// were worked out from them.
void FontFace::rasterizeGlyph(const LineGlyph& glyph, double size, double pixelScale,
                              std::uint8_t* out, int stride) const {
    // Clears just the glyph's own rectangle, leaving alone what lies between its width and the
    // stride.
    for (int y = 0; y < glyph.height; ++y)
        std::fill_n(out + static_cast<std::size_t>(y) * stride, glyph.width, 0);
    if (!valid_) {
        // The frame is drawn one pixel in from the edge, so neighbouring boxes do not touch: a box
        // 12 wide has its sides at columns 1 and 10.
        for (int y = 1; y < glyph.height - 1; ++y)
            for (int x = 1; x < glyph.width - 1; ++x)
                if (y == 1 || y == glyph.height - 2 || x == 1 || x == glyph.width - 2)
                    out[static_cast<std::size_t>(y) * stride + x] = 255;
        return;
    }
    const float scale =
        stbtt_ScaleForMappingEmToPixels(&impl_->info, static_cast<float>(size * pixelScale));
    stbtt_MakeGlyphBitmapSubpixel(&impl_->info, out, glyph.width, glyph.height, stride, scale,
                                  scale, glyph.shift, 0, impl_->glyph(glyph.codepoint));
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
        // The buffer is reused and may still hold the last glyph's pixels; rasterizeGlyph() clears
        // them.
        glyph.resize(static_cast<std::size_t>(g.width) * g.height);
        rasterizeGlyph(g, size, pixelScale, glyph.data(), g.width);
        for (int y = 0; y < g.height; ++y) {
            const int ty = g.y + y;
            // A glyph may reach outside the line's bitmap, and those pixels are dropped.
            if (ty < 0 || ty >= bitmap.height) continue;
            for (int x = 0; x < g.width; ++x) {
                const int tx = g.x + x;
                if (tx < 0 || tx >= bitmap.width) continue;
                auto& dst = bitmap.alpha[static_cast<std::size_t>(ty) * bitmap.width + tx];
                // Overlapping glyphs add up and stop at full coverage: 200 and 100 give 255 rather
                // than wrapping to 44.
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
    std::optional<Bytes> bytes = files_->read(file);
    std::optional<Sha256Digest> digest;
    if (bytes) {
        // Taken before the bytes are moved into the face below.
        digest = sha256(bytes->data(), bytes->size());
        if (const auto same = byContents_.find(*digest); same != byContents_.end()) {
            // The same contents under another name share one face, and this name is remembered so
            // that the file is not read again.
            cache_.emplace(name, same->second);
            return same->second;
        }
    }
    FontRef face = FontFace::load(files_->pathOf(file), std::move(bytes), log_);
    // Stored even when loading failed, so a missing or refused font is not read and reported again
    // at each use.
    cache_.emplace(name, face);
    // Only valid faces are shared by contents; a bad file under a second name is loaded again, and
    // the warning then names that path.
    if (digest && face->valid()) byContents_.emplace(*digest, face);
    return face;
}

} // namespace kv
