// What stb_truetype reads of a TrueType file without looking, checked before
// it sees the file: the tables it needs, every glyph's outline (compound
// glyphs' parts bounded in number and depth, none its own part), the
// character maps and the kerning tables.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kv {

struct FontCheck {
    // Empty when the font may be handed over; else why not.
    std::string problem;
    // Kerning tables that do not hold together are left unused, the font
    // drawn without them: `kerningProblem` says why.
    bool kernTableSound = true;
    bool positioningTableSound = true;
    std::string kerningProblem;
};

// The most a compound glyph may nest and the most simple outlines it may
// stand for; the game's fonts need 4 and 8.
inline constexpr int mostGlyphDepth = 8;
inline constexpr int mostGlyphParts = 64;
// The most ems a glyph's box or advance may reach; real fonts stay within 4.
inline constexpr int mostGlyphEms = 16;

// Checks the file, and writes in place the binary-search hints of its
// character maps from their segment counts, since the library trusts them.
FontCheck checkFontFile(std::vector<std::uint8_t>& font);

} // namespace kv
