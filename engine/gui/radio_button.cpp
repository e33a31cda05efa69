#include "engine/gui/kit.hpp"

namespace kv::gui {

namespace {

// The caption starts just right of the radio box.
constexpr double boxRoom = 40;

// A caption longer than the room right of the box is drawn smaller to fit,
// so that it never runs into the widget beside it.
void fitCaption(Text& text, double room) {
    const double scale = text.width() > room ? room / text.width() : 1;
    text.xScale = text.yScale = scale;
}

} // namespace

RadioButton::RadioButton(Kit& kit, std::shared_ptr<const Theme> theme, RadioDef def)
    : Widget(kit, std::move(theme), WidgetType::RadioButton, def.group, def.width, widgetHeight,
             def.origin),
      toggleGroup_(std::move(def.toggleGroup)) {
    name = std::move(def.name);
    x = def.x;
    y = def.y;
    const Piece off = this->theme().piece("radio_off");
    box_ = newPiece(body(), off, off.width / 2, height() / 2, off.width, off.height);
    text_ = newCaption(body(), this->theme(), def.caption, def.textSize,
                       def.textColour.value_or(this->theme().style().widgetTextColour));
    text_->anchorX = 0;
    text_->x = boxRoom;
    text_->y = height() / 2;
    fitCaption(*text_, width() - boxRoom);
    setSelected(def.selected);
    listen();
}

void RadioButton::dumpExtra(std::string& line) const {
    Widget::dumpExtra(line);
    line += std::string(" selected=") + (selected_ ? "1" : "0");
}

void RadioButton::setSelected(bool on) {
    if (on && !toggleGroup_.empty()) {
        kit().forEach([this](Widget& other) {
            auto* radio = dynamic_cast<RadioButton*>(&other);
            if (radio && radio != this && radio->toggleGroup() == toggleGroup_ &&
                radio->selected_) {
                radio->selected_ = false;
                showPiece(*radio->box_, radio->theme().piece("radio_off"));
            }
        });
    }
    selected_ = on;
    showPiece(*box_, theme().piece(on ? "radio_on" : "radio_off"));
}

bool RadioButton::touched(const TouchEvent& event, Point p) {
    (void)p;
    // Only the beginning of a touch selects; a selected one stays selected.
    if (event.phase == TouchPhase::Began) setSelected(true);
    return true;
}

void RadioButton::applyOwn(const Props& props) {
    if (props.caption) {
        text_->setText(*props.caption);
        fitCaption(*text_, width() - boxRoom);
    }
    if (props.selected) setSelected(*props.selected);
}

void RadioButton::readOwn(WidgetInfo& info) const {
    info.selected = selected_;
    info.caption = text_->text();
}

} // namespace kv::gui
