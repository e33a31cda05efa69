#include "engine/render/visible_cells.hpp"

#include <algorithm>
#include <limits>

namespace kv {

std::optional<CellMesh> visibleCells(const std::uint8_t* rgba, int width, int height, int cell,
                                     int filterMargin) {
    // Small pictures, and those a handful of cells across, cost more in
    // corners than they spare.
    if (cell <= 0 || width < 8 * cell || height < 8 * cell) return std::nullopt;
    const int columns = (width + cell - 1) / cell, rows = (height + cell - 1) / cell;
    std::vector<std::uint8_t> shows(static_cast<std::size_t>(columns) * rows, 0);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = rgba + static_cast<std::size_t>(y) * width * 4;
        const int r0 = std::max(0, y - filterMargin) / cell;
        const int r1 = std::min(height - 1, y + filterMargin) / cell;
        for (int x = 0; x < width; ++x) {
            if (row[x * 4 + 3] == 0) continue;
            const int c0 = std::max(0, x - filterMargin) / cell;
            const int c1 = std::min(width - 1, x + filterMargin) / cell;
            for (int r = r0; r <= r1; ++r)
                for (int c = c0; c <= c1; ++c)
                    shows[static_cast<std::size_t>(r) * columns + c] = 1;
        }
    }
    const auto shown = static_cast<std::size_t>(std::count(shows.begin(), shows.end(), 1));
    // At least a third of the picture left out.
    if (3 * shown > 2 * shows.size()) return std::nullopt;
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
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            if (!shows[static_cast<std::size_t>(r) * columns + c]) continue;
            for (const std::uint16_t at :
                 {corner(c, r), corner(c + 1, r), corner(c + 1, r + 1), corner(c, r + 1)})
                mesh.cells.push_back(at);
        }
    // A draw list's batch holds at most 65535 vertices.
    if (mesh.corners.size() > std::numeric_limits<std::uint16_t>::max() / 4) return std::nullopt;
    return mesh;
}

} // namespace kv
