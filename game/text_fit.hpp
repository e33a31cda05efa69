// A text at its size, or at the smaller size that keeps it within a width:
// what captions and names on plates need, whatever the player typed.
#pragma once

#include "engine/engine.hpp"

namespace korvella {

inline void fitWidth(kv::Text& text, double size, double maxWidth) {
    text.setSize(size);
    if (text.width() > maxWidth) text.setSize(size * maxWidth / text.width());
}

} // namespace korvella
