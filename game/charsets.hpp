// The game's two bitmap charsets, FONT1 (gold glass) and FONT2 (orange LED),
// with their vertical offsets. The menu's module registers them when it is
// first loaded; a later call finds them there and changes nothing.
#pragma once

#include "engine/bmtext/kit.hpp"

namespace korvella {

// The characters of both charsets, in the order of their glyph frames; the
// asset generator reads the same file.
inline constexpr const char* charsetOrder =
#include "assets/charsets/charset_order.inc"
    ;

void registerCharsets(kv::bmtext::Kit& kit);

} // namespace korvella
