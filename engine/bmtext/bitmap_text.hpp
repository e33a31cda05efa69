// A text drawn in a bitmap charset: a group of glyph pictures, all cut from
// the charset's one image, laid out in lines ("|" breaks a line) with
// character and line spacing, an anchor, line alignment and a wrap width.
// A ticker shows it instead as a one-line window onto its characters.
#pragma once

#include "engine/bmtext/charset.hpp"
#include "engine/display/display_object.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kv::bmtext {

enum class Align { Left, Centre, Right };

struct TextDef {
    std::string charset;
    // UTF-8; "|" starts a new line.
    std::string text;
    // Added to every advance; may be negative.
    double charSpacing = 0;
    // Added to the line height between one line and the next.
    double lineSpacing = 0;
    // Where the object's point lies on the block: 0, 0 its top-left corner,
    // 0.5, 0.5 its centre, 0, 0.5 the left end halfway down.
    double anchorX = 0.5;
    double anchorY = 0.5;
    // Lines against the widest line.
    Align align = Align::Left;
    // A line wider than this is broken at blanks; 0 breaks only at "|".
    double wrapWidth = 0;
};

class BitmapText : public Group {
  public:
    BitmapText(std::shared_ptr<const Charset> charset, TextDef def);

    std::string kindName() const override { return "bmtext"; }
    void dumpExtra(std::string& line) const override;

    const std::string& text() const { return def_.text; }
    // Draws the glyphs anew; a ticker starts again on the new text.
    void setText(std::string text);
    void setAnchor(double horizontal, double vertical);
    const Charset& charset() const { return *charset_; }
    double charSpacing() const { return def_.charSpacing; }

    // The block, in units before scale: the widest line across, the lines
    // with their spacing down.
    double width() const { return width_; }
    double height() const { return height_; }
    // Glyphs in drawing order, line after line; blanks are not glyphs.
    std::size_t glyphCount() const { return glyphCount_; }
    Image& glyph(std::size_t index) const { return *sprites_[index]; }
    // Changes on every setText.
    std::uint32_t version() const { return version_; }

    // One-line window of `count` characters onto the text without its "|"
    // and without characters outside the order, its left end `rowX` from the
    // object's point, its middle on the point. The ticker drives these.
    void showWindow(std::size_t count);
    bool windowShown() const { return windowShown_; }
    // How many characters the window goes round.
    std::size_t bandLength() const { return band_.size(); }
    // The characters in the window, UTF-8.
    std::string window() const;
    // The pen advance of the window's first character (spacing included).
    double firstAdvance() const;
    // Drops the window's first character and adds the next one of the text
    // at its end, going round after the last.
    void dropFirst();
    void setRowX(double rowX);
    double rowX() const { return rowX_; }

  private:
    void layout();
    void layoutWindow();
    // Places glyph sprite k; creates it when the pool is short.
    Image& placeGlyph(std::size_t k, const Glyph& glyph, double atX, double atY);
    double advance(unsigned char c) const;
    double lineWidth(std::string_view latin1) const;

    std::shared_ptr<const Charset> charset_;
    TextDef def_;
    std::vector<std::shared_ptr<Image>> sprites_;
    std::size_t glyphCount_ = 0;
    double width_ = 0;
    double height_ = 0;
    std::uint32_t version_ = 1;

    // Window mode: the band of characters (ISO 8859-1), the first shown.
    std::string band_;
    bool windowShown_ = false;
    std::size_t windowCount_ = 0;
    std::size_t first_ = 0;
    double rowX_ = 0;
    // Centre of each glyph of the window from the row's left end.
    std::vector<double> centres_;
};

} // namespace kv::bmtext
