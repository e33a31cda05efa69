/*
 * Checks that quarter turns are exact, with no tolerance, both in the mapping from landscape space
 * to content and back and in the matrices themselves.
 */
#include "engine/display/affine.hpp"
#include "engine/scene/layout_space.hpp"

#include <gtest/gtest.h>

namespace {

TEST(QuarterTurns, CarrySpacePointsThereAndBackExactly) {
    const kv::Affine toContent = kv::spaceToContent(kv::LayoutSpace::Landscape);
    const kv::Affine back = toContent.inverse();
    const kv::Point points[] = {{160, 140}, {320, 260}, {0.1, 479.9}, {480, 320}};
    for (const kv::Point p : points) {
        const kv::Point q = back.apply(toContent.apply(p));
        EXPECT_EQ(q.x, p.x);
        EXPECT_EQ(q.y, p.y);
    }
    // Computed in doubles, the cosine of 90 degrees is about 6e-17, which would fail these
    // comparisons with 0.
    const struct {
        double degrees, a, b;
    } turns[] = {{90, 0, 1}, {180, -1, 0}, {270, 0, -1}, {-90, 0, -1}, {450, 0, 1}, {720, 1, 0}};
    for (const auto& t : turns) {
        const kv::Affine m = kv::Affine::of(0, 0, t.degrees, 1, 1);
        EXPECT_EQ(m.a, t.a) << t.degrees;
        EXPECT_EQ(m.b, t.b) << t.degrees;
    }
}

} // namespace
