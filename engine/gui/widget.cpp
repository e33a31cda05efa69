/*
 * Holds what the widgets share: building and swapping their pictures, placing them, enabling them,
 * passing on touches, and setting and reading their properties. The base class does the common
 * part of each job and then calls a virtual hook, such as touched, applyOwn or readOwn, for what
 * differs by kind. Drawing goes into an inner body group measured from the widget's top-left
 * corner, so points are converted to body units before a hook sees them. The plain caption and the
 * frame around a group are built here too.
 */
#include "engine/gui/kit.hpp"

#include <algorithm>

namespace kv::gui {

const char* typeName(WidgetType type) {
    switch (type) {
    case WidgetType::Button:
        return "button";
    case WidgetType::Label:
        return "label";
    case WidgetType::Slider:
        return "slider";
    case WidgetType::RadioButton:
        return "radio";
    case WidgetType::Border:
        return "border";
    case WidgetType::IconBar:
        return "iconbar";
    }
    return "widget";
}

// The place given is the centre of the piece. The size is passed separately from the piece's own,
// so that a strip can stretch its parts.
std::shared_ptr<Image> newPiece(Group& parent, const Piece& piece, double centreX, double centreY,
                                double width, double height) {
    auto image = std::make_shared<Image>(piece.source, width, height);
    image->sourceRect = piece.rect;
    image->x = centreX;
    image->y = centreY;
    parent.insert(image);
    return image;
}

// Changes only the picture: the image keeps its place and drawn size, even if the new frame has
// another size.
void showPiece(Image& image, const Piece& piece) {
    image.source = piece.source;
    image.sourceRect = piece.rect;
}

std::shared_ptr<Text> newCaption(Group& parent, const Theme& theme, const std::string& text,
                                 double size, Colour colour) {
    auto caption = std::make_shared<Text>(theme.font(), text, size, false);
    caption->colour = colour;
    parent.insert(caption);
    return caption;
}

Strip newStrip(Group& parent, const Theme& theme, const std::string& prefix, double width,
               double height) {
    const Piece left = theme.piece(prefix + "left");
    const Piece middle = theme.piece(prefix + "middle");
    const Piece right = theme.piece(prefix + "right");
    // Each end takes at most half the width, so the ends never overlap. With ends of 40, a width
    // of 200 leaves 120 for the middle; a width of 30 gives ends of 15 and a middle of 0.
    const double leftW = std::min(left.width, width / 2);
    const double rightW = std::min(right.width, width / 2);
    const double middleW = std::max(0.0, width - leftW - rightW);
    Strip strip;
    strip.left = newPiece(parent, left, leftW / 2, height / 2, leftW, height);
    strip.middle = newPiece(parent, middle, leftW + middleW / 2, height / 2, middleW, height);
    strip.right = newPiece(parent, right, width - rightW / 2, height / 2, rightW, height);
    return strip;
}

// Frame names are put together as prefix, part, suffix, so "slider_" with an empty suffix asks for
// "slider_left". A name the theme lacks shows a placeholder.
void showStrip(const Strip& strip, const Theme& theme, const std::string& prefix,
               const std::string& suffix) {
    showPiece(*strip.left, theme.piece(prefix + "left" + suffix));
    showPiece(*strip.middle, theme.piece(prefix + "middle" + suffix));
    showPiece(*strip.right, theme.piece(prefix + "right" + suffix));
}

void tintStrip(const Strip& strip, Colour tint) {
    strip.left->tint = strip.middle->tint = strip.right->tint = tint;
}

Widget::Widget(Kit& kit, std::shared_ptr<const Theme> theme, WidgetType type, std::string groupName,
               double width, double height, Origin origin)
    : kit_(kit), theme_(std::move(theme)), type_(type), groupName_(std::move(groupName)),
      width_(width), height_(height), body_(std::make_shared<Group>()) {
    // Shifting the body back by this share of its size puts the chosen point on the widget's own x
    // and y. A centred widget of 200 by 40 has its body at -100, -20; a top-left one has it at 0,
    // 0.
    anchorX = anchorY = origin == Origin::Centre ? 0.5 : 0;
    // Written as a difference so that a top-left origin gives 0, not -0.
    body_->x = 0 - width_ * anchorX;
    body_->y = 0 - height_ * anchorY;
    insert(body_);
}

void Widget::dumpExtra(std::string& line) const {
    line += " type=";
    line += typeName(type_);
    line += " group=" + (groupName_.empty() ? std::string("-") : groupName_);
    line += std::string(" enabled=") + (enabled_ ? "1" : "0");
}

bool Widget::containsLocal(Point local) const {
    // Only the body's offset is taken off here. The shape test is left to hitBody, which a widget
    // can override to take touches on part of its box.
    return hitBody({local.x - body_->x, local.y - body_->y});
}

void Widget::setEnabled(bool enabled) {
    // Without a change of state, no hook runs and a held touch goes on.
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // The factor goes on the body, not on the widget's own alpha, so enabling the widget again
    // brings back the caller's opacity.
    body_->alpha = enabled || !fadesWhenDisabled() ? 1 : disabledFactor;
    enabledChanged();
    // A touch held while the widget is disabled ends here, without effect,
    // so that the focus is not kept by a widget that ignores touches.
    if (!enabled && kit_.engine().hasFocus(this)) {
        // The focus is given up first, so abandon has only the widget's own held state to reset.
        kit_.engine().releaseFocus();
        abandon();
    }
}

// All four corners are transformed because a turned widget's extremes can lie at any of them: 100
// by 40 turned a quarter becomes a box 40 wide and 100 high.
Box Widget::boxInParent() const {
    const Affine m = localTransform();
    const Point corners[] = {
        m.apply({body_->x, body_->y}),
        m.apply({body_->x + width_, body_->y}),
        m.apply({body_->x, body_->y + height_}),
        m.apply({body_->x + width_, body_->y + height_}),
    };
    // Starts from a real corner; starting from zeros would stretch the box to the parent's origin.
    Box box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Point& c : corners) {
        box.x0 = std::min(box.x0, c.x);
        box.y0 = std::min(box.y0, c.y);
        box.x1 = std::max(box.x1, c.x);
        box.y1 = std::max(box.y1, c.y);
    }
    return box;
}

