/*
 * Loads the pictures, frame layout, sounds and font that widgets are drawn with, and cuts single
 * frames and icons out of the sheets on request. The layout text is split into lines and words,
 * checked against the sheet's size and stored by frame name in sheet units. Lookups turn those
 * units into pixels of the actual picture, so one layout serves sheets of different resolutions. A
 * missing picture or frame gives a placeholder of a usable size, so callers need no check of their
 * own.
 */
#include "engine/gui/theme.hpp"

#include "engine/engine.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace kv::gui {

namespace {

// Sound number n stands at index n - 1, so the order here fixes the numbers that widget
// definitions use.
constexpr const char* soundFiles[Theme::soundCount] = {
    "snd_button.mp3", "snd_release.mp3", "snd_slidertick.mp3", "snd_type.mp3", "snd_switch.mp3"};

// The size a frame is drawn at when the layout does not give it.
Region defaultRegion(const std::string& name) {
    // The bubble's extra 8 units match the pointed foot that the slider takes off when it centres
    // the bubble's text.
    return {0, 0, 40, name == "bubble" ? 48.0 : 40.0};
}

// "a", "a and b", "a, b and c": at most a few of them, and how many more.
std::string nameList(const std::vector<std::string>& names) {
    constexpr std::size_t shown = 8;
    std::string out;
    const std::size_t listed = std::min(names.size(), shown);
    for (std::size_t i = 0; i < listed; ++i) {
        // The last name gets "and" only when the whole list is shown. Ten names give eight parted
        // by commas, then "and 2 more".
        if (i > 0) out += i + 1 == names.size() ? " and " : ", ";
        out += names[i];
    }
    if (names.size() > shown) out += " and " + std::to_string(names.size() - shown) + " more";
    return out;
}

} // namespace

const std::vector<std::string>& Theme::regionNames() {
    // The asset generator draws and checks the same list.
    static const std::vector<std::string> names = {
#include "engine/gui/theme_region_names.inc"
    };
    return names;
}

namespace {

// The words of a line, split at white space.
std::vector<std::string_view> wordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    constexpr std::string_view space = " \t\n\v\f\r";
    for (std::size_t at = line.find_first_not_of(space); at != std::string_view::npos;) {
        // The last word has no white space after it; the search then gives npos, which min cuts to
        // the line's length.
        const std::size_t end = std::min(line.find_first_of(space, at), line.size());
        words.push_back(line.substr(at, end - at));
        at = line.find_first_not_of(space, end);
    }
    return words;
}

// A word that is a number and nothing else.
bool readNumber(std::string_view word, double& out) {
    // strtod needs a terminated string, which a string_view does not promise, hence the copy.
    const std::string text(word);
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // Stopping short of the end means trailing characters, so "12px" is refused although strtod
    // reads 12 from it.
    return end == text.c_str() + text.size();
}

// The frames of a layout, and the numbers of its lines that are none.
std::vector<RegionLine> readRegions(std::string_view text, double sheetWidth, double sheetHeight,
                                    std::vector<std::string>& bad) {
    std::vector<RegionLine> lines;
    int number = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        // Counted before blank and comment lines are skipped, so the numbers in a warning match
        // those in the file.
        ++number;
        if (const auto hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        const std::vector<std::string_view> words = wordsOf(line);
        if (words.empty()) continue;
        RegionLine entry;
        entry.name = std::string(words[0]);
        Region& r = entry.region;
        // A name and exactly four numbers. A missing or extra word makes the whole line bad, and
        // the loop below then reads nothing.
        bool read = words.size() == 5;
        double* values[4] = {&r.x, &r.y, &r.width, &r.height};
        for (std::size_t i = 0; read && i < 4; ++i)
            read = readNumber(words[i + 1], *values[i]);
        // Written so that a value that is not a number fails each test.
        const bool onSheet = read && r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 &&
                             r.x + r.width <= sheetWidth && r.y + r.height <= sheetHeight;
        if (!onSheet) {
            bad.push_back(std::to_string(number));
            continue;
        }
        lines.push_back(std::move(entry));
    }
    return lines;
}

std::string badLinesText(const std::vector<std::string>& bad, double sheetWidth,
                         double sheetHeight) {
    char sheet[64];
    std::snprintf(sheet, sizeof sheet, "%gx%g", sheetWidth, sheetHeight);
    return std::string(bad.size() == 1 ? "line " : "lines ") + nameList(bad) +
           (bad.size() == 1 ? " is not a frame" : " are not frames") +
           " \"name x y width height\" on the " + sheet + " sheet";
}

} // namespace

// Returns the good frames even when some lines are bad, and logs at most one warning. Theme::load
// calls readRegions directly instead, to join bad lines and missing frames in a single message.
std::vector<RegionLine> parseRegions(std::string_view text, const std::string& file, const Log& log,
                                     double sheetWidth, double sheetHeight) {
    std::vector<std::string> bad;
    std::vector<RegionLine> lines = readRegions(text, sheetWidth, sheetHeight, bad);
    if (!bad.empty())
        log.warn("%s: %s; skipped", file.c_str(),
                 badLinesText(bad, sheetWidth, sheetHeight).c_str());
    return lines;
}

