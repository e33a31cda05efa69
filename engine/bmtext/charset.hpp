// A bitmap charset: one frame of a glyph image per character of its order,
// each glyph with a vertical offset, and the width a blank advances. Texts
// are matched against it as ISO 8859-1 bytes.
#pragma once

#include "engine/display/display_object.hpp"
#include "engine/render/image_source.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kv::bmtext {

struct Glyph {
    // The glyph's rectangle on the charset's image, in its pixels; empty
    // when the whole picture is drawn (a placeholder).
    std::optional<Box> source;
    double width = 0;
    double height = 0;
    // Down from the middle of the line; up when negative.
    double offset = 0;
    // False for characters outside the order: those are not drawn.
    bool inOrder = false;
    // The glyph's picture: the charset's image, or a placeholder when its
    // frame could not be read.
    ImageRef image;
};

struct Charset {
    std::string name;
    // The file the glyph data came from, for messages.
    std::string dataFile;
    std::array<Glyph, 256> glyphs{};
    double blankWidth = 0;
    // The greatest glyph height.
    double lineHeight = 0;

    // Null for a character outside the order.
    const Glyph* glyph(unsigned char latin1) const {
        const Glyph& g = glyphs[latin1];
        return g.inOrder ? &g : nullptr;
    }
};

// What a glyph looks like when its frame is missing or unreadable.
inline constexpr double placeholderGlyphWidth = 30;
inline constexpr double placeholderGlyphHeight = 40;

// Game texts are UTF-8; charsets work on ISO 8859-1 bytes. The text is
// decoded strictly (engine/core/utf8.hpp): code points above 255 have no byte
// and are left out (no charset could draw them), and so are ill-formed
// sequences, overlong forms of ASCII among them.
std::string latin1FromUtf8(std::string_view utf8);
std::string utf8FromLatin1(std::string_view latin1);

// Builds a charset from its glyph data file (its bytes as read from dataPath,
// nothing when the asset folder refused them) and its glyph image. A bad
// data file is named on the log and the glyphs it does not give become
// placeholder boxes; this never fails.
Charset loadCharset(std::string name, const std::string& dataPath, std::optional<Bytes> data,
                    const ImageRef& image, std::string_view orderUtf8, double blankWidth,
                    const Log& log);
// The same, the data file read as it is.
Charset loadCharset(std::string name, const std::string& dataPath, const ImageRef& image,
                    std::string_view orderUtf8, double blankWidth, const Log& log);

} // namespace kv::bmtext
