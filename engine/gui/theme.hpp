// A widget theme: the pieces of its widget sheet by frame name, its icon
// sheet, its five sounds, its font and colours. Whatever is missing is named
// on standard error once, when the theme is loaded, and drawn as a placeholder.
#pragma once

#include "engine/audio/audio.hpp"
#include "engine/display/display_object.hpp"
#include "engine/render/font_face.hpp"
#include "engine/render/image_source.hpp"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {
class Engine;
}

namespace kv::gui {

// What a theme is drawn with, besides its pictures and sounds.
struct ThemeStyle {
    // A font file "fonts/<fontName>.ttf" in the asset folder.
    std::string fontName{};
    Colour widgetTextColour{50, 50, 50};
    Colour buttonTextColour{50, 50, 50};
    Colour lightEmboss{200, 200, 200};
};

// One frame of a sheet in sheet units (the widget sheet is 512 units across,
// the icon sheet 256, whatever their pixel size).
struct Region {
    double x = 0, y = 0, width = 0, height = 0;
};

// A frame ready to draw: the picture and the part of it, in its pixels; the
// whole picture (a placeholder) when there is no part.
struct Piece {
    ImageRef source;
    std::optional<Box> rect;
    double width = 40;
    double height = 40;
};

struct RegionLine {
    std::string name;
    Region region;
};

// Reads "name x y width height" lines; '#' starts a comment. A frame must
// lie on the sheet, `sheetWidth` x `sheetHeight` units. Bad lines are
// skipped and named on the log with the file and their line numbers, in one
// warning for the file.
std::vector<RegionLine> parseRegions(std::string_view text, const std::string& file, const Log& log,
                                     double sheetWidth = 512, double sheetHeight = 512);

class Theme {
  public:
    static constexpr double widgetSheetUnits = 512;
    static constexpr double iconSheetUnits = 256;
    static constexpr double iconUnits = 32;
    static constexpr int iconCount = 64;
    static constexpr int soundCount = 5;
    static constexpr Colour darkEmboss{0, 0, 0};
    // The frames every widget kind draws with.
    static const std::vector<std::string>& regionNames();

    // Reads "<folder>gfx_widgets.png" with its layout "gfx_widgets.txt",
    // "<folder>gfx_icons.png" and the sounds, in the order of their numbers:
    // 1 snd_button, 2 snd_release, 3 snd_slidertick, 4 snd_type, 5 snd_switch.
    static Theme load(Engine& engine, std::string name, std::string folder, ThemeStyle style);
    // Drawn with placeholders and the system font; for widgets asking for a
    // theme that was never loaded.
    static Theme fallback(Engine& engine);

    const std::string& name() const { return name_; }
    const std::string& folder() const { return folder_; }
    const ThemeStyle& style() const { return style_; }
    const FontRef& font() const { return font_; }

    Piece piece(const std::string& regionName) const;
    // Icon n of the icon sheet, 1 to 64, left to right and row by row.
    Piece icon(int number) const;
    // Sound n, 1 to 5; an empty sound for any other number.
    Sound sound(int number) const;

  private:
    std::string name_;
    std::string folder_;
    ThemeStyle style_;
    FontRef font_;
    ImageRef widgets_;
    ImageRef icons_;
    std::map<std::string, Region, std::less<>> regions_;
    std::array<Sound, soundCount> sounds_{};
};

} // namespace kv::gui
