#include "game/sheet_icon.hpp"

#include "engine/gui/theme.hpp"

namespace korvella {

namespace {

// The first theme's sheet: light icons with a dark outline, readable on
// every button of the game.
constexpr const char* sheetFile = "themes/theme_1/gfx_icons.png";

} // namespace

std::shared_ptr<kv::Image> newSheetIcon(kv::Engine& engine, kv::Group& parent, int n, kv::Point at,
                                        double size, const std::string& name) {
    auto image = engine.newImage(
        parent,
        {.file = sheetFile, .x = at.x, .y = at.y, .width = size, .height = size, .name = name});
    // A missing sheet shows its placeholder whole.
    if (image->source && !image->source->placeholder) {
        using kv::gui::Theme;
        const int perRow = static_cast<int>(Theme::iconSheetUnits / Theme::iconUnits);
        const double scale = image->source->width / Theme::iconSheetUnits;
        const double x = ((n - 1) % perRow) * Theme::iconUnits * scale;
        const double y = ((n - 1) / perRow) * Theme::iconUnits * scale;
        const double side = Theme::iconUnits * scale;
        image->sourceRect = kv::Box{x, y, x + side, y + side};
    }
    return image;
}

} // namespace korvella
