/*
 * Walks the tables of a TrueType file held in memory and gives back the first problem found as
 * text, empty for none. The steps run in a fixed order because later ones lean on what earlier
 * ones stored: the directory finds the tables, the metrics step reads the em size and glyph count,
 * and the glyph step uses both. That step first records every glyph's parts and reach, then
 * follows the parts from glyph to glyph. A problem in the main steps ends the check, while one in
 * the kerning or positioning table only clears that table's flag.
 */
#include "engine/render/font_check.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>

namespace kv {

namespace {

using Bytes = std::vector<std::uint8_t>;

// One table of the file: reads at places relative to its start, each
// checked first with has().
struct Table {
    // Points at the caller's vector without owning it, so a Table is good only while that vector
    // lives. Holding an offset and not an address, it sees later writes to the bytes.
    const Bytes* bytes = nullptr;
    std::size_t offset = 0, length = 0;

    // The count is compared with what is left after `at`, since adding the two could wrap. With
    // length 10, has(8, 2) holds and has(8, 4) fails as 4 > 2; has(10, 0) holds.
    bool has(std::uint64_t at, std::uint64_t count) const {
        return at <= length && count <= length - at;
    }
    std::uint32_t u8(std::size_t at) const { return (*bytes)[offset + at]; }
    // The file is big-endian whatever the machine: bytes 0x12 0x34 give 0x1234.
    std::uint32_t u16(std::size_t at) const { return (u8(at) << 8) | u8(at + 1); }
    std::uint32_t u32(std::size_t at) const { return (u16(at) << 16) | u16(at + 2); }
    // The cast brings back the sign: 0xFFFE reads as -2, not 65534.
    int s16(std::size_t at) const { return static_cast<std::int16_t>(u16(at)); }
};

// State for one pass over one font. The string methods share a convention: empty text means go on,
// other text is the reason to refuse, and callers hand it up unchanged.
class Checker {
  public:
    explicit Checker(Bytes& font) : font_(font) {}
    FontCheck run();

  private:
    std::string directory();
    std::string metrics();
    std::string glyphs();
    std::string glyph(std::size_t g, std::size_t start, std::size_t end);
    std::string outline(std::size_t g, const Table& data, std::size_t contours);
    std::string nesting(std::size_t g, int level);
    std::string characterMaps();
    std::string kernTable() const;
    std::string positioningTable() const;
    std::string pairSubtable(const Table& gpos, std::size_t at, std::uint64_t& work) const;

