// The frames scenes are laid out on, and how each is carried into the
// 320 x 480 content area: the canvas at half size, the landscape frame turned
// a quarter clockwise.
#pragma once

#include "engine/display/affine.hpp"

namespace kv {

enum class LayoutFrame { Menu, Landscape, Canvas };

constexpr double contentWidth = 320;
constexpr double contentHeight = 480;

struct FrameSize {
    double width;
    double height;
};

constexpr FrameSize frameSize(LayoutFrame frame) {
    switch (frame) {
    case LayoutFrame::Landscape:
        return {480, 320};
    case LayoutFrame::Canvas:
        return {640, 960};
    case LayoutFrame::Menu:
        break;
    }
    return {320, 480};
}

// Values for a frame root group: x, y, rotation, scale.
struct FramePlacement {
    double x = 0, y = 0, rotation = 0, scale = 1;
};

constexpr FramePlacement framePlacement(LayoutFrame frame) {
    switch (frame) {
    case LayoutFrame::Landscape:
        // (fx, fy) -> (320 - fy, fx): the frame's top edge runs down the
        // content area's right edge.
        return {contentWidth, 0, 90, 1};
    case LayoutFrame::Canvas:
        return {0, 0, 0, 0.5};
    case LayoutFrame::Menu:
        break;
    }
    return {};
}

inline Affine frameToContent(LayoutFrame frame) {
    const FramePlacement p = framePlacement(frame);
    return Affine::of(p.x, p.y, p.rotation, p.scale, p.scale);
}

} // namespace kv
