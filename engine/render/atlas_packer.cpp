#include "engine/render/atlas_packer.hpp"

#include <algorithm>

namespace kv {

AtlasPacker::AtlasPacker(int width, int height) : width_(width), height_(height) {
    skyline_.push_back({0, 0, width});
}

std::optional<AtlasSpot> AtlasPacker::place(int width, int height) {
    if (width <= 0 || height <= 0 || width > width_ || height > height_) return std::nullopt;
    // The spot that keeps the used corner's longer side shortest, then its
    // area smallest, then its top lowest; of those, the one on the narrowest
    // segment, so that wide gaps stay for wide pictures.
    struct Score {
        long side, area;
        int top, segment;
        bool operator<(const Score& o) const {
            if (side != o.side) return side < o.side;
            if (area != o.area) return area < o.area;
            if (top != o.top) return top < o.top;
            return segment < o.segment;
        }
    };
    std::size_t best = skyline_.size();
    Score bestScore{};
    int bestTop = 0;
    for (std::size_t i = 0; i < skyline_.size(); ++i) {
        const int x = skyline_[i].x;
        if (x + width > width_) break;
        // The segments cover the page's width without gaps, so the ones
        // under the spot end before the page does.
        int top = 0, reach = x;
        for (std::size_t k = i; reach < x + width; ++k) {
            top = std::max(top, skyline_[k].y);
            reach = skyline_[k].x + skyline_[k].width;
        }
        if (top + height > height_) continue;
        const long usedW = std::max(usedWidth_, x + width);
        const long usedH = std::max(usedHeight_, top + height);
        const Score score{std::max(usedW, usedH), usedW * usedH, top, skyline_[i].width};
        if (best == skyline_.size() || score < bestScore) {
            best = i;
            bestScore = score;
            bestTop = top;
        }
    }
    if (best == skyline_.size()) return std::nullopt;

    // The new segment replaces what it covers; a segment cut at its right
    // end keeps the rest.
    const int x0 = skyline_[best].x, x1 = x0 + width;
    std::size_t end = best;
    while (end < skyline_.size() && skyline_[end].x + skyline_[end].width <= x1)
        ++end;
    if (end < skyline_.size() && skyline_[end].x < x1) {
        skyline_[end].width -= x1 - skyline_[end].x;
        skyline_[end].x = x1;
    }
    skyline_.erase(skyline_.begin() + static_cast<std::ptrdiff_t>(best),
                   skyline_.begin() + static_cast<std::ptrdiff_t>(end));
    skyline_.insert(skyline_.begin() + static_cast<std::ptrdiff_t>(best),
                    {x0, bestTop + height, width});
    // Neighbours at one height are one segment.
    for (std::size_t i = 0; i + 1 < skyline_.size();) {
        if (skyline_[i].y == skyline_[i + 1].y) {
            skyline_[i].width += skyline_[i + 1].width;
            skyline_.erase(skyline_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        } else {
            ++i;
        }
    }
    usedWidth_ = std::max(usedWidth_, x1);
    usedHeight_ = std::max(usedHeight_, bestTop + height);
    return AtlasSpot{x0, bestTop};
}

} // namespace kv
