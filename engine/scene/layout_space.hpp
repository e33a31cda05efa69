// The spaces scenes are laid out in, and how each is carried into the
// 320 x 480 content area: the canvas at half size, the landscape frame turned
// a quarter clockwise.
#pragma once

#include "engine/display/affine.hpp"
#include "engine/display/content_area.hpp"

namespace kv {

enum class LayoutSpace { Portrait, Landscape, Canvas };

struct SpaceSize {
    double width;
    double height;
};

constexpr SpaceSize spaceSize(LayoutSpace space) {
    switch (space) {
    case LayoutSpace::Landscape:
        return {480, 320};
    case LayoutSpace::Canvas:
        return {640, 960};
    case LayoutSpace::Portrait:
        break;
    }
    return {320, 480};
}

// Values for a space root group: x, y, rotation, scale.
struct SpacePlacement {
    double x = 0, y = 0, rotation = 0, scale = 1;
};

constexpr SpacePlacement spacePlacement(LayoutSpace space) {
    switch (space) {
    case LayoutSpace::Landscape:
        // (fx, fy) -> (320 - fy, fx): the frame's top edge runs down the
        // content area's right edge.
        return {contentWidth, 0, 90, 1};
    case LayoutSpace::Canvas:
        return {0, 0, 0, 0.5};
    case LayoutSpace::Portrait:
        break;
    }
    return {};
}

inline Affine spaceToContent(LayoutSpace space) {
    const SpacePlacement p = spacePlacement(space);
    return Affine::of(p.x, p.y, p.rotation, p.scale, p.scale);
}

} // namespace kv