    // Not const, because characterMaps() writes search hints into it; its size must stay as it is,
    // since the tables were measured against it.
    Bytes& font_;
    std::unordered_map<std::string, Table> tables_;
    // Copies set by directory() once each table is found and long enough. The kerning and
    // positioning tables are optional, so they are looked up in `tables_` when wanted.
    Table head_, hhea_, hmtx_, loca_, glyf_, maxp_, cmap_;
    std::size_t glyphCount_ = 0;
    int unitsPerEm_ = 0;
    // A compound glyph's part: the glyph, and how far the part's matrix and
    // offset can take a point of it along each axis.
    struct Part {
        std::uint16_t glyph = 0;
        double xGain = 1, yGain = 1, xShift = 0, yShift = 0;
    };
    // For each glyph the parts it is made of; empty for an outline.
    std::vector<std::vector<Part>> parts_;
    // How far each glyph's points reach from its origin along either axis.
    std::vector<double> reach_;
    // One flag byte per point of the outline being read. It is a member so that its memory is
    // reused from glyph to glyph; outline() clears it first.
    std::vector<std::uint8_t> flags_;
    // Per glyph while nesting is worked out: 0 unseen, 1 on the path, 2 done.
    std::vector<std::uint8_t> seen_;
    // Filled by nesting(): `depth_` is the longest chain of parts below a glyph, 0 for one without
    // parts; `outlines_` is how many partless glyphs it comes to, a blank counting as one.
    std::vector<int> depth_, outlines_;
};

std::string Checker::directory() {
    const Table file{&font_, 0, font_.size()};
    if (!file.has(0, 12)) return "it is too short for a font";
    const std::uint32_t version = file.u32(0);
    if (version != 0x00010000 && version != 0x74727565) return "it is not a TrueType font";
    const std::size_t count = file.u16(4);
    // The count has 16 bits, so the product stays near one million at most and cannot overflow.
    if (!file.has(12, count * 16)) return "its table directory runs past its end";
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = 12 + i * 16;
        const std::uint32_t offset = file.u32(at + 8), length = file.u32(at + 12);
        // Every entry is held to this, even a table nobody reads. From here on, a range inside a
        // Table's length is also inside the file.
        if (!file.has(offset, length)) return "a table runs past its end";
        // The library reads the first table of a tag: so does the check.
        tables_.emplace(std::string(reinterpret_cast<const char*>(&font_[at]), 4),
                        Table{&font_, offset, length});
    }
    // The least of each table that the library reads at fixed places.
    const struct {
        const char* tag;
        // These cover the fixed fields read later, such as the two bytes at 50 in "head" and at 34
        // in "hhea". A least of 0 marks tables whose size depends on counts held elsewhere;
        // metrics() and glyphs() check those.
        std::size_t least;
        Table* table;
    } needed[] = {{"cmap", 4, &cmap_}, {"head", 54, &head_}, {"hhea", 36, &hhea_},
                  {"hmtx", 0, &hmtx_}, {"loca", 0, &loca_},  {"glyf", 0, &glyf_},
                  {"maxp", 6, &maxp_}};
    for (const auto& need : needed) {
        const auto found = tables_.find(need.tag);
        if (found == tables_.end()) return std::string("it has no ") + need.tag + " table";
        if (found->second.length < need.least)
            return std::string("its ") + need.tag + " table is too short";
        *need.table = found->second;
    }
    return {};
}

std::string Checker::metrics() {
    unitsPerEm_ = static_cast<int>(head_.u16(18));
    if (unitsPerEm_ < 16 || unitsPerEm_ > 16384) return "its units per em are not 16 to 16384";
    // The value picks between two-byte and four-byte entries in "loca", which glyphs() reads
    // accordingly.
    if (head_.u16(50) > 1) return "its glyph index is of no known format";
    glyphCount_ = maxp_.u16(4);
    const std::size_t longMetrics = hhea_.u16(34);
    // The first `longMetrics` glyphs take four bytes each, an advance and a bearing; the rest take
    // two, a bearing alone. Five glyphs with three long metrics need 3 * 4 + 2 * 2 = 16 bytes. The
    // count comparison comes before the subtraction, which would otherwise wrap.
    if (longMetrics == 0 || !hmtx_.has(0, longMetrics * 4) ||
        (glyphCount_ > longMetrics &&
         !hmtx_.has(0, longMetrics * 4 + (glyphCount_ - longMetrics) * 2)))
        return "its horizontal metrics do not cover its glyphs";
    // Glyphs past the long metrics share the last advance, so this loop covers them too. At 1000
    // units per em the limit is 16000; from 4096 up it is beyond what 16 bits can hold.
    for (std::size_t i = 0; i < longMetrics; ++i)
        if (hmtx_.u16(i * 4) > static_cast<std::uint32_t>(mostGlyphEms * unitsPerEm_))
            return "a glyph advances more than " + std::to_string(mostGlyphEms) + " ems";
    return {};
}

std::string Checker::glyphs() {
    const bool longOffsets = head_.u16(50) != 0;
    const std::size_t step = longOffsets ? 4 : 2;
    // One entry more than there are glyphs, because a glyph ends where the next begins. Even a
    // font of no glyphs needs the entry that place(0) reads.
    if (!loca_.has(0, (glyphCount_ + 1) * step)) return "its glyph index is too short";
    const auto place = [&](std::size_t g) -> std::size_t {
        // Short entries hold half the offset: 150 stands for byte 300.
        return longOffsets ? loca_.u32(g * 4) : loca_.u16(g * 2) * 2;
    };
    // Sized before the loop, since glyph() and outline() store into these by glyph number.
    parts_.assign(glyphCount_, {});
    reach_.assign(glyphCount_, 0);
    std::size_t start = place(0);
    for (std::size_t g = 0; g < glyphCount_; ++g) {
        const std::size_t end = place(g + 1);
        if (start > glyf_.length || end > glyf_.length)
            return "its glyph index points past its glyphs";
        // Equal places are allowed and mean a blank glyph; a smaller end would make the length
        // `end - start` wrap to a huge number.
        if (end < start) return "its glyph index runs backwards";
        if (std::string problem = glyph(g, start, end); !problem.empty()) return problem;
        start = end;
    }
    // Nesting waits until every glyph has been read, because a compound glyph may name a part that
    // comes later in the file.
    seen_.assign(glyphCount_, 0);
    depth_.assign(glyphCount_, 0);
    outlines_.assign(glyphCount_, 0);
    for (std::size_t g = 0; g < glyphCount_; ++g)
        if (std::string problem = nesting(g, 0); !problem.empty()) return problem;
    return {};
}

// One glyph's data, start to end within the glyph table, as the library
// walks it to draw the glyph.
std::string Checker::glyph(std::size_t g, std::size_t start, std::size_t end) {
    // An empty glyph (a blank) is never read.
    if (start == end) return {};
    // Bounded by this glyph's own bytes, so a read that strays into the next glyph's data is
    // refused although it is still inside the glyph table.
    const Table data{&font_, glyf_.offset + start, end - start};
    if (!data.has(0, 10)) return "a glyph is shorter than its header";
    const int limit = mostGlyphEms * unitsPerEm_;
    const int box[4] = {data.s16(2), data.s16(4), data.s16(6), data.s16(8)};
    if (box[0] > box[2] || box[1] > box[3] ||
        std::any_of(std::begin(box), std::end(box), [&](int v) { return std::abs(v) > limit; }))
        return "a glyph's box is upside down or more than " + std::to_string(mostGlyphEms) +
               " ems across";
    // The sign chooses the form: positive is a simple outline with that many contours, zero draws
    // nothing, and negative is a compound glyph.
    const int contours = data.s16(0);
    if (contours > 0) return outline(g, data, static_cast<std::size_t>(contours));
    if (contours == 0) return {};
    // Its parts, each a glyph moved and scaled.
    std::size_t at = 10;
    // Each turn uses up at least six bytes, four of flags and index and two of offsets, so the
    // loop ends with the data even if every part claims another follows.
    for (bool more = true; more;) {
        if (!data.has(at, 4)) return "a compound glyph runs past its data";
        const std::uint32_t flags = data.u16(at), index = data.u16(at + 2);
        at += 4;
        // The library places parts by offsets only, not by matching points.
        if (!(flags & 0x0002)) return "a compound glyph places a part by matching points";
        // The same flag bit sets the width of both offsets: two signed 16-bit values, or two
        // signed bytes.
        if (!data.has(at, (flags & 0x0001) ? 4 : 2)) return "a compound glyph runs past its data";
        const double dx = (flags & 0x0001) ? data.s16(at) : static_cast<std::int8_t>(data.u8(at));
        const double dy =
            (flags & 0x0001) ? data.s16(at + 2) : static_cast<std::int8_t>(data.u8(at + 1));
        at += (flags & 0x0001) ? 4 : 2;
        // The part's matrix, as the library reads it.
        double matrix[4] = {1, 0, 0, 1};
        // The tests are in order of precedence: with several of these bits set only the first
        // counts, and it decides how many bytes are stepped over.
        const std::size_t scales = (flags & 0x0008)   ? 1
                                   : (flags & 0x0040) ? 2
                                   : (flags & 0x0080) ? 4
                                                      : 0;
        if (!data.has(at, 2 * scales)) return "a compound glyph runs past its data";
        // Fixed point with 14 fraction bits: a stored 8192 gives 0.5, and 16384 gives 1.
        if (scales == 1) matrix[0] = matrix[3] = data.s16(at) / 16384.0;
        if (scales == 2) matrix[0] = data.s16(at) / 16384.0, matrix[3] = data.s16(at + 2) / 16384.0;
        if (scales == 4)
            for (std::size_t k = 0; k < 4; ++k)
                matrix[k] = data.s16(at + 2 * k) / 16384.0;
        at += 2 * scales;
        // The library reads the part's number as signed.
        if (index >= glyphCount_ || index >= 0x8000)
            return "a compound glyph is made of a glyph the font does not have";
        Part part;
        part.glyph = static_cast<std::uint16_t>(index);
        const double m = std::sqrt(matrix[0] * matrix[0] + matrix[1] * matrix[1]);
        const double n = std::sqrt(matrix[2] * matrix[2] + matrix[3] * matrix[3]);
        // The library places a point at m * (matrix[0] * x + matrix[2] * y + dx), and likewise for
        // y with n. With both coordinates within a reach r, the result is within xGain * r +
        // xShift. A matrix of 0.5 on both axes has m = 0.5, so xGain is 0.25, and a dx of 100
        // shifts by 50.
        part.xGain = m * (std::abs(matrix[0]) + std::abs(matrix[2]));
        part.yGain = n * (std::abs(matrix[1]) + std::abs(matrix[3]));
        part.xShift = m * std::abs(dx);
        part.yShift = n * std::abs(dy);
        // The index was checked above, so nesting() can use it on the per-glyph vectors without
        // looking again.
        parts_[g].push_back(part);
        more = (flags & 0x0020) != 0;
    }
    return {};
}

// A simple glyph's outline: its contours' ends, instructions, flags and
// coordinates all inside its data; how far its points reach.
std::string Checker::outline(std::size_t g, const Table& data, std::size_t contours) {
    const std::string pastEnd = "a glyph's outline runs past its data";
    const std::size_t ends = 10;
    if (!data.has(ends, contours * 2 + 2)) return pastEnd;
    // The last contour's end is the number of the last point, so ends of 3 and 7 make 8 points.
    const std::size_t points = 1 + data.u16(ends + contours * 2 - 2);
    // Skips the instructions by their stated length. This may land past the data; the has() before
    // the first flag catches that.
    std::size_t at = ends + contours * 2 + 2 + data.u16(ends + contours * 2);
    flags_.clear();
    while (flags_.size() < points) {
        if (!data.has(at, 1)) return pastEnd;
        const auto flags = static_cast<std::uint8_t>(data.u8(at++));
        std::size_t repeat = 1;
        if (flags & 8) {
            if (!data.has(at, 1)) return pastEnd;
            // The byte counts the extra points that share the flag: a 3 here makes four points in
            // all.
            repeat += data.u8(at++);
        }
        // A repeat that overshoots is cut to the points still wanted, so `flags_` ends with
        // exactly one entry per point.
        flags_.insert(flags_.end(), std::min(repeat, points - flags_.size()), flags);
    }
    // A contour that starts off the curve is begun from its next point,
    // which the last point of the outline does not have.
    bool lastStarts = points == 1;
    for (std::size_t c = 0; c + 1 < contours; ++c)
        lastStarts = lastStarts || data.u16(ends + 2 * c) + 2 == points;
    if (lastStarts && !(flags_.back() & 1))
        return "a glyph's last contour is one point off its curve";
    // The coordinates, x for every point, then y; each kept as 16 bits.
    double reach = 0;
    for (const int axis : {0, 1}) {
        // The second bit has two meanings. After a short step it is the sign, set for plus;
        // without the short bit it says the coordinate repeats and no bytes are stored.
        const std::uint8_t shortBit = axis == 0 ? 2 : 4, sameBit = axis == 0 ? 16 : 32;
        // Coordinates are stored as steps from the point before, starting at 0. At most 65536
        // steps of 16 bits are added, which 32 bits can hold.
        std::int32_t value = 0;
        for (const std::uint8_t flags : flags_) {
            if (flags & shortBit) {
                if (!data.has(at, 1)) return pastEnd;
                const std::int32_t step = static_cast<std::int32_t>(data.u8(at++));
                value += (flags & sameBit) ? step : -step;
            } else if (!(flags & sameBit)) {
                if (!data.has(at, 2)) return pastEnd;
                value += data.s16(at);
                at += 2;
            }
            // Measured after the wrap to 16 bits: a running value of 40000 is kept as -25536 and
            // so counts as a reach of 25536.
            reach =
                std::max(reach, std::abs(static_cast<double>(static_cast<std::int16_t>(value))));
        }
    }
    reach_[g] = reach;
    return {};
}

// How deep a glyph's parts nest and how many outlines they come to, bounded,
// each glyph worked out once; the library draws a part by drawing it whole.
std::string Checker::nesting(std::size_t g, int level) {
    if (seen_[g] == 2) return {};
    // Meeting a glyph still on the path means the parts lead back to it; following them would
    // never end.
    if (seen_[g] == 1) return "a compound glyph is a part of itself";
    // Stops the recursion itself, so a long chain cannot use up the stack before its depth is
    // known.
    if (level > mostGlyphDepth)
        return "its compound glyphs nest more than " + std::to_string(mostGlyphDepth) + " deep";
    if (parts_[g].empty()) {
        seen_[g] = 2;
        outlines_[g] = 1;
        return {};
    }
    seen_[g] = 1;
    int depth = 0, outlines = 0;
    double reach = 0;
    for (const Part& part : parts_[g]) {
        if (std::string problem = nesting(part.glyph, level + 1); !problem.empty()) return problem;
        depth = std::max(depth, depth_[part.glyph] + 1);
        // Capped at one past the limit, which keeps the sum small however many parts there are and
        // still fails the test below.
        outlines = std::min(outlines + outlines_[part.glyph], mostGlyphParts + 1);
        // `reach_` of the part is final here, as the call above has finished it. A part reaching
        // 1000 with a gain of 0.25 and a shift of 50 comes to 300.
        reach = std::max({reach, part.xGain * reach_[part.glyph] + part.xShift,
                          part.yGain * reach_[part.glyph] + part.yShift});
    }
    // The library keeps a moved part's points as 16 bits, as a glyph's own.
    if (reach > 32000) return "a compound glyph moves its parts past where a glyph's points can be";
    reach_[g] = reach;
    // Needed besides the level test, because a finished part returns at once without going deeper.
    // A glyph using a part already found to be 8 deep is only at level 0 but has depth 9.
    if (depth > mostGlyphDepth)
        return "its compound glyphs nest more than " + std::to_string(mostGlyphDepth) + " deep";
    if (outlines > mostGlyphParts)
        return "a compound glyph is made of more than " + std::to_string(mostGlyphParts) + " parts";
    seen_[g] = 2;
    depth_[g] = depth;
    outlines_[g] = outlines;
    return {};
}

// Goes through every map in the table, not just the one drawn with, and repairs the search hints
// of the format 4 ones on the way.
std::string Checker::characterMaps() {
    const std::size_t maps = cmap_.u16(2);
    if (!cmap_.has(4, maps * 8)) return "its character maps run past their table";
    std::uint32_t chosen = 0;
    bool anyChosen = false;
    for (std::size_t m = 0; m < maps; ++m) {
        const std::size_t record = 4 + m * 8;
        const std::size_t start = cmap_.u32(record + 4);
        if (!cmap_.has(start, 8)) return "a character map starts past its table";
        // The length is left 0 because it is not known yet; only the eight bytes just checked are
        // read through this one.
        const Table map{&font_, cmap_.offset + start, 0};
        const std::uint32_t format = map.u16(0);
        const std::uint64_t length = format >= 8 ? map.u32(4) : map.u16(2);
        if (!cmap_.has(start, length)) return "a character map runs past its table";
        const Table sized{&font_, map.offset, static_cast<std::size_t>(length)};
        if (format == 4) {
            // The file stores twice the segment count. Sixteen fixed bytes and four arrays of two
            // bytes per segment follow from it, so 39 segments need 328 bytes.
            const std::size_t segments = sized.has(0, 16) ? sized.u16(6) / 2 : 0;
            if (segments == 0 || !sized.has(0, 16 + 8 * segments))
                return "a character map is shorter than its segments";
            // The library's search follows these hints: they are made right.
            std::size_t selector = 0;
            // Finds the largest power of two not above the segment count. For 39 segments the
            // selector is 5, the range 2 * 32 = 64 and the last hint 78 - 64 = 14.
            while ((std::size_t{2} << selector) <= segments)
                ++selector;
            const std::size_t range = std::size_t{2} << selector;
            const std::uint32_t hints[3] = {static_cast<std::uint32_t>(range),
                                            static_cast<std::uint32_t>(selector),
                                            static_cast<std::uint32_t>(2 * segments - range)};
            for (int i = 0; i < 3; ++i) {
                // Written high byte first at bytes 8, 10 and 12 of the map. `map.offset` counts
                // from the start of the file, so it indexes `font_` directly.
                font_[map.offset + 8 + 2 * static_cast<std::size_t>(i)] =
                    static_cast<std::uint8_t>(hints[i] >> 8);
                font_[map.offset + 9 + 2 * static_cast<std::size_t>(i)] =
                    static_cast<std::uint8_t>(hints[i]);
            }
            for (std::size_t s = 0; s < segments; ++s) {
                const std::uint32_t last = sized.u16(14 + 2 * s);
                const std::uint32_t first = sized.u16(16 + 2 * segments + 2 * s);
                const std::size_t offsetAt = 16 + 6 * segments + 2 * s;
                const std::uint32_t offset = sized.u16(offsetAt);
                // A nonzero offset counts from its own place in the array, and the last character
                // lies furthest, so checking it covers the segment. With offsetAt 30, offset 4 and
                // characters 65 to 90, the entry is at 30 + 4 + 50 = 84. An offset of 0 reads no
                // such entry.
                if (offset != 0 && first <= last &&
                    !sized.has(offsetAt + offset + 2 * std::size_t{last - first}, 2))
                    return "a character map points past its table";
            }
        } else if (format == 6) {
            if (!sized.has(0, 10) || !sized.has(10, 2 * std::uint64_t{sized.u16(8)}))
                return "a character map is shorter than its glyphs";
        } else if (format == 12 || format == 13) {
            // The group count has 32 bits, so the product is taken in 64, where it cannot wrap.
            if (!sized.has(0, 16) || !sized.has(16, 12 * std::uint64_t{sized.u32(12)}))
                return "a character map is shorter than its groups";
        }
        // The map the library draws with: the last for Unicode.
        const std::uint32_t platform = cmap_.u16(record), encoding = cmap_.u16(record + 2);
        if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) {
            // Each later match replaces the earlier one: with format 4 and then format 12 listed
            // for Unicode, the font is judged by 12.
            chosen = format;
            anyChosen = true;
        }
    }
    if (!anyChosen) return "it has no Unicode character map";
    if (chosen != 0 && chosen != 4 && chosen != 6 && chosen != 12 && chosen != 13)
        return "its Unicode character map is of a format the font library cannot read";
    return {};
}

