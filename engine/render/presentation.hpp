// How the 320 x 480 content area lands in a window: letterboxed, and turned
// back upright into a landscape window while a landscape scene shows.
#pragma once

#include "engine/display/affine.hpp"
#include "engine/scene/layout_frame.hpp"

#include <algorithm>

namespace kv {

struct Presentation {
    int windowWidth = 640;
    int windowHeight = 960;
    bool landscape = false;

    // The window size the desktop asks for: portrait 640 x 960, or its
    // landscape shape.
    static Presentation defaultWindow(bool landscape) {
        return landscape ? Presentation{960, 640, true} : Presentation{640, 960, false};
    }

    // Content units to window pixels.
    Affine contentToWindow() const {
        const double boxWidth = landscape ? contentHeight : contentWidth;
        const double boxHeight = landscape ? contentWidth : contentHeight;
        const double scale = std::min(windowWidth / boxWidth, windowHeight / boxHeight);
        const double offsetX = (windowWidth - boxWidth * scale) / 2;
        const double offsetY = (windowHeight - boxHeight * scale) / 2;
        // (cx, cy) -> (cy, 320 - cx) undoes the landscape frame's quarter turn.
        const Affine box = landscape ? Affine{0, -1, 1, 0, 0, contentWidth} : Affine{};
        return Affine{scale, 0, 0, scale, offsetX, offsetY} * box;
    }

    Point windowToContent(Point window) const { return contentToWindow().inverse().apply(window); }
};

} // namespace kv
