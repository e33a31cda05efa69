/*
 * Turns a finger's place along a bar into a number kept in a range and, when a step is set, on
 * whole steps. A touch goes through valueAt and change to setValue, which snaps the number and
 * moves the knob, bubble and texts to match. Values set by code go straight to setValue, so the
 * tick sound and onChange come only from touches. A drag counts only while held_ is set and the
 * slider has the engine's focus.
 */
#include "engine/core/number_text.hpp"
#include "engine/gui/kit.hpp"

#include <algorithm>
#include <cmath>

namespace kv::gui {

namespace {

// The bubble's foot reaches this far down over the knob.
constexpr double bubbleFoot = 8;

} // namespace

Slider::Slider(Kit& kit, std::shared_ptr<const Theme> theme, SliderDef def)
    : Widget(kit, std::move(theme), WidgetType::Slider, def.group, def.width, widgetHeight,
             def.origin),
      def_(std::move(def)), value_(def_.min) {
    // The parameter was moved into def_ above, so the rest of the constructor reads def_.
    name = def_.name;
    x = def_.x;
    y = def_.y;
    if (def_.max < def_.min) std::swap(def_.min, def_.max);
    newStrip(body(), this->theme(), "slider_", width(), height());
    const Piece knob = this->theme().piece("slider_knob");
    knob_ = newPiece(body(), knob, 0, height() / 2, knob.width, knob.height);

    const Piece bubble = this->theme().piece("bubble");
    bubble_ = std::make_shared<Group>();
    bubble_->visible = false;
    body().insert(bubble_);
    // Body y 0 is the slider's top edge: a bubble 48 high has its top at 8 - 48 = -40 and its foot
    // at 8.
    const double top = bubbleFoot - bubble.height;
    newPiece(*bubble_, bubble, 0, top + bubble.height / 2, bubble.width, bubble.height);
    // The bubble's round part is its frame less the pointed foot.
    bubbleText_ = newCaption(*bubble_, this->theme(), "", defaultTextSize,
                             this->theme().style().widgetTextColour);
    bubbleText_->y = top + (bubble.height - bubbleFoot) / 2;
    if (def_.valueOnKnob) {
        knobText_ = newCaption(body(), this->theme(), "", defaultTextSize * 1.4,
                               this->theme().style().widgetTextColour);
        knobText_->y = height() / 2;
    }

    // Needs the knob and texts made above. It also replaces the starting value_, which is the
    // larger bound if min and max were swapped.
    setValue(def_.value);
    listen();
}

void Slider::dumpExtra(std::string& line) const {
    Widget::dumpExtra(line);
    line += " value=" + numberText(value_);
}

double Slider::knobX(double value) const {
    // The knob stays wholly on the slider: its centre travels from half a
    // knob in from the left edge to half a knob in from the right.
    const double half = knob_->width / 2;
    const double travel = std::max(0.0, width() - 2 * half);
    const double span = def_.max - def_.min;
    return half + (span > 0 ? (value - def_.min) / span * travel : 0);
}

double Slider::valueAt(double fingerX) const {
    const double half = knob_->width / 2;
    const double travel = width() - 2 * half;
    // With a width of 200, a knob of 40 and a range of 0 to 100, a finger at 60 gives (60 - 20) /
    // 160 = 0.25, so 25; knobX(25) leads back to 60.
    const double t = travel > 0 ? (fingerX - half) / travel : 0;
    return std::clamp(def_.min + t * (def_.max - def_.min), def_.min, def_.max);
}

void Slider::setValue(double value) {
    value = std::clamp(value, def_.min, def_.max);
    if (def_.step > 0) {
        // Steps count from min, not from 0. In 0 to 10 by 4, the value 10 rounds up to 3 steps,
        // 12, and falls back to 8.
        value = def_.min + std::round((value - def_.min) / def_.step) * def_.step;
        // A step that does not divide the range leaves its last step short.
        if (value > def_.max) value -= def_.step;
    }
    value_ = value;
    knob_->x = knobX(value_);
    bubble_->x = knob_->x;
    bubbleText_->setText(numberText(value_));
    if (knobText_) {
        knobText_->x = knob_->x;
        knobText_->setText(numberText(value_));
    }
}

void Slider::change(double fingerValue) {
    const double before = value_;
    setValue(fingerValue);
    // Compared after snapping, so a finger moving within one step neither ticks nor calls
    // onChange.
    if (value_ == before) return;
    kit().play(theme(), def_.tickSound);
    if (def_.onChange) def_.onChange(value_);
}

void Slider::release() {
    held_ = false;
    bubble_->visible = false;
}

bool Slider::touched(const TouchEvent& event, Point p) {
    Engine& engine = kit().engine();
    switch (event.phase) {
    case TouchPhase::Began:
        engine.setFocus(this);
        held_ = true;
        bubble_->visible = !def_.valueOnKnob;
        change(valueAt(p.x));
        break;
    case TouchPhase::Moved:
        if (held_ && engine.hasFocus(this)) change(valueAt(p.x));
        break;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
        if (!held_ || !engine.hasFocus(this)) break;
        // A cancelled touch keeps the value of its last move; only a real end takes the final
        // position.
        if (event.phase == TouchPhase::Ended) change(valueAt(p.x));
        engine.releaseFocus();
        release();
        break;
    }
    return true;
}

void Slider::abandon() {
    release();
}

void Slider::applyOwn(const Props& props) {
    if (props.value) setValue(*props.value);
}

void Slider::readOwn(WidgetInfo& info) const {
    info.value = value_;
}

} // namespace kv::gui
