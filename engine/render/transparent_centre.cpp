#include "engine/render/transparent_centre.hpp"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace kv {

std::optional<PixelSpan> transparentCentre(const std::uint8_t* rgba, int width, int height,
                                           int filterMargin) {
    if (width <= 0 || height <= 0) return std::nullopt;
    auto clear = [&](int x, int y) {
        return rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3] == 0;
    };
    const int cx = width / 2, cy = height / 2;
    if (!clear(cx, cy)) return std::nullopt;

    // Each row's clear run through the centre column, over the rows whose
    // centre pixel is clear.
    int top = cy, bottom = cy;
    while (top > 0 && clear(cx, top - 1))
        --top;
    while (bottom + 1 < height && clear(cx, bottom + 1))
        ++bottom;
    std::vector<int> left(static_cast<std::size_t>(height)),
        right(static_cast<std::size_t>(height));
    for (int y = top; y <= bottom; ++y) {
        int l = cx, r = cx;
        while (l > 0 && clear(l - 1, y))
            --l;
        while (r + 1 < width && clear(r + 1, y))
            ++r;
        left[static_cast<std::size_t>(y)] = l;
        right[static_cast<std::size_t>(y)] = r;
    }

    // Of the row ranges t..b around the centre, the one whose common run
    // gives the largest rectangle.
    PixelSpan best;
    long bestArea = 0;
    int upperLeft = 0, upperRight = width - 1;
    for (int t = cy; t >= top; --t) {
        upperLeft = std::max(upperLeft, left[static_cast<std::size_t>(t)]);
        upperRight = std::min(upperRight, right[static_cast<std::size_t>(t)]);
        int l = upperLeft, r = upperRight;
        for (int b = cy; b <= bottom; ++b) {
            l = std::max(l, left[static_cast<std::size_t>(b)]);
            r = std::min(r, right[static_cast<std::size_t>(b)]);
            const long area = static_cast<long>(r - l + 1) * (b - t + 1);
            if (area > bestArea) {
                bestArea = area;
                best = {l, t, r + 1, b + 1};
            }
        }
    }
    best.x0 += filterMargin;
    best.y0 += filterMargin;
    best.x1 -= filterMargin;
    best.y1 -= filterMargin;
    // Cutting a picture into the eight pieces around its centre pays only
    // for a large clear part: an eighth of the picture or more.
    constexpr int minimumSide = 32;
    if (best.width() < minimumSide || best.height() < minimumSide) return std::nullopt;
    if (static_cast<long>(best.width()) * best.height() * 8 < static_cast<long>(width) * height)
        return std::nullopt;
    return best;
}

} // namespace kv
