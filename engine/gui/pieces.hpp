// The drawing bits widgets are made of: frames of a theme sheet placed by
// their centre, three-piece strips that stretch across a width, and captions
// in the theme's font.
#pragma once

#include "engine/display/display_object.hpp"
#include "engine/gui/theme.hpp"

#include <memory>
#include <string>

namespace kv::gui {

std::shared_ptr<Image> newPiece(Group& parent, const Piece& piece, double centreX, double centreY,
                                double width, double height);
void showPiece(Image& image, const Piece& piece);
std::shared_ptr<Text> newCaption(Group& parent, const Theme& theme, const std::string& text,
                                 double size, Colour colour);

struct Strip {
    std::shared_ptr<Image> left, middle, right;
};
// The ends are drawn at their frame's width (at most half the strip), the
// middle stretched between them; `prefix` names the frames ("button_").
Strip newStrip(Group& parent, const Theme& theme, const std::string& prefix, double width,
               double height);
// Shows the frames of another look ("_pressed") in the same places.
void showStrip(const Strip& strip, const Theme& theme, const std::string& prefix,
               const std::string& suffix);
void tintStrip(const Strip& strip, Colour tint);

} // namespace kv::gui
