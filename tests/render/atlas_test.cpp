/*
 * Checks the two calculations behind packing pictures into texture pages. The packer is fed sizes
 * in order, and its answers are tested for staying in the page, for not overlapping and for how
 * small a corner they use. The search for a clear centre runs on generated 200 by 150 pictures
 * whose alpha comes from a predicate, so the expected rectangle follows from the predicate's
 * bounds.
 */
#include "engine/render/atlas_packer.hpp"
#include "engine/render/transparent_centre.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

struct Placed {
    int x, y, w, h;
};

// Edges are half open, so neighbours that touch do not overlap: for 64-wide squares at x 0 and x
// 64 the test 64 < 64 fails.
bool overlap(const Placed& a, const Placed& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(AtlasPacker, PlacesWithinThePageWithoutOverlapUntilFull) {
    const struct {
        const char* what;
        std::vector<std::pair<int, int>> sizes;
        std::size_t fitting;
    } cases[] = {
        {"sixteen squares fill a page exactly", std::vector<std::pair<int, int>>(17, {64, 64}), 16},
        {"mixed sizes",
         {{200, 30}, {10, 250}, {56, 56}, {128, 128}, {128, 60}, {1, 1}, {255, 5}},
         7},
        {"too wide or too tall never fits", {{257, 1}, {1, 257}, {256, 256}}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        kv::AtlasPacker packer(256, 256);
        std::vector<Placed> placed;
        for (const auto& [w, h] : c.sizes) {
            const auto spot = packer.place(w, h);
            // A refusal is no failure here; the count at the end judges it. In the last case two
            // sizes are refused and 256 by 256 must still get the whole page, so a refusal may
            // take up no room.
            if (!spot) continue;
            const Placed p{spot->x, spot->y, w, h};
            EXPECT_GE(p.x, 0);
            EXPECT_GE(p.y, 0);
            EXPECT_LE(p.x + w, 256);
            EXPECT_LE(p.y + h, 256);
            for (const Placed& other : placed)
                EXPECT_FALSE(overlap(p, other)) << p.x << "," << p.y << " " << w << "x" << h;
            placed.push_back(p);
        }
        EXPECT_EQ(placed.size(), c.fitting);
    }
}

// Four 512 squares must use 1024 by 1024, where a row would use 2048 by 512. In the second case
// 364 + 516 + 516 gives the width 1396, and two 516 squares stacked give the height 1032.
TEST(AtlasPacker, KeepsWhatItPlacesInASmallSquarishCorner) {
    // A page's texture holds only the corner its rectangles reach.
    const struct {
        const char* what;
        std::vector<std::pair<int, int>> sizes;
        int usedWidth, usedHeight;
    } cases[] = {
        {"four squares make a square, not a row", std::vector<std::pair<int, int>>(4, {512, 512}),
         1024, 1024},
        {"a tall sheet and smaller pictures beside it",
         {{364, 544}, {516, 1028}, {516, 516}, {516, 516}},
         1396,
         1032},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        kv::AtlasPacker packer(2048, 2048);
        for (const auto& [w, h] : c.sizes) {
            const auto spot = packer.place(w, h);
            ASSERT_TRUE(spot);
            EXPECT_LE(spot->x + w, packer.usedWidth());
            EXPECT_LE(spot->y + h, packer.usedHeight());
        }
        EXPECT_EQ(packer.usedWidth(), c.usedWidth);
        EXPECT_EQ(packer.usedHeight(), c.usedHeight);
    }
}

// An RGBA picture whose alpha is 0 where `clear` says so and 255 elsewhere.
std::vector<std::uint8_t> picture(int width, int height,
                                  const std::function<bool(int x, int y)>& clear) {
    // The loop overwrites just the fourth byte of each pixel, so clear pixels keep colours of 200
    // and must be recognised by alpha alone.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 200);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3] = clear(x, y) ? 0 : 255;
    return rgba;
}

TEST(TransparentCentre, FindsTheClearWindowOfABezelLessAFilterMargin) {
    const struct {
        const char* what;
        std::function<bool(int, int)> clear;
        bool found;
        kv::PixelSpan expected;
    } cases[] = {
        {"a frame 40 pixels wide",
         [](int x, int y) { return x >= 40 && x < 160 && y >= 40 && y < 110; },
         true,
         {42, 42, 158, 108}},
        // The corners' roundness shrinks the rectangle to what is clear.
        {"a window with cut corners",
         [](int x, int y) {
             // Keeping the full height leaves 100 by 70 pixels, more than the 120 by 50 of the
             // full width, so x narrows to 50 to 150, and the margin of 2 makes that 52 to 148.
             const bool inside = x >= 40 && x < 160 && y >= 40 && y < 110;
             const bool corner = (x < 50 || x >= 150) && (y < 50 || y >= 100);
             return inside && !corner;
         },
         true,
         {52, 42, 148, 108}},
        {"a picture that shows at its centre",
         [](int x, int y) { return x < 20 || y < 20; },
         false,
         {}},
        {"a clear part too small to pay",
         [](int x, int y) { return std::abs(x - 100) < 20 && std::abs(y - 75) < 20; },
         false,
         {}},
        {"a clear picture", [](int, int) { return true; }, true, {2, 2, 198, 148}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto rgba = picture(200, 150, c.clear);
        const auto found = kv::transparentCentre(rgba.data(), 200, 150);
        ASSERT_EQ(found.has_value(), c.found);
        if (!found) continue;
        EXPECT_EQ(found->x0, c.expected.x0);
        EXPECT_EQ(found->y0, c.expected.y0);
        EXPECT_EQ(found->x1, c.expected.x1);
        EXPECT_EQ(found->y1, c.expected.y1);
    }
    // A pixel barely showing (alpha 1) is not clear.
    auto rgba =
        picture(200, 150, [](int x, int y) { return x >= 40 && x < 160 && y >= 40 && y < 110; });
    // (100, 75) is the centre of the picture, so this one faint pixel leaves nothing to find
    // although much around it is clear.
    rgba[(static_cast<std::size_t>(75) * 200 + 100) * 4 + 3] = 1;
    EXPECT_FALSE(kv::transparentCentre(rgba.data(), 200, 150).has_value());
}

} // namespace
