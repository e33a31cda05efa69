// How the 320 x 480 content area lands in a window: letterboxed, and turned
// a quarter when `landscape` is set. The desktop sets it while a landscape
// scene shows (its window takes that shape), so the scene stands upright; a
// phone sets it by the screen's shape, so every scene fills the screen and
// the player turns the phone to the scene.
#pragma once

#include "engine/display/affine.hpp"
#include "engine/display/content_area.hpp"
#include "engine/scene/layout_space.hpp"

#include <algorithm>
#include <cmath>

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

    // A phone's screen: the content's long side along the screen's long
    // side, whichever way the scene on it is laid out.
    static Presentation fillingScreen(int width, int height) {
        return Presentation{width, height, width > height};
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

    // How many window pixels a content unit covers: past 1.5 the pictures'
    // sharp set is loaded.
    double devicePixelsPerUnit() const {
        const Affine m = contentToWindow();
        return std::hypot(m.a, m.b);
    }

    Point windowToContent(Point window) const { return contentToWindow().inverse().apply(window); }

    // Which way a scene's x axis runs on the window, as a unit vector in
    // window pixels (y down): the tilt a scene reads is gravity along it.
    Point spaceXOnWindow(LayoutSpace space) const {
        const Affine m = contentToWindow() * spaceToContent(space);
        const double length = std::hypot(m.a, m.b);
        return {m.a / length, m.b / length};
    }
};

} // namespace kv
