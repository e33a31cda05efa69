/*
 * Shows where the game would be, using clears alone: the whole window black, then the content area
 * dark blue through a scissor box. The stage is not looked at. Reading back turns GL's bottom-up
 * rows over.
 */
#include "engine/platform/web/clear_renderer.hpp"

#include <GLES2/gl2.h>
#include <cmath>

namespace kv::web {

void ClearRenderer::draw(const Group&, const Presentation& presentation) {
    glViewport(0, 0, presentation.windowWidth, presentation.windowHeight);
    // glClear obeys the scissor, so one left on would keep the bars from being cleared.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);

    // The content area's corners in window pixels; GL counts rows from the bottom.
    const Affine toWindow = presentation.contentToWindow();
    const Point a = toWindow.apply({0, 0});
    const Point b = toWindow.apply({contentWidth, contentHeight});
    // The mapping may turn the content, so either corner can be the left or the upper one.
    const int left = static_cast<int>(std::lround(std::min(a.x, b.x)));
    const int right = static_cast<int>(std::lround(std::max(a.x, b.x)));
    const int top = static_cast<int>(std::lround(std::min(a.y, b.y)));
    const int bottom = static_cast<int>(std::lround(std::max(a.y, b.y)));
    glEnable(GL_SCISSOR_TEST);
    // The box starts at its lower edge: in a window 800 high, content from 100 to 650 gives y =
    // 150 and height 550.
    glScissor(left, presentation.windowHeight - bottom, right - left, bottom - top);
    glClearColor(0.12f, 0.16f, 0.28f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

std::vector<std::uint8_t> ClearRenderer::readPixels(int width, int height) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // Rows top to bottom, as the interface promises.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // The middle row of an odd height stays: with 5 rows, 0 swaps with 4 and 1 with 3.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(rgba.begin() + y * row, rgba.begin() + (y + 1) * row,
                         rgba.begin() + (height - 1 - y) * row);
    return rgba;
}

} // namespace kv::web
