#include "engine/render/visible_cells.hpp"

#include <algorithm>
#include <limits>

namespace kv {

namespace {

// The mesh of the cells marked in `shows` (columns x rows, row by row) over
// a picture or part of `width` x `height` pixels; nothing where too few are
// left out.
std::optional<CellMesh> meshOf(const std::vector<std::uint8_t>& shows, int columns, int rows,
                               int cell, int width, int height) {
    const auto count = static_cast<std::size_t>(std::count(shows.begin(), shows.end(), 1));
    // At least a third of the picture left out.
    if (3 * count > 2 * shows.size()) return std::nullopt;
    CellMesh mesh;
    std::vector<int> cornerAt(static_cast<std::size_t>(columns + 1) * (rows + 1), -1);
    auto corner = [&](int c, int r) {
        int& at = cornerAt[static_cast<std::size_t>(r) * (columns + 1) + c];
        if (at < 0) {
            at = static_cast<int>(mesh.corners.size());
            mesh.corners.push_back({static_cast<double>(std::min(c * cell, width)),
                                    static_cast<double>(std::min(r * cell, height))});
        }
        return static_cast<std::uint16_t>(at);
    };
    auto shown = [&](int r, int c) {
        return r >= 0 && r < rows && c >= 0 && c < columns &&
               shows[static_cast<std::size_t>(r) * columns + c] != 0;
    };
    // Where a span of row r starts or ends, on the line at its top (the
    // row above's spans' ends) or its bottom (the row below's).
    auto spanEnd = [&](int r, int c) { return shown(r, c) != shown(r, c - 1); };
    std::vector<int> top, bottom;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns;) {
            if (!shown(r, c)) {
                ++c;
                continue;
            }
            int end = c;
            while (shown(r, end))
                ++end;
            // The span's corners along its top and bottom: its own ends and
            // every end of a span next to it that falls between them.
            top.assign({c});
            bottom.assign({c});
            for (int k = c + 1; k < end; ++k) {
                if (spanEnd(r - 1, k)) top.push_back(k);
                if (spanEnd(r + 1, k)) bottom.push_back(k);
            }
            top.push_back(end);
            bottom.push_back(end);
            // Zipped together: each triangle takes the next corner of the line
            // that reaches less far.
            std::size_t t = 0, b = 0;
            while (t + 1 < top.size() || b + 1 < bottom.size()) {
                const bool alongTop =
                    b + 1 == bottom.size() || (t + 1 < top.size() && top[t + 1] <= bottom[b + 1]);
                if (alongTop) {
                    for (const std::uint16_t at :
                         {corner(top[t], r), corner(top[t + 1], r), corner(bottom[b], r + 1)})
                        mesh.triangles.push_back(at);
                    ++t;
                } else {
                    for (const std::uint16_t at : {corner(top[t], r), corner(bottom[b + 1], r + 1),
                                                   corner(bottom[b], r + 1)})
                        mesh.triangles.push_back(at);
                    ++b;
                }
            }
            c = end;
        }
    // A draw list's batch holds at most 65535 vertices.
    if (mesh.corners.size() > std::numeric_limits<std::uint16_t>::max() / 4) return std::nullopt;
    return mesh;
}

// The pixels a mark may come from: from (x0, y0) up to (x1, y1).
struct Reach {
    int x0, y0, x1, y1;
};

// Marks the cells of a `width` x `height` area that hold, or lie within
// `margin` of, a pixel for which `shows(x, y)` holds, x and y from `margin`
// beyond its top left to `margin` beyond its bottom right, as far as `limit`
// lets them reach.
template <typename Shows>
std::vector<std::uint8_t> cellsShown(int width, int height, int cell, int margin, Reach limit,
                                     Shows shows) {
    const int columns = (width + cell - 1) / cell, rows = (height + cell - 1) / cell;
    std::vector<std::uint8_t> marks(static_cast<std::size_t>(columns) * rows, 0);
    const int y0 = std::max(-margin, limit.y0), y1 = std::min(height + margin, limit.y1);
    const int x0 = std::max(-margin, limit.x0), x1 = std::min(width + margin, limit.x1);
    for (int y = y0; y < y1; ++y) {
        const int r0 = std::max(0, y - margin) / cell;
        const int r1 = std::min(height - 1, y + margin) / cell;
        if (y + margin < 0 || y - margin > height - 1) continue;
        for (int x = x0; x < x1; ++x) {
            if (!shows(x, y)) continue;
            if (x + margin < 0 || x - margin > width - 1) continue;
            const int c0 = std::max(0, x - margin) / cell;
            const int c1 = std::min(width - 1, x + margin) / cell;
            for (int r = r0; r <= r1; ++r)
                for (int c = c0; c <= c1; ++c)
                    marks[static_cast<std::size_t>(r) * columns + c] = 1;
        }
    }
    return marks;
}

} // namespace

std::optional<CellMesh> visibleCells(const std::uint8_t* rgba, int width, int height, int cell,
                                     int filterMargin) {
    // Small pictures, and those a handful of cells across, cost more in
    // corners than they spare.
    if (cell <= 0 || width < 8 * cell || height < 8 * cell) return std::nullopt;
    const auto shows =
        cellsShown(width, height, cell, filterMargin, {0, 0, width, height}, [&](int x, int y) {
            return rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3] != 0;
        });
    return meshOf(shows, (width + cell - 1) / cell, (height + cell - 1) / cell, cell, width,
                  height);
}

std::optional<ShownPixels> ShownPixels::of(const std::uint8_t* rgba, int width, int height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    ShownPixels map;
    map.width_ = width;
    map.height_ = height;
    const std::size_t count = static_cast<std::size_t>(width) * height;
    map.bits_.assign((count + 63) / 64, 0);
    std::size_t clear = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (rgba[i * 4 + 3] != 0)
            map.bits_[i / 64] |= std::uint64_t{1} << (i % 64);
        else
            ++clear;
    }
    // A part may spare a third of itself only where the whole has clear
    // pixels to spare.
    if (3 * clear < count) return std::nullopt;
    return map;
}

std::optional<CellMesh> visibleCells(const ShownPixels& shown, int x, int y, int width, int height,
                                     int cell, int filterMargin) {
    if (cell <= 0 || width < 8 * cell || height < 8 * cell) return std::nullopt;
    if (x < 0 || y < 0 || x + width > shown.width() || y + height > shown.height())
        return std::nullopt;
    // The picture's pixels around the part, seen from the part's top left.
    const Reach limit{-x, -y, shown.width() - x, shown.height() - y};
    const auto shows = cellsShown(width, height, cell, filterMargin, limit,
                                  [&](int px, int py) { return shown.at(x + px, y + py); });
    return meshOf(shows, (width + cell - 1) / cell, (height + cell - 1) / cell, cell, width,
                  height);
}

} // namespace kv