// Having no such table is no problem. The length is asked for in stages, so a short table is
// refused only where the fields before show that more of it is read.
std::string Checker::kernTable() const {
    const auto found = tables_.find("kern");
    if (found == tables_.end()) return {};
    const Table& kern = found->second;
    if (!kern.has(0, 4)) return "its kerning table is too short";
    // Only a first table, horizontal, is read.
    if (kern.u16(2) < 1) return {};
    if (!kern.has(0, 10)) return "its kerning table is too short";
    if (kern.u16(8) != 1) return {};
    // The pair count is at byte 10 and the pairs start at 18 with six bytes each: 100 pairs need
    // 618 bytes.
    if (!kern.has(0, 12) || !kern.has(18, 6 * std::uint64_t{kern.u16(10)}))
        return "its kerning pairs run past their table";
    return {};
}

// A pair adjustment subtable at `at` in the positioning table, as the library
// reads it for any two glyphs.
std::string Checker::pairSubtable(const Table& gpos, std::size_t at, std::uint64_t& work) const {
    const std::string pastEnd = "its kerning subtables run past their table";
    if (!gpos.has(at, 4)) return pastEnd;
    const std::uint32_t format = gpos.u16(at);
    const std::size_t coverage = at + gpos.u16(at + 2);
    if (!gpos.has(coverage, 4)) return pastEnd;
    const std::uint32_t coverageFormat = gpos.u16(coverage), entries = gpos.u16(coverage + 2);
    // The last coverage index the subtable can give; none, and it is never read.
    std::int64_t lastIndex = -1;
    if (coverageFormat == 1) {
        if (!gpos.has(coverage + 4, 2 * std::uint64_t{entries})) return pastEnd;
        // In this format a glyph's coverage index is its place in the list, so three entries give
        // 2 as the last.
        lastIndex = static_cast<std::int64_t>(entries) - 1;
    } else if (coverageFormat == 2) {
        if (!gpos.has(coverage + 4, 6 * std::uint64_t{entries})) return pastEnd;
        for (std::size_t r = 0; r < entries; ++r) {
            const std::size_t range = coverage + 4 + 6 * r;
            const std::int64_t first = gpos.u16(range), last = gpos.u16(range + 2);
            // A range numbers its glyphs on from a starting index: glyphs 10 to 14 starting at 3
            // end at 7. A backwards range covers nothing and is passed over.
            if (last >= first) lastIndex = std::max(lastIndex, gpos.u16(range + 4) + last - first);
        }
    }
    if (lastIndex < 0) return {};
    if (format == 1) {
        if (!gpos.has(at, 8)) return pastEnd;
        if (gpos.u16(at + 4) != 4 || gpos.u16(at + 6) != 0) return {};
        const auto indexes = static_cast<std::uint64_t>(lastIndex) + 1;
        // Added up over all subtables by the caller's counter, as many small subtables may point
        // at one large coverage table. The limit is tested before the loop below does the work.
        work += indexes;
        if (!gpos.has(at + 10, 2 * indexes)) return pastEnd;
        if (work > (1u << 20)) return "its kerning subtables are too many to search";
        const std::uint32_t sets = gpos.u16(at + 8);
        for (std::size_t k = 0; k < indexes; ++k) {
            const std::size_t set = at + gpos.u16(at + 10 + 2 * k);
            if (!gpos.has(set, 2)) return pastEnd;
            // Every index needs its set's pair count in bounds, even one past `sets`; the pairs
            // themselves, four bytes each, matter only for sets within the count.
            if (k < sets && !gpos.has(set + 2, 4 * std::uint64_t{gpos.u16(set)})) return pastEnd;
        }
    } else if (format == 2) {
        if (!gpos.has(at, 8)) return pastEnd;
        if (gpos.u16(at + 4) != 4 || gpos.u16(at + 6) != 0) return {};
        if (!gpos.has(at, 16)) return pastEnd;
        // One class table for the left glyph and one for the right. Format 1 takes two bytes per
        // glyph after six, format 2 six bytes per range after four.
        for (const std::size_t classes : {at + gpos.u16(at + 8), at + gpos.u16(at + 10)}) {
            if (!gpos.has(classes, 4)) return pastEnd;
            const std::uint32_t classFormat = gpos.u16(classes);
            if (classFormat == 1 &&
                (!gpos.has(classes, 6) ||
                 !gpos.has(classes + 6, 2 * std::uint64_t{gpos.u16(classes + 4)})))
                return pastEnd;
            if (classFormat == 2 &&
                !gpos.has(classes + 4, 6 * std::uint64_t{gpos.u16(classes + 2)}))
                return pastEnd;
        }
        // One two-byte value for each pairing of a left and a right class: 20 by 30 classes need
        // 1200 bytes from byte 16. The product is taken in 64 bits.
        if (!gpos.has(at + 16, 2 * std::uint64_t{gpos.u16(at + 12)} * gpos.u16(at + 14)))
            return pastEnd;
    }
    return {};
}

