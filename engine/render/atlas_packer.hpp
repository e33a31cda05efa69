// Places rectangles on an atlas page along a skyline, so that pictures of
// many sizes share one texture with little room lost. The rectangles are
// kept to a small, squarish corner of the page, which is all its texture
// need hold.
#pragma once

#include <optional>
#include <vector>

namespace kv {

struct AtlasSpot {
    int x = 0;
    int y = 0;
};

class AtlasPacker {
  public:
    AtlasPacker(int width, int height);

    // Where a width x height rectangle goes, or nothing when it does not fit.
    std::optional<AtlasSpot> place(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    // The rectangle from the page's top-left corner that holds everything
    // placed.
    int usedWidth() const { return usedWidth_; }
    int usedHeight() const { return usedHeight_; }

  private:
    // The page's filled outline: from x, `width` pixels are taken up to y.
    struct Segment {
        int x, y, width;
    };
    std::vector<Segment> skyline_;
    int width_;
    int height_;
    int usedWidth_ = 0;
    int usedHeight_ = 0;
};

} // namespace kv
