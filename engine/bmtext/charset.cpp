/*
 * Builds a charset's glyph table from its data text, and converts between UTF-8 and ISO 8859-1.
 * The order becomes bytes, and the frame lines after the "frames N" line are matched to them by
 * position. Reading fills a list of regions first, without touching the glyphs; a second pass over
 * the order then turns each region, or the lack of one, into a glyph. Problems do not stop the
 * build: the first is kept and goes into a single warning at the end.
 */
#include "engine/bmtext/charset.hpp"

#include "engine/core/utf8.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace kv::bmtext {

namespace {

struct Region {
    double x, y, width, height;
};

// "x y width height" and nothing else.
std::optional<Region> parseRegion(const std::string& line) {
    double values[4];
    const char* at = line.c_str();
    for (double& value : values) {
        char* end = nullptr;
        value = std::strtod(at, &end);
        // strtod read nothing, so the line holds fewer than four numbers.
        if (end == at) return std::nullopt;
        at = end;
    }
    while (*at == ' ' || *at == '\t')
        ++at;
    if (*at != '\0') return std::nullopt;
    return Region{values[0], values[1], values[2], values[3]};
}

// The lines that carry data: comments ("#") and empty lines left out,
// Windows line ends tolerated.
std::vector<std::pair<int, std::string>> dataLines(std::string_view text) {
    // Each line keeps its number in the file, skipped lines counted too, so that a message points
    // at the right place.
    std::vector<std::pair<int, std::string>> lines;
    int number = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(at, end - at));
        // After a last line without a line end this is one past the size, which ends the loop.
        at = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        // Leading blanks are cut so that an indented "frames" line still matches, as sscanf does
        // not skip blanks before a literal.
        lines.emplace_back(number, line.substr(first));
    }
    return lines;
}

} // namespace

std::string latin1FromUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();)
        // Above 255 (the replacement character of an ill-formed sequence
        // among them) no byte stands for the character.
        if (const char32_t cp = nextCodepoint(utf8, at); cp <= 0xFF) out += static_cast<char>(cp);
    return out;
}

std::string utf8FromLatin1(std::string_view latin1) {
    std::string out;
    out.reserve(latin1.size());
    for (const char c : latin1) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out += c;
        } else {
            // Two bytes: the top two bits go in the first, the low six in the second. 0xE9 becomes
            // 0xC3 0xA9.
            out += static_cast<char>(0xC0 | (byte >> 6));
            out += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return out;
}

Charset loadCharset(std::string name, const std::string& dataPath, const ImageRef& image,
                    std::string_view orderUtf8, double blankWidth, const Log& log) {
    const AssetFiles unchecked("", log);
    return loadCharset(std::move(name), dataPath, unchecked.read(dataPath), image, orderUtf8,
                       blankWidth, log);
}

Charset loadCharset(std::string name, const std::string& dataPath, std::optional<Bytes> data,
                    const ImageRef& image, std::string_view orderUtf8, double blankWidth,
                    const Log& log) {
    Charset charset;
    charset.name = std::move(name);
    charset.dataFile = dataPath;
    charset.blankWidth = blankWidth;

    // The order without repeats: a character keeps its first frame.
    const std::string order = latin1FromUtf8(orderUtf8);
    std::vector<unsigned char> characters;
    for (const char c : order) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::find(characters.begin(), characters.end(), byte) == characters.end())
            characters.push_back(byte);
    }
    // One slot for each position in the order, repeats included, since frames are matched by
    // position. For the order "ABA" the third frame is still read and checked, though the glyph
    // pass skips it.
    std::vector<std::optional<Region>> regions(order.size());

    std::string problem;
    if (data) {
        const auto lines =
            dataLines(std::string_view(reinterpret_cast<const char*>(data->data()), data->size()));
        std::size_t count = 0;
        if (lines.empty() || std::sscanf(lines[0].second.c_str(), "frames %zu", &count) != 1) {
            problem = "does not start with \"frames N\"";
        } else {
            if (count != order.size())
                problem = "gives " + std::to_string(count) + " frames for " +
                          std::to_string(order.size()) + " characters";
            // A wrong count does not throw the file away. With 5 frames for 3 characters the first
            // 3 are read; with 2 for 3, two are read and the third character gets a placeholder.
            const std::size_t wanted = std::min(count, order.size());
            for (std::size_t n = 0; n < wanted; ++n) {
                if (n + 1 >= lines.size()) {
                    if (problem.empty())
                        problem = "ends after " + std::to_string(n) + " of " +
                                  std::to_string(count) + " frames";
                    break;
                }
                // Entry 0 is the "frames" line, so frame n stands at n + 1.
                const auto& [lineNumber, text] = lines[n + 1];
                const auto region = parseRegion(text);
                // The bounds are tested against a real image only: on one 100 pixels wide, x 90
                // with width 20 ends at 110 and is refused. With a placeholder image the frame's
                // size is still taken, so texts keep their widths.
                const bool onImage =
                    region && (image->placeholder || (region->x >= 0 && region->y >= 0 &&
                                                      region->x + region->width <= image->width &&
                                                      region->y + region->height <= image->height));
                if (!region || region->width <= 0 || region->height <= 0 || !onImage) {
                    if (problem.empty())
                        problem = "line " + std::to_string(lineNumber) + " is not a frame " +
                                  (region ? "on the glyph image" : "\"x y width height\"");
                    // The slot stays empty and reading goes on, so a bad line costs its own glyph
                    // and the later ones keep their places.
                    continue;
                }
                regions[n] = region;
            }
        }
    }

    // Placeholder glyphs share one picture, so they still batch together.
    const ImageRef placeholder = ImageStore::placeholder(image->file);
    // Counts distinct characters, as repeats are skipped below, to match the total in the warning.
    std::size_t placeholders = 0;
    for (std::size_t n = 0; n < order.size(); ++n) {
        Glyph& glyph = charset.glyphs[static_cast<unsigned char>(order[n])];
        if (glyph.inOrder) continue;
        // Set before the region is looked at, so the first position decides: if the first "A" of
        // "ABA" has a bad frame, it stays a placeholder even when the third frame is good.
        glyph.inOrder = true;
        if (const auto& region = regions[n]) {
            glyph.width = region->width;
            glyph.height = region->height;
            glyph.image = image;
            // A missing glyph image is a placeholder of its own size: draw all of it.
            if (!image->placeholder)
                glyph.source = Box{region->x, region->y, region->x + region->width,
                                   region->y + region->height};
        } else {
            ++placeholders;
            glyph.width = placeholderGlyphWidth;
            glyph.height = placeholderGlyphHeight;
            glyph.image = placeholder;
        }
        // Placeholders count as well, so one among smaller glyphs makes the lines taller.
        charset.lineHeight = std::max(charset.lineHeight, glyph.height);
    }
    // A refused file was named where it was read.
    if (data && (!problem.empty() || placeholders > 0))
        log.warn("glyph data \"%s\" of charset %s %s; %zu of %zu glyphs are placeholders",
                 dataPath.c_str(), charset.name.c_str(),
                 problem.empty() ? "is incomplete" : problem.c_str(), placeholders,
                 characters.size());
    return charset;
}

} // namespace kv::bmtext
