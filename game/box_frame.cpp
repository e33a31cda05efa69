/*
 * Builds the shared screen of the party-box games and the parts drawn on it, and turns touches
 * into tags to act on. BoxFrame::build sets the layout size first, then fills the layers from
 * background to outcome; the setters afterwards change those same objects and do nothing before
 * build or after clear. Buttons and images carry their tag as an id and pass touches to the game's
 * listener, which can run them through BoxPress to learn which tag was pressed. Texts are shrunk
 * by scale to fit their plates, and sounds are looked up by cue, with a channel for each table
 * position.
 */
#include "game/box_frame.hpp"

#include "game/new_menu.hpp"

#include <algorithm>

namespace korvella {

namespace {

// These sizes are in layout units, before the halving of a landscape frame. MENU, title and badge
// are centred on barY; menuX is both MENU's distance from the left edge and the badge's from the
// right.
constexpr double barY = 35;
constexpr double menuX = 80;
constexpr double titleWidth = 300;
constexpr double titleHeight = 58;
constexpr double titleSize = 30;
constexpr double badgeWidth = 150;
constexpr double hintHeight = 56;
constexpr double hintSize = 22;
constexpr double outcomeHeight = 96;
constexpr double outcomeSize = 46;
// The rays and confetti of the background, toned down under the games'
// boards so that their words stand out.
constexpr double veilAlpha = 0.3;

} // namespace

// The scale goes back to 1 before measuring, so a short caption after a long one returns to full
// size. With maxCaption 176, a caption 220 wide is scaled to 0.8; an empty one stays at 1.
void BoxButton::setCaption(const std::string& text) {
    if (!caption) return;
    caption->setText(text);
    caption->xScale = caption->yScale = 1;
    if (caption->width() > maxCaption && caption->width() > 0)
        caption->xScale = caption->yScale = maxCaption / caption->width();
}

// The tag is restored from the button's own copy, since disabling clears the group's id. enabled()
// reads that id, so it follows this call with no flag of its own.
void BoxButton::setEnabled(bool enabled) {
    if (!group) return;
    if (enabled)
        group->id = tag;
    else
        group->id.reset();
    group->alpha = enabled ? 1 : 0.4;
}

// Only colours change here: the group's alpha stays as it is, so a disabled button given a new
// look remains dimmed.
void BoxButton::setLook(const ButtonLook& look) {
    if (!face) return;
    face->fill = {look.face, 1};
    face->stroke = {look.edge, 1};
    if (caption) caption->colour = look.caption;
}

// Pieces are added from the bottom up, shadow, face, shine, caption, and placed relative to the
// group's centre, so moving or scaling the group carries the whole button.
BoxButton newBoxButton(kv::Engine& engine, kv::Group& parent, const ButtonDef& def,
                       const kv::TouchListener& listener) {
    BoxButton b;
    b.tag = def.tag;
    b.group = engine.newGroup(parent, {.x = def.x, .y = def.y, .name = def.name});
    b.group->id = def.tag;
    // Half the height gives fully round ends on low buttons, and 24 caps it on tall ones: a height
    // of 40 gives 20, a height of 72 gives 24.
    const double radius = std::min(def.height / 2, 24.0);
    // A soft shadow under the face, the face, and a shine on its top half.
    engine.newRect(*b.group, {.width = def.width,
                              .height = def.height,
                              .cornerRadius = radius,
                              .y = 5,
                              .fill = {{10, 0, 20}, 0.35}});
    b.face = engine.newRect(*b.group, {.width = def.width,
                                       .height = def.height,
                                       .cornerRadius = radius,
                                       .fill = {def.look.face, 1},
                                       .stroke = {def.look.edge, 1},
                                       .strokeWidth = 3});
    // At height 72 the shine is about 30 tall and centred about 16 above the middle, so it ends
    // just short of the centre line and leaves a rim of face at the top.
    engine.newRect(*b.group, {.width = def.width - 16,
                              .height = def.height * 0.42,
                              .cornerRadius = std::max(2.0, radius - 8),
                              .y = -def.height * 0.22,
                              .fill = {{255, 255, 255}, 0.22}});
    b.caption = engine.newText(*b.group, {.text = def.caption,
                                          .size = def.size,
                                          .y = 1,
                                          .name = def.name.empty() ? "" : def.name + "Caption",
                                          .bold = true,
                                          .colour = def.look.caption});
    // This must be set before setCaption: the default limit of 0 would scale the caption down to
    // nothing. The 24 leaves 12 units free at either side.
    b.maxCaption = def.width - 24;
    b.setCaption(def.caption);
    b.group->addTouchListener(listener);
    return b;
}

// A square whose corner radius is half its side has no straight edge left, which makes it a
// circle; x and y are its centre.
std::shared_ptr<kv::RoundedRect> newDisc(kv::Engine& engine, kv::Group& parent, double x, double y,
                                         double radius, kv::Paint fill, const std::string& name) {
    return engine.newRect(parent, {.width = 2 * radius,
                                   .height = 2 * radius,
                                   .cornerRadius = radius,
                                   .x = x,
                                   .y = y,
                                   .name = name,
                                   .fill = fill});
}

std::shared_ptr<kv::RoundedRect> newPanel(kv::Engine& engine, kv::Group& parent, double x, double y,
                                          double width, double height, const std::string& name) {
    return engine.newRect(parent, {.width = width,
                                   .height = height,
                                   .cornerRadius = 28,
                                   .x = x,
                                   .y = y,
                                   .name = name,
                                   .fill = {boxColour::panel, 0.9},
                                   .stroke = {boxColour::gold, 0.9},
                                   .strokeWidth = 3});
}

// Both size and scale are reset before measuring, so repeated calls don't shrink the text further.
// A text 340 wide with 272 to spare gets scale 0.8; one that fits keeps scale 1.
void fitText(kv::Text& text, double size, double maxWidth) {
    text.setSize(size);
    text.xScale = text.yScale = 1;
    if (text.width() > maxWidth && text.width() > 0)
        text.xScale = text.yScale = maxWidth / text.width();
}

// Loading replaces the earlier table. The two lists grow in step, so one index finds both a cue
// and its sound. The engine is kept as a bare pointer and has to outlive this object's use of it.
void BoxSounds::load(kv::Engine& engine, std::span<const SoundCue> cues) {
    engine_ = &engine;
    cues_.clear();
    sounds_.clear();
    for (const SoundCue& cue : cues) {
        cues_.emplace_back(cue.cue);
        sounds_.push_back(engine.loadSound(cue.file));
    }
}

// An unknown cue, or one whose sound tests false, is passed over silently. The position in the
// table also picks the channel: the third cue plays on 22, and playing it again uses 22 again. If
// a cue is listed twice, the first entry is used.
void BoxSounds::play(const std::string& cue) const {
    if (!engine_) return;
    const auto at = std::find(cues_.begin(), cues_.end(), cue);
    if (at == cues_.end()) return;
    const auto index = static_cast<std::size_t>(at - cues_.begin());
    if (sounds_[index])
        engine_->audio().play(sounds_[index], firstChannel + static_cast<int>(index));
}

// The sizes have to be settled before anything is placed, because positions, plate widths and text
// limits below are computed from width_ and height_.
void BoxFrame::build(kv::Engine& engine, kv::Group& view, const BoxFrameDef& def,
                     const kv::TouchListener& listener) {
    engine_ = &engine;
    layers = LayerStack::build(engine, view);
    const bool landscape = def.space == kv::LayoutSpace::Landscape;
    width_ = landscape ? 960 : 640;
    height_ = landscape ? 640 : 960;
    touchScale_ = landscape ? 2 : 1;
    // The layers are halved so that 960 by 640 layout units cover a frame of 480 by 320.
    // touchScale_ of 2 is the inverse, and takes a touch point back into layout units.
    if (landscape) {
        for (kv::GroupRef* layer : {&layers.backGroup, &layers.inpGroup, &layers.msgGroup,
                                    &layers.aniGroup, &layers.hudGroup, &layers.covGroup})
            (*layer)->xScale = (*layer)->yScale = 0.5;
    }

    // The bottle screens' background; on its side for a landscape game,
    // where it covers the frame exactly.
    background = engine.newImage(*layers.backGroup, {.file = "bk01.png",
                                                     .x = width_ / 2,
                                                     .y = height_ / 2,
                                                     .name = "background",
                                                     .id = boxBackgroundTag,
                                                     .rotation = landscape ? 90.0 : 0.0});
    // The background shares the listener with MENU, so the game tells them apart by tag, 101 or 7.
    background->addTouchListener(listener);
    // The veil is added after the background to lie over it, and gets no listener of its own.
    engine.newRect(*layers.backGroup, {.width = width_,
                                       .height = height_,
                                       .x = width_ / 2,
                                       .y = height_ / 2,
                                       .name = "veil",
                                       .fill = {{20, 4, 40}, veilAlpha}});

    menu = engine.newImage(
        *layers.hudGroup,
        {.file = "bt7.png", .x = menuX, .y = barY, .name = "bt7", .id = boxMenuTag});
    menu->addTouchListener(listener);

    engine.newRect(*layers.hudGroup, {.width = titleWidth,
                                      .height = titleHeight,
                                      .cornerRadius = 18,
                                      .x = width_ / 2,
                                      .y = barY,
                                      .name = "titlePlate",
                                      .fill = {boxColour::panel, 0.92},
                                      .stroke = {boxColour::gold, 1},
                                      .strokeWidth = 2});
    title = engine.newText(*layers.hudGroup, {.text = def.title,
                                              .x = width_ / 2,
                                              .y = barY,
                                              .name = "title",
                                              .bold = true,
                                              .colour = {255, 233, 168}});
    // The limit of 272 keeps 14 units clear at each end of the title plate.
    fitText(*title, titleSize, titleWidth - 28);

    // The plate starts hidden and the badge text empty; setBadge fills the one and shows the other
    // together.
    badgePlate_ = engine.newRect(*layers.hudGroup, {.width = badgeWidth,
                                                    .height = titleHeight,
                                                    .cornerRadius = 18,
                                                    .x = width_ - menuX,
                                                    .y = barY,
                                                    .name = "badgePlate",
                                                    .fill = {boxColour::panel, 0.92},
                                                    .stroke = {boxColour::gold, 1},
                                                    .strokeWidth = 2,
                                                    .visible = false});
    badge_ = engine.newText(*layers.hudGroup, {.x = width_ - menuX,
                                               .y = barY,
                                               .name = "badge",
                                               .bold = true,
                                               .colour = boxColour::cream});

    hintPlate_ = engine.newRect(*layers.hudGroup, {.width = width_ - 32,
                                                   .height = hintHeight,
                                                   .cornerRadius = 16,
                                                   .x = width_ / 2,
                                                   .y = height_ - 36,
                                                   .name = "hintPlate",
                                                   .fill = {boxColour::panel, 0.85},
                                                   .stroke = {boxColour::gold, 0.7},
                                                   .strokeWidth = 2});
    hint = engine.newText(*layers.hudGroup, {.x = width_ / 2,
                                             .y = height_ - 36,
                                             .name = "hint",
                                             .bold = true,
                                             .colour = boxColour::cream});
    // The call comes after both plate and text exist, since setHint checks only the text before it
    // uses the plate.
    setHint(def.hint);

    // Alpha 0 keeps the outcome out of sight, and it is also what outcomeShown() tests. The plate
    // has no width yet; showOutcome sets it from the text.
    outcome_ = engine.newGroup(*layers.covGroup, {.x = width_ / 2, .name = "outcome", .alpha = 0});
    outcomePlate_ = engine.newRect(*outcome_, {.height = outcomeHeight,
                                               .cornerRadius = outcomeHeight / 2,
                                               .fill = {{255, 200, 60}, 0.97},
                                               .stroke = {{130, 50, 10}, 1},
                                               .strokeWidth = 4});
    outcomeText_ = engine.newText(*outcome_, {.size = outcomeSize,
                                              .y = 2,
                                              .name = "outcomeText",
                                              .bold = true,
                                              .colour = {150, 30, 70}});
}

// Dropping the handles is what turns the setters into no-ops, as each tests one of them first. The
// engine pointer and the layout sizes stay until the next build.
void BoxFrame::clear() {
    layers = {};
    background.reset();
    menu.reset();
    title.reset();
    hint.reset();
    hintPlate_.reset();
    badgePlate_.reset();
    badge_.reset();
    outcome_.reset();
    outcomePlate_.reset();
    outcomeText_.reset();
}

void BoxFrame::setHint(const std::string& text) {
    if (!hint) return;
    fitText(*hint, hintSize, width_ - 64);
    hint->setText(text);
    // The fit has to follow setText, because it measures the words the text now holds. The limit
    // leaves 16 units between the hint and each end of its plate.
    fitText(*hint, hintSize, width_ - 64);
    hintPlate_->visible = !text.empty();
}

// The text may take up to 126 units of the 150 wide plate. An empty text hides the plate but
// leaves both objects in place for the next call.
void BoxFrame::setBadge(const std::string& text) {
    if (!badge_) return;
    badge_->setText(text);
    fitText(*badge_, 22, badgeWidth - 24);
    badgePlate_->visible = !text.empty();
}

void BoxFrame::showOutcome(const std::string& text, double y) {
    if (!outcome_) return;
    outcomeText_->setText(text);
    fitText(*outcomeText_, outcomeSize, width_ - 120);
    // The plate follows the text's drawn width, so the scale is multiplied in. In portrait a text
    // 700 wide is scaled to 520, and 80 more makes the plate 600, just the limit of 640 less 40.
    outcomePlate_->width = std::min(width_ - 40, outcomeText_->width() * outcomeText_->xScale + 80);
    outcome_->y = y;
    outcome_->alpha = 1;
    // Starting from 0.4 on each call makes the spring play again even when an outcome is already
    // showing.
    outcome_->xScale = outcome_->yScale = 0.4;
    engine_->tween(outcome_,
                   {.xScale = 1, .yScale = 1, .time = 350, .easing = kv::Easing::OutExpo});
}

// Only the alpha changes, so outcomeText() still gives the last words after hiding.
void BoxFrame::hideOutcome() {
    if (outcome_) outcome_->alpha = 0;
}

// The static empty string gives the returned reference something lasting to point to when no text
// object exists.
const std::string& BoxFrame::outcomeText() const {
    static const std::string none;
    return outcomeText_ ? outcomeText_->text() : none;
}

void goHomeFromBox(kv::Engine& engine) {
    engine.console().write(boxMenuTag);
    goToNewMenu(engine, kv::Effect::CrossFade, 800);
}

std::pair<BoxButton, BoxButton> newFewerMore(kv::Engine& engine, kv::Group& parent,
                                             const FewerMoreDef& def,
                                             const kv::TouchListener& listener) {
    const auto button = [&](const char* caption, double x, int tag, const char* name) {
        return newBoxButton(engine, parent,
                            {.caption = caption,
                             .x = x,
                             .y = def.y,
                             .width = def.width,
                             .height = def.height,
                             .tag = tag,
                             .name = name,
                             .look = buttonLook::blue,
                             .size = def.size},
                            listener);
    };
    // A braced list is evaluated left to right, so "fewer" is created before "more". Both share
    // the row, size and listener and differ by tag.
    return {button("\u2212", 190, def.fewerTag, "fewer"), button("+", 450, def.moreTag, "more")};
}

// The point is stored in layout units: a touch at (100, 50) with scale 2 is kept as (200, 100).
// The tag stored here is what release compares with.
void BoxPress::begin(const kv::TouchEvent& event, double now, double touchScale) {
    down = true;
    tag = kv::tagOf(event);
    at = {event.x * touchScale, event.y * touchScale};
    time = now;
}

// The press is ended before the tags are compared, so a second release without a new begin gives
// 0, as does one after cancel().
int BoxPress::release(const kv::TouchEvent& event) {
    if (!down) return 0;
    down = false;
    const int here = kv::tagOf(event);
    return here == tag ? here : 0;
}

// An ended touch gives a value even when nothing is to be done, so callers must tell 0 from an
// empty result. Empty comes back for a start, a move or a cancel.
std::optional<int> BoxPress::follow(const kv::TouchEvent& event, double now, double touchScale) {
    switch (event.phase) {
    case kv::TouchPhase::Began:
        begin(event, now, touchScale);
        return std::nullopt;
    case kv::TouchPhase::Cancelled:
        cancel();
        return std::nullopt;
    case kv::TouchPhase::Ended:
        return release(event);
    case kv::TouchPhase::Moved:
        break;
    }
    return std::nullopt;
}

} // namespace korvella
