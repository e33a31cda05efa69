// What a new display object is made of: the few values a call site names,
// defaults for the rest, so that making a picture reads
// `engine.newImage(group, {.file = "b1.png", .x = ax, .y = ay, .name = "faceb"})`.
//
// Every definition keeps one field order, so that call sites read alike:
// what the object shows, its point (x, y), an image's drawn size, its name
// and id, how it looks (a text's font and colour, a rectangle's paint), then
// its placement as every display object has it: rotation, xScale, yScale,
// anchorX, anchorY, alpha, visible. A group has no box, so no anchor.
#pragma once

#include "engine/display/display_object.hpp"

#include <optional>
#include <string>

namespace kv {

struct ImageDef {
    std::string file = {};
    double x = 0;
    double y = 0;
    // The drawn size; the picture's own where not given.
    std::optional<double> width = {};
    std::optional<double> height = {};
    std::string name = {};
    std::optional<int> id = {};
    double rotation = 0;
    double xScale = 1;
    double yScale = 1;
    double anchorX = 0.5;
    double anchorY = 0.5;
    double alpha = 1;
    bool visible = true;
};

// A single line of text.
struct TextDef {
    std::string text = {};
    double size = 12;
    double x = 0;
    double y = 0;
    std::string name = {};
    std::optional<int> id = {};
    // The system font, regular or bold, unless a face is given.
    bool bold = false;
    FontRef face = {};
    Colour colour = {};
    double rotation = 0;
    double xScale = 1;
    double yScale = 1;
    double anchorX = 0.5;
    double anchorY = 0.5;
    double alpha = 1;
    bool visible = true;
};

struct RectDef {
    double width = 0;
    double height = 0;
    double cornerRadius = 0;
    double x = 0;
    double y = 0;
    std::string name = {};
    std::optional<int> id = {};
    Paint fill = {};
    Paint stroke{{0, 0, 0}, 0};
    double strokeWidth = 0;
    double rotation = 0;
    double xScale = 1;
    double yScale = 1;
    double anchorX = 0.5;
    double anchorY = 0.5;
    double alpha = 1;
    bool visible = true;
};

struct GroupDef {
    double x = 0;
    double y = 0;
    std::string name = {};
    std::optional<int> id = {};
    double rotation = 0;
    double xScale = 1;
    double yScale = 1;
    double alpha = 1;
    bool visible = true;
};

} // namespace kv
