// A large picture that is mostly clear (a layer of scattered shapes over a
// backdrop) need not be shaded where it is clear: the cells of a grid over
// it that hold, or filter in, a pixel that shows, as a mesh whose cells share
// their corners, so that no seam shows between them.
#pragma once

#include "engine/display/affine.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace kv {

struct CellMesh {
    // Corners in the picture's pixels, each once.
    std::vector<Point> corners;
    // Four corners a cell, clockwise from the top left, as indices.
    std::vector<std::uint16_t> cells;
};

// The cells of `cell` x `cell` pixels in which a pixel shows or lies within
// `filterMargin` pixels of one, so that no filtered sample of a cell left out
// reaches a pixel that shows. Nothing when the picture is small, or the cells
// left out would spare too little to be worth their corners. RGBA, rows top
// down.
std::optional<CellMesh> visibleCells(const std::uint8_t* rgba, int width, int height, int cell,
                                     int filterMargin = 2);

} // namespace kv