void Widget::apply(const Props& props) {
    if (props.x) x = *props.x;
    if (props.y) y = *props.y;
    if (props.alpha) alpha = *props.alpha;
    // Comes before applyOwn, so disabling a held widget ends its touch before new values such as a
    // slider's are set.
    if (props.enabled) setEnabled(*props.enabled);
    // Only warns. The other fields are still applied, and applyOwn passes over the ones it does
    // not know.
    const auto unused = [&](bool given, bool usable, const char* field) {
        if (given && !usable)
            kit_.engine().log().warn("widget \"%s\" (%s) has no %s; left as it is", name.c_str(),
                                     typeName(type_), field);
    };
    // These tests repeat what each applyOwn handles, so a widget type that gains a field must be
    // added here as well, or it will warn about a field it uses.
    const bool captioned = type_ == WidgetType::Button || type_ == WidgetType::Label ||
                           type_ == WidgetType::RadioButton;
    unused(props.caption.has_value(), captioned, "caption");
    unused(props.icon.has_value(), type_ == WidgetType::Button, "icon");
    unused(props.toggled.has_value(), type_ == WidgetType::Button, "toggle state");
    unused(props.selected.has_value(), type_ == WidgetType::RadioButton, "selection");
    unused(props.value.has_value(), type_ == WidgetType::Slider, "value");
    unused(props.marker.has_value(), type_ == WidgetType::IconBar, "marker");
    applyOwn(props);
}

WidgetInfo Widget::info() const {
    WidgetInfo info;
    info.exists = true;
    info.name = name;
    info.type = type_;
    info.group = groupName_;
    info.x = x;
    info.y = y;
    info.alpha = alpha;
    info.width = width_;
    info.height = height_;
    info.enabled = enabled_;
    // Fields that this widget type does not fill in keep the defaults of WidgetInfo.
    readOwn(info);
    return info;
}

