#include "engine/render/visible_cells.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A picture from rows of '#' (a pixel that shows) and '.' (clear), each
// character a block of `scale` x `scale` pixels.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

Picture pictureOf(const std::vector<std::string>& rows, int scale) {
    Picture p;
    p.width = static_cast<int>(rows.front().size()) * scale;
    p.height = static_cast<int>(rows.size()) * scale;
    p.rgba.assign(static_cast<std::size_t>(p.width) * p.height * 4, 0);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (rows[y / scale][x / scale] == '#')
                p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4 + 3] = 255;
    return p;
}

double cross(kv::Point o, kv::Point a, kv::Point b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool insideTriangle(kv::Point p, kv::Point a, kv::Point b, kv::Point c) {
    const double d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
}

// The mesh covers exactly the cells `shownAt` names, each once, with no
// corner lying within another triangle's edge (where a seam could open).
template <typename Shown>
void expectCovers(const kv::CellMesh& mesh, int width, int height, int cell, Shown shownAt) {
    ASSERT_EQ(mesh.triangles.size() % 3, 0u);
    const auto corner = [&](std::size_t i) { return mesh.corners[mesh.triangles[i]]; };
    for (std::size_t t = 0; t < mesh.triangles.size(); t += 3) {
        const kv::Point a = corner(t), b = corner(t + 1), c = corner(t + 2);
        EXPECT_NE(cross(a, b, c), 0) << "triangle " << t / 3 << " has no area";
        const kv::Point edges[3][2] = {{a, b}, {b, c}, {c, a}};
        for (const kv::Point& p : mesh.corners)
            for (const auto& edge : edges) {
                const bool onLine = cross(edge[0], edge[1], p) == 0;
                const bool between = std::min(edge[0].x, edge[1].x) <= p.x &&
                                     p.x <= std::max(edge[0].x, edge[1].x) &&
                                     std::min(edge[0].y, edge[1].y) <= p.y &&
                                     p.y <= std::max(edge[0].y, edge[1].y);
                const bool end = (p.x == edge[0].x && p.y == edge[0].y) ||
                                 (p.x == edge[1].x && p.y == edge[1].y);
                EXPECT_FALSE(onLine && between && !end)
                    << "corner " << p.x << "," << p.y << " splits an edge of triangle " << t / 3;
            }
    }
    // A point inside each cell, off every line a triangle's edge may take.
    for (int y = 0; y < height; y += cell)
        for (int x = 0; x < width; x += cell) {
            const kv::Point p{x + 0.37 * std::min(cell, width - x),
                              y + 0.41 * std::min(cell, height - y)};
            int covered = 0;
            for (std::size_t t = 0; t < mesh.triangles.size(); t += 3)
                covered += insideTriangle(p, corner(t), corner(t + 1), corner(t + 2));
            EXPECT_EQ(covered, shownAt(x / cell, y / cell) ? 1 : 0)
                << "cell " << x / cell << "," << y / cell;
        }
}

TEST(VisibleCells, SpansCoverTheCellsThatShowOnceWithoutSplitEdges) {
    // A character a cell of 8 pixels; the margin of filtering is left out
    // (0) so that each cell shows exactly where its character does.
    const struct {
        const char* what;
        std::vector<std::string> rows;
    } cases[] = {
        {"spans of every length and offset",
         {"##..######..........", "....##########......", "..........##########",
          "##................##", "######....######....", "....................",
          "..##..##..##..##..##", "####################", "....................",
          "##..................", "....................", "....................",
          "....................", "....................", "....................",
          "...................."}},
        {"a ring around a hole",
         {"....................", "....######....######", "..##########..######",
          "..####....##........", "..####....##........", "..##########........",
          "....######..........", "....................", "....................",
          "....................", "....................", "....................",
          "....................", "....................", "....................",
          "...................."}},
    };
    constexpr int cell = 8;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Picture p = pictureOf(c.rows, cell);
        const auto mesh = kv::visibleCells(p.rgba.data(), p.width, p.height, cell, 0);
        ASSERT_TRUE(mesh);
        expectCovers(*mesh, p.width, p.height, cell,
                     [&](int column, int row) { return c.rows[row][column] == '#'; });
    }
}

TEST(VisibleCells, APartOfASheetHasCellsOfItsOwn) {
    // Two letters side by side, each 80 x 80 with a gap between: the left
    // one is a bar at its top, the right one wholly filled; a pixel of the
    // right one lies within the filtering margin of the left one's edge.
    std::vector<std::string> rows(80, std::string(162, '.'));
    for (int y = 0; y < 8; ++y)
        std::fill_n(rows[y].begin(), 80, '#');
    for (auto& row : rows)
        std::fill(row.begin() + 81, row.end(), '#');
    const Picture sheet = pictureOf(rows, 1);
    const auto shown = kv::ShownPixels::of(sheet.rgba.data(), sheet.width, sheet.height);
    // Half the sheet is clear.
    ASSERT_TRUE(shown);

    const auto left = kv::visibleCells(*shown, 0, 0, 80, 80, 8);
    ASSERT_TRUE(left);
    // The bar's rows of cells (its last pixels filter into the second), and
    // down the right edge the column the right letter's first pixel
    // filters into.
    expectCovers(*left, 80, 80, 8, [](int column, int row) { return row <= 1 || column == 9; });
    // The filled letter spares nothing; a part too small for cells has none.
    EXPECT_FALSE(kv::visibleCells(*shown, 82, 0, 80, 80, 8));
    EXPECT_FALSE(kv::visibleCells(*shown, 0, 0, 40, 40, 8));
    // Nor does a part that reaches past the sheet.
    EXPECT_FALSE(kv::visibleCells(*shown, 100, 0, 80, 80, 8));
}

} // namespace
