// The face's pictures fit the ranges the tilt moves its features in: read
// from the generated pictures' pixels, as the screen places them.
#include "bottle/tilt_face.hpp"
#include "tests/bottle/bottle_rig.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace {

using bottle_test::Rig;
using korvella::bottle::featureMaskX;
using korvella::bottle::FeatureMotion;

struct Ink {
    // Pixels of the picture with ink that its mask does not wholly show.
    int cut = 0;
    // The ink's extent on the canvas.
    double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
};

// Where the feature's ink falls, and whether its mask shows all of it, with
// the feature at x and the mask shifted as the screen shifts it.
Ink inkAt(const kv::Image& feature, double x, double maskX) {
    const kv::ImageSource& picture = *feature.source;
    const kv::ImageSource& mask = *feature.mask;
    const auto& rgba = picture.pixels();
    const auto& window = mask.pixels();
    Ink ink;
    for (int py = 0; py < picture.height; ++py)
        for (int px = 0; px < picture.width; ++px) {
            if (rgba[(static_cast<std::size_t>(py) * picture.width + px) * 4 + 3] < 26) continue;
            // The mask is centred on the feature's point, shifted by maskX in
            // the picture's own pixels.
            const double fromCentre = px + 0.5 - picture.width / 2.0;
            const int mx = static_cast<int>(fromCentre - maskX + mask.width / 2.0);
            const int my = py - (picture.height - mask.height) / 2;
            const bool onMask = mx >= 0 && mx < mask.width && my >= 0 && my < mask.height;
            const int shown =
                onMask ? window[(static_cast<std::size_t>(my) * mask.width + mx) * 4 + 1] : 0;
            ink.cut += shown < 230;
            const double cx = x + fromCentre * feature.xScale;
            const double cy = feature.y + (py + 0.5 - picture.height / 2.0) * feature.yScale;
            ink.left = std::min(ink.left, cx);
            ink.right = std::max(ink.right, cx);
            ink.top = std::min(ink.top, cy);
            ink.bottom = std::max(ink.bottom, cy);
        }
    return ink;
}

TEST(TiltFaceArt, AtEveryEndOfItsRangeAFeatureStaysWholeOnTheScreenAndClearOfTheCheeks) {
    Rig rig;
    rig.go("g4");
    const struct {
        int feature;
        FeatureMotion motion;
    } moving[] = {
        {1, {175, 10, 0, 350}},
        {2, {465, 6, 290, 640}},
        {3, {320, 6, 100, 540}},
    };
    const Ink cheek4 = inkAt(rig.image("facee4"), 150, 0);
    const Ink cheek5 = inkAt(rig.image("facee5"), 490, 0);
    EXPECT_EQ(cheek4.cut + cheek5.cut, 0);
    for (const auto& m : moving) {
        const kv::Image& feature = rig.image("facee" + std::to_string(m.feature));
        ASSERT_TRUE(feature.mask) << m.feature;
        const FeatureMotion& r = m.motion;
        // Held against a bound at full tilt a feature hovers up to a step
        // less one beyond it.
        for (const double x : {r.lo - r.speed + 1, r.lo, r.home, r.hi, r.hi + r.speed - 1}) {
            SCOPED_TRACE(testing::Message() << "feature " << m.feature << " at " << x);
            const Ink ink = inkAt(feature, x, featureMaskX(r, x));
            ASSERT_LT(ink.left, ink.right);
            EXPECT_EQ(ink.cut, 0);
            EXPECT_GE(ink.left, 0);
            EXPECT_LE(ink.right, 640);
            // The nose rides on a band of its own, above the blush.
            if (m.feature == 3) {
                EXPECT_LT(ink.bottom, std::min(cheek4.top, cheek5.top));
            }
        }
    }
}

} // namespace