Point Widget::toBody(const TouchEvent& event) const {
    const Affine body = body_->localTransform();
    // A body that cannot be inverted, such as one scaled to zero, gives a point so far off that
    // insideBody fails.
    if (!body.invertible()) return {-1e9, -1e9};
    return body.inverse().apply({event.localX, event.localY});
}

void Widget::listen() {
    // The listener captures a bare pointer; a shared one would make the widget hold itself alive
    // through its own listener.
    addTouchListener(
        TouchListener::keyed(this, [this](const TouchEvent& event) { return handleTouch(event); }));
}

bool Widget::handleTouch(const TouchEvent& event) {
    // Disabled: the touch goes through to what lies beneath.
    if (!enabled_) return false;
    // The handler may let the last reference to this widget go.
    const auto keepAlive = shared_from_this();
    // The result tells whether the touch was taken. The base version of touched returns false.
    return touched(event, toBody(event));
}

Label::Label(Kit& kit, std::shared_ptr<const Theme> theme, LabelDef def)
    : Widget(kit, std::move(theme), WidgetType::Label, std::move(def.group), def.width,
             widgetHeight, def.origin),
      align_(def.align) {
    name = std::move(def.name);
    x = def.x;
    y = def.y;
    text_ = newCaption(body(), this->theme(), def.caption, def.textSize,
                       def.textColour.value_or(this->theme().style().widgetTextColour));
    // Needed only once: the anchor and x depend on the alignment and the width, not on the
    // caption, so setCaption leaves them alone.
    placeText();
}

void Label::placeText() {
    text_->y = height() / 2;
    // The anchor is the side of the text that x holds in place. In a label 100 wide, left puts x
    // at 8, right at 92 and centre at 50.
    switch (align_) {
    case Align::Left:
        text_->anchorX = 0;
        text_->x = captionPadding;
        break;
    case Align::Right:
        text_->anchorX = 1;
        text_->x = width() - captionPadding;
        break;
    case Align::Centre:
        text_->anchorX = 0.5;
        text_->x = width() / 2;
        break;
    }
}

void Label::setCaption(std::string caption) {
    text_->setText(std::move(caption));
}

void Label::applyOwn(const Props& props) {
    if (props.caption) setCaption(*props.caption);
}

void Label::readOwn(WidgetInfo& info) const {
    info.caption = caption();
}

Border::Border(Kit& kit, std::shared_ptr<const Theme> theme, const BorderDef& def, Box box)
    : Widget(kit, std::move(theme), WidgetType::Border, def.group, box.x1 - box.x0, box.y1 - box.y0,
             Origin::TopLeft) {
    // The box is already in the parent's units, and with a top-left origin its first corner serves
    // directly as the position.
    name = def.name;
    x = box.x0;
    y = box.y0;
    const Colour light = this->theme().style().lightEmboss;
    // Negative moves the dark outline up and left, positive down and right. An inset border with a
    // line width of 2 shifts it by -2 both ways.
    const double shift = def.style == BorderStyle::Inset ? -def.lineWidth : def.lineWidth;
    // The dark outline first, so that the lit one lies over it where they
    // meet.
    auto dark = std::make_shared<RoundedRect>(width(), height(), def.cornerRadius);
    dark->x = width() / 2 + shift;
    dark->y = height() / 2 + shift;
    // An opacity of 0 leaves the inside empty, so this rectangle adds only its outline; the fill
    // comes from the lit one.
    dark->fill = {{0, 0, 0}, 0};
    dark->stroke = {Theme::darkEmboss, 1};
    dark->strokeWidth = def.lineWidth;
    body().insert(dark);
    auto lit = std::make_shared<RoundedRect>(width(), height(), def.cornerRadius);
    lit->x = width() / 2;
    lit->y = height() / 2;
    lit->fill = def.fill;
    lit->stroke = {light, 1};
    lit->strokeWidth = def.lineWidth;
    body().insert(lit);
}

} // namespace kv::gui
