// Every picture of the asset folder's table has its sharp twin, NAME@2x.EXT
// at exactly twice its size, which the engine loads on a dense screen and
// not on a plain one; and the twin shows the same picture in the same place:
// its pixels averaged four at a time come back to the picture's own.
#include "engine/render/image_source.hpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The pictures of the folder's table, without the twins themselves.
std::vector<std::string> picturesOfTheTable() {
    const std::string table = std::string(KORVELLA_ASSET_DIR) + "/.manifest";
    std::ifstream in(table);
    EXPECT_TRUE(in) << "cannot read " << table;
    std::vector<std::string> pictures;
    for (std::string line; std::getline(in, line);) {
        const std::string path = line.substr(0, line.find('\t'));
        if ((endsWith(path, ".png") || endsWith(path, ".jpg")) &&
            path.find("@2x.") == std::string::npos)
            pictures.push_back(path);
    }
    return pictures;
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names)
        out += (out.empty() ? "" : ", ") + name;
    return out;
}

struct Stores {
    kv::Log log{[](std::string_view) {}};
    kv::ImageStore plain{KORVELLA_ASSET_DIR, log};
    kv::ImageStore dense{KORVELLA_ASSET_DIR, log};
    Stores() {
        plain.setDevicePixelsPerUnit(1);
        // A phone's three device pixels a unit.
        dense.setDevicePixelsPerUnit(3);
    }
};

TEST(SharpTwins, EveryPictureHasOneTheEngineLoadsOnADenseScreen) {
    const std::vector<std::string> pictures = picturesOfTheTable();
    ASSERT_GT(pictures.size(), 100u);
    Stores stores;
    std::vector<std::string> without;
    for (const std::string& picture : pictures) {
        SCOPED_TRACE(picture);
        const kv::ImageRef small = stores.plain.get(picture);
        const kv::ImageRef sharp = stores.dense.get(picture);
        ASSERT_FALSE(small->placeholder);
        EXPECT_EQ(small->pixelScale, 1);
        if (sharp->pixelScale != 2) {
            without.push_back(picture);
            continue;
        }
        EXPECT_EQ(sharp->path, stores.dense.pathOf(kv::ImageStore::sharpName(picture)));
        // Laid out at the picture's own size whichever file is loaded.
        EXPECT_EQ(sharp->width, small->width);
        EXPECT_EQ(sharp->height, small->height);
    }
    EXPECT_TRUE(without.empty()) << without.size()
                                 << " pictures without a sharp twin of exactly twice their size: "
                                 << joined(without);
}

// How far apart, in levels of premultiplied RGBA, the twin averaged over
// squares of four pixels is from the picture: the mean over all channels,
// and the share of pixels with a channel more than a quarter of the range
// off.
struct Apart {
    double mean = 0;
    double farShare = 0;
};

Apart apart(const kv::ImageSource& small, const kv::ImageSource& sharp) {
    const std::vector<std::uint8_t>& a = small.pixels();
    const std::vector<std::uint8_t>& b = sharp.pixels();
    const int w = small.width, h = small.height, bw = sharp.pixelWidth();
    const auto premultiplied = [](const std::vector<std::uint8_t>& rgba, std::size_t at, int c) {
        return c == 3 ? rgba[at + 3] : rgba[at + c] * rgba[at + 3] / 255.0;
    };
    double sum = 0;
    long far = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * w + x) * 4;
            bool isFar = false;
            for (int c = 0; c < 4; ++c) {
                double averaged = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        averaged += premultiplied(
                            b, (static_cast<std::size_t>(2 * y + dy) * bw + 2 * x + dx) * 4, c);
                const double off = std::abs(averaged / 4 - premultiplied(a, at, c));
                sum += off;
                isFar = isFar || off > 64;
            }
            far += isFar;
        }
    }
    const double pixels = static_cast<double>(w) * h;
    return {sum / (pixels * 4), static_cast<double>(far) / pixels};
}

TEST(SharpTwins, EachShowsItsPictureInTheSamePlace) {
    Stores stores;
    std::vector<std::string> unlike;
    for (const std::string& picture : picturesOfTheTable()) {
        const kv::ImageRef small = stores.plain.get(picture);
        const kv::ImageRef sharp = stores.dense.get(picture);
        if (small->placeholder || sharp->pixelScale != 2) continue;
        const Apart off = apart(*small, *sharp);
        // Edges and fine grain land a little differently at twice the
        // pixels; a twin drawn elsewhere, at another size or without a
        // layer is far beyond these.
        if (off.mean > 3 || off.farShare > 0.01)
            unlike.push_back(picture + " (" + std::to_string(off.mean) + " levels apart, " +
                             std::to_string(off.farShare * 100) + "% of pixels far off)");
        // The decoded pixels are not needed again.
        (void)small->takePixels();
        (void)sharp->takePixels();
    }
    EXPECT_TRUE(unlike.empty()) << "twins unlike their pictures: " << joined(unlike);
}

} // namespace
