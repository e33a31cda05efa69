// A frame picture (a border around a window onto what lies beneath) need not
// be blended where it is clear: finds the clear rectangle around a picture's
// centre that drawing may leave out.
#pragma once

#include <cstdint>
#include <optional>

namespace kv {

// Pixels [x0, x1) x [y0, y1) of a picture.
struct PixelSpan {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
};

// The largest rectangle of fully transparent pixels that holds the centre,
// moved in by `filterMargin` pixels on every side so that no filtered sample
// near its edge reaches a pixel that shows. Nothing when the centre shows or
// the rectangle is too small to be worth leaving out. RGBA, rows top down.
std::optional<PixelSpan> transparentCentre(const std::uint8_t* rgba, int width, int height,
                                           int filterMargin = 2);

} // namespace kv
