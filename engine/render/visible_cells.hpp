// A large picture that is mostly clear (a layer of scattered shapes over a
// backdrop) need not be shaded where it is clear: the cells of a grid over
// it that hold, or filter in, a pixel that shows, as a mesh. The cells that
// follow one another in a row are one span: a software rasterizer shades the
// blocks along every edge between two triangles twice, so the fewer inner
// edges the better. Spans of neighbouring rows share every corner on the
// line between them, so that no seam shows.
#pragma once

#include "engine/display/affine.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace kv {

struct CellMesh {
    // Corners in the picture's pixels, each once.
    std::vector<Point> corners;
    // Three corners a triangle, as indices.
    std::vector<std::uint16_t> triangles;
};

// The cells of `cell` x `cell` pixels in which a pixel shows or lies within
// `filterMargin` pixels of one, so that no filtered sample of a cell left out
// reaches a pixel that shows. Nothing when the picture is small, or the cells
// left out would spare too little to be worth their corners. RGBA, rows top
// down.
std::optional<CellMesh> visibleCells(const std::uint8_t* rgba, int width, int height, int cell,
                                     int filterMargin = 2);

// Which pixels of a picture show (are not wholly clear), a bit each: kept
// after its pixels are let go, for the parts of it drawn on their own (the
// letters of a glyph sheet).
class ShownPixels {
  public:
    // Nothing for a picture with too few clear pixels for any part of it to
    // spare much.
    static std::optional<ShownPixels> of(const std::uint8_t* rgba, int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    bool at(int x, int y) const {
        const std::size_t i = static_cast<std::size_t>(y) * width_ + x;
        return (bits_[i / 64] >> (i % 64)) & 1;
    }

  private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint64_t> bits_;
};

// visibleCells for the part of the picture `width` x `height` pixels from
// (x, y), with the corners from that part's top left. Its cells filter in
// pixels within the margin around the part as well.
std::optional<CellMesh> visibleCells(const ShownPixels& shown, int x, int y, int width, int height,
                                     int cell, int filterMargin = 2);

} // namespace kv