// Follows offsets from the table to the lookup list, to each lookup and to its subtables, each
// counted from the start of the structure that holds it.
std::string Checker::positioningTable() const {
    const auto found = tables_.find("GPOS");
    if (found == tables_.end()) return {};
    const Table& gpos = found->second;
    if (!gpos.has(0, 4)) return "its positioning table is too short";
    // Only version 1.0 is read.
    if (gpos.u16(0) != 1 || gpos.u16(2) != 0) return {};
    if (!gpos.has(0, 10)) return "its positioning table is too short";
    const std::size_t list = gpos.u16(8);
    if (!gpos.has(list, 2)) return "its positioning lookups run past their table";
    const std::size_t lookups = gpos.u16(list);
    if (!gpos.has(list + 2, 2 * lookups)) return "its positioning lookups run past their table";
    std::uint64_t work = 0;
    std::size_t pairTables = 0;
    for (std::size_t i = 0; i < lookups; ++i) {
        const std::size_t lookup = list + gpos.u16(list + 2 + 2 * i);
        if (!gpos.has(lookup, 6)) return "its positioning lookups run past their table";
        // Only pair adjustment lookups go further; the rest add nothing to the limits.
        if (gpos.u16(lookup) != 2) continue;
        const std::size_t subtables = gpos.u16(lookup + 4);
        if (!gpos.has(lookup + 6, 2 * subtables))
            return "its positioning lookups run past their table";
        // Every one is searched for every pair of letters drawn.
        pairTables += subtables;
        // The count runs over all lookups together, so splitting subtables among many lookups does
        // not get round the limit.
        if (pairTables > 256) return "its kerning subtables are too many to search";
        for (std::size_t s = 0; s < subtables; ++s)
            if (std::string problem =
                    pairSubtable(gpos, lookup + gpos.u16(lookup + 6 + 2 * s), work);
                !problem.empty())
                return problem;
    }
    return {};
}

FontCheck Checker::run() {
    FontCheck check;
    // directory() must come first to set the tables, and metrics() before glyphs(), which needs
    // its em size and glyph count.
    for (auto step :
         {&Checker::directory, &Checker::metrics, &Checker::glyphs, &Checker::characterMaps}) {
        check.problem = (this->*step)();
        if (!check.problem.empty()) return check;
    }
    if (std::string problem = kernTable(); !problem.empty()) {
        check.kernTableSound = false;
        check.kerningProblem = problem;
    }
    if (std::string problem = positioningTable(); !problem.empty()) {
        check.positioningTableSound = false;
        // If both tables fail, both flags are false and the text is this one.
        check.kerningProblem = problem;
    }
    return check;
}

} // namespace

FontCheck checkFontFile(std::vector<std::uint8_t>& font) {
    return Checker(font).run();
}

} // namespace kv
