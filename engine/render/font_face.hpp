// TrueType faces for the system font and the widget fonts: measuring a line
// and rasterizing it to an alpha bitmap, with no GL involved.
#pragma once

#include "engine/assets/asset_files.hpp"
#include "engine/core/log.hpp"
#include "engine/core/utf8.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kv {

struct TextBitmap {
    int width = 0;
    int height = 0;
    // One byte of coverage a pixel.
    std::vector<std::uint8_t> alpha;
};

// One glyph of a line as rasterize() lays it: its bitmap's top-left pixel in
// the line's bitmap (it may reach past the line's edges, which cut it).
struct LineGlyph {
    char32_t codepoint = 0;
    // Where the pen stands within its pixel, 0 to 1: glyphs are rasterized
    // at their exact subpixel place.
    float shift = 0;
    int x = 0, y = 0;
    int width = 0, height = 0;
};

// A line at a size and pixel scale: the size of its bitmap and the glyphs
// that show ink, in order.
struct LineLayout {
    int width = 0;
    int height = 0;
    std::vector<LineGlyph> glyphs;
};

class FontFace {
  public:
    // A face that failed to load measures and draws boxes, one a character,
    // so that texts still take their room and show.
    // From a file read as it is (a font of the system, a test's own).
    static std::shared_ptr<FontFace> load(const std::string& path, const Log& log);
    // From bytes read through an asset folder's check; nothing when they were refused.
    static std::shared_ptr<FontFace> load(const std::string& path, std::optional<Bytes> bytes,
                                          const Log& log);
    ~FontFace();

    bool valid() const { return valid_; }
    // Width of a single UTF-8 line at a size in units (the em height).
    double measure(std::string_view utf8, double size) const;
    // Whether the face draws the character; a face that failed to load
    // draws a box for every one.
    bool hasGlyph(char32_t codepoint) const;
    // Line height at a size: ascent to descent.
    double lineHeight(double size) const;
    // Rasterized at pixelScale pixels per unit.
    TextBitmap rasterize(std::string_view utf8, double size, double pixelScale) const;
    // The same line glyph by glyph, for a glyph atlas: rasterize() is the
    // sum of these glyphs, each at its place, cut to the line's bitmap.
    void layout(std::string_view utf8, double size, double pixelScale, LineLayout& out) const;
    // A glyph's coverage, width x height bytes at `stride` bytes a row.
    void rasterizeGlyph(const LineGlyph& glyph, double size, double pixelScale, std::uint8_t* out,
                        int stride) const;

  private:
    FontFace() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool valid_ = false;
};

using FontRef = std::shared_ptr<const FontFace>;

class FontStore {
  public:
    FontStore(std::shared_ptr<const AssetFiles> files, const Log& log)
        : files_(std::move(files)), log_(log) {}
    // "fonts/<name>.ttf" in the asset folder; the system font is "system",
    // its bold cut "system-bold".
    FontRef get(const std::string& name);
    FontRef system(bool bold) { return get(bold ? "system-bold" : "system"); }

  private:
    std::shared_ptr<const AssetFiles> files_;
    const Log& log_;
    std::unordered_map<std::string, FontRef> cache_;
    // By the digest of the file's bytes: a font under two names (a theme's
    // that stands in with the system font) is one face, loaded once.
    std::map<Sha256Digest, FontRef> byContents_;
};

} // namespace kv
