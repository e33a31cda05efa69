/*
 * Draws a single bubble that is used again for each note. build makes the group once at alpha 0;
 * show then refits the text, places plate and tip, and starts a delayed fade whose handle is
 * shared with hide. Plate, tip and text are placed relative to the group, whose origin is the
 * plate's centre. Before build, show and hide do nothing.
 */
#include "game/note_bubble.hpp"

#include <algorithm>

namespace korvella {

namespace {

constexpr double margin = 4;
constexpr double padding = 12;
constexpr double tipSize = 10;
constexpr kv::Paint paper{{255, 250, 225}, 0.97};

} // namespace

void NoteBubble::build(kv::Engine& engine, kv::Group& layer, const std::string& name,
                       double frameWidth) {
    engine_ = &engine;
    frameWidth_ = frameWidth;
    group_ = engine.newGroup(layer, {.name = name + "Bubble", .alpha = 0});
    tip_ = engine.newRect(*group_, {.width = tipSize,
                                    .height = tipSize,
                                    .fill = paper,
                                    .stroke = {{150, 90, 20}, 1},
                                    .strokeWidth = 1.5,
                                    .rotation = 45});
    plate_ = engine.newRect(*group_, {.height = height,
                                      .cornerRadius = height / 2,
                                      .fill = paper,
                                      .stroke = {{150, 90, 20}, 1},
                                      .strokeWidth = 1.5});
    text_ = engine.newText(
        *group_,
        {.text = "", .size = textSize, .name = name, .bold = true, .colour = {110, 60, 10}});
}

void NoteBubble::show(const std::string& text, kv::Point at, bool below) {
    if (!group_) return;
    // An earlier note's fade would take this one away.
    if (fade_) engine_->cancelTween(*fade_);
    fade_.reset();
    text_->setText(text);
    // In a frame 320 wide the room is 288: a text 360 wide is drawn at 0.8, and the plate becomes
    // 288 + 24 = 312.
    const double room = frameWidth_ - 2 * margin - 2 * padding;
    const double width = text_->width();
    text_->xScale = text_->yScale = width > room ? room / width : 1;
    const double plateWidth = std::min(width, room) + 2 * padding;
    plate_->width = plateWidth;

    // The tip on the point, the plate beside it and whole within the frame.
    const double centreY = at.y + (below ? 1 : -1) * (tipSize / 2 + height / 2 + 2);
    const double half = plateWidth / 2;
    // The plate is at most the frame less both margins, so the lower bound does not pass the upper
    // one, as std::clamp requires. In a frame of 320, a plate of 100 for a point at x = 10 is
    // centred on 54.
    const double centreX = std::clamp(at.x, margin + half, frameWidth_ - margin - half);
    group_->x = centreX;
    group_->y = centreY;
    // Taken from the clamped centre, so the tip stays at the point even when the plate was pushed
    // inwards: 10 - 54 = -44.
    tip_->x = at.x - centreX;
    // For a note below, the group lies 20 under the point and the tip 13 back up, so 7 under it.
    // The turned square's half diagonal is about 7.07, which brings its corner to the point.
    tip_->y = (below ? -1 : 1) * height / 2;

    group_->alpha = 1;
    group_->yScale = 0.6;
    engine_->tween(group_, {.yScale = 1, .time = 200, .easing = kv::Easing::OutExpo});
    // The handle is kept so that the next show or hide can stop this fade, even while it is still
    // waiting.
    fade_ = engine_->tween(group_, {.alpha = 0, .time = 300, .delay = showsMs});
}

void NoteBubble::hide() {
    if (!group_) return;
    if (fade_) engine_->cancelTween(*fade_);
    fade_.reset();
    group_->alpha = 0;
}

// Still gives the last note after hide or the fade, since neither clears it.
std::string NoteBubble::text() const {
    return text_ ? text_->text() : std::string();
}

} // namespace korvella