Theme Theme::load(Engine& engine, std::string name, std::string folder, ThemeStyle style) {
    Theme theme;
    theme.name_ = std::move(name);
    theme.folder_ = std::move(folder);
    theme.style_ = std::move(style);
    // Read from theme.style_, because the style parameter has already been moved from.
    theme.font_ = engine.fonts().get(theme.style_.fontName);
    theme.widgets_ = engine.images().get(theme.folder_ + "gfx_widgets.png");
    theme.icons_ = engine.images().get(theme.folder_ + "gfx_icons.png");

    const std::string layoutFile = theme.folder_ + "gfx_widgets.txt";
    const std::string layoutPath = engine.files().pathOf(layoutFile);
    // A refused layout was named where it was read; every piece is a placeholder.
    if (const std::optional<Bytes> layout = engine.files().read(layoutFile)) {
        const std::string_view text(reinterpret_cast<const char*>(layout->data()), layout->size());
        // The sheet is 512 units across and as many down as its shape gives.
        const ImageSource& sheet = *theme.widgets_;
        // A picture of 1024 by 512 pixels gives 512 * 512 / 1024 = 256 units down. Without a
        // usable width the sheet counts as square, which also avoids dividing by zero.
        const double sheetHeight = sheet.placeholder || sheet.width <= 0
                                       ? widgetSheetUnits
                                       : widgetSheetUnits * sheet.height / sheet.width;
        std::vector<std::string> bad;
        // When a name occurs twice in the layout, the later line replaces the earlier one.
        for (auto& line : readRegions(text, widgetSheetUnits, sheetHeight, bad))
            theme.regions_[line.name] = line.region;
        std::vector<std::string> missing;
        // Only names on the required list are checked; other frames in the layout are kept without
        // a warning.
        for (const auto& regionName : regionNames())
            if (!theme.regions_.contains(regionName)) missing.push_back("\"" + regionName + "\"");
        // One line for the file, whatever is wrong with it.
        const std::string frames = missing.empty() ? ""
                                   : missing.size() == 1
                                       ? "frame " + missing[0] + " is missing"
                                       : "frames " + nameList(missing) + " are missing";
        const char* drawing =
            missing.size() == 1 ? "drawing a placeholder" : "drawing placeholders";
        // Bad lines alone, bad lines with missing frames, and missing frames alone each have their
        // own wording, so one warning covers the file. A bad line for a required frame usually
        // shows up in both parts.
        if (!bad.empty() && missing.empty())
            engine.log().warn("%s: %s; skipped", layoutPath.c_str(),
                              badLinesText(bad, widgetSheetUnits, sheetHeight).c_str());
        else if (!bad.empty())
            engine.log().warn("%s: %s; %s; %s", layoutPath.c_str(),
                              badLinesText(bad, widgetSheetUnits, sheetHeight).c_str(),
                              frames.c_str(), drawing);
        else if (!missing.empty())
            engine.log().warn("%s from \"%s\"; %s", frames.c_str(), layoutPath.c_str(), drawing);
    }

    for (int i = 0; i < soundCount; ++i)
        theme.sounds_[static_cast<std::size_t>(i)] =
            engine.loadSound(theme.folder_ + soundFiles[i]);
    return theme;
}

// Leaves the regions and sounds empty and loads no theme files: pieces and icons come out as
// placeholders, and sounds are empty.
Theme Theme::fallback(Engine& engine) {
    Theme theme;
    theme.font_ = engine.fonts().system(false);
    theme.widgets_ = ImageStore::placeholder("gfx_widgets.png");
    theme.icons_ = ImageStore::placeholder("gfx_icons.png");
    return theme;
}

// Gives a placeholder both when the sheet itself is one and when only this frame is missing. In
// the second case the placeholder carries the frame's name and the other frames still come from
// the sheet.
Piece Theme::piece(const std::string& regionName) const {
    const auto found = regions_.find(regionName);
    if (found == regions_.end() || widgets_->placeholder) {
        const Region size = defaultRegion(regionName);
        return {widgets_->placeholder ? widgets_ : ImageStore::placeholder(regionName),
                std::nullopt, size.width, size.height};
    }
    const Region& f = found->second;
    // Frames are given in sheet units; a sheet drawn at a finer resolution
    // has more pixels per unit.
    const double scale = widgets_->width / widgetSheetUnits;
    // On a sheet 1024 pixels wide the scale is 2: a frame at 10, 20 of 40 by 40 units is cut from
    // 20, 40 to 100, 120, and is still drawn 40 by 40.
    return {widgets_,
            Box{f.x * scale, f.y * scale, (f.x + f.width) * scale, (f.y + f.height) * scale},
            f.width, f.height};
}

Piece Theme::icon(int number) const {
    if (number < 1 || number > iconCount || icons_->placeholder)
        return {icons_->placeholder ? icons_ : ImageStore::placeholder("icon"), std::nullopt,
                iconUnits, iconUnits};
    // There are 256 / 32 = 8 icons in a row. Icon 10 has index 9, so column 9 % 8 = 1 and row 9 /
    // 8 = 1, with its corner at 32, 32; the row relies on integer division.
    const int perRow = static_cast<int>(iconSheetUnits / iconUnits);
    const double x = ((number - 1) % perRow) * iconUnits;
    const double y = ((number - 1) / perRow) * iconUnits;
    const double scale = icons_->width / iconSheetUnits;
    return {icons_, Box{x * scale, y * scale, (x + iconUnits) * scale, (y + iconUnits) * scale},
            iconUnits, iconUnits};
}

Sound Theme::sound(int number) const {
    // Widget definitions use 0 for silence, so an out of range number is an ordinary case here.
    if (number < 1 || number > soundCount) return {};
    return sounds_[static_cast<std::size_t>(number - 1)];
}

} // namespace kv::gui
