/*
 * Runs a push or toggle button drawn as a stretched strip with an icon and a caption on top.
 * Touches and setToggled change pressed_ and toggled_; showLook turns those, with the enabled
 * state, into a frame suffix and lays the content out again. Code that changes either flag must
 * call showLook afterwards, or the drawing goes stale. Toggle groups have no object of their own:
 * setToggled finds the other members by walking the kit's widgets.
 */
#include "engine/core/number_text.hpp"
#include "engine/gui/kit.hpp"

namespace kv::gui {

namespace {

// On a button an icon is drawn this many units square.
constexpr double buttonIconSize = 26;
constexpr double iconGap = 4;
// The face of a pressed button sits this much lower on the theme's art.
constexpr double pressedDrop = 1.5;

} // namespace

// The base is initialised before def_, so def is still whole when its group, width and origin are
// read. The theme argument is moved away there, hence this->theme() in the body.
Button::Button(Kit& kit, std::shared_ptr<const Theme> theme, ButtonDef def)
    : Widget(kit, std::move(theme), WidgetType::Button, def.group, def.width, widgetHeight,
             def.origin),
      def_(std::move(def)) {
    name = def_.name;
    x = def_.x;
    y = def_.y;
    toggled_ = def_.toggle && def_.toggled;
    strip_ = newStrip(body(), this->theme(), "button_", width(), height());
    tintStrip(strip_, def_.tint);
    // Icon 0 means none, but the piece needs some frame to be made with, so icon 1 serves until
    // setIcon hides it.
    icon_ = newPiece(body(), this->theme().icon(def_.icon > 0 ? def_.icon : 1), 0, 0,
                     buttonIconSize, buttonIconSize);
    text_ = newCaption(body(), this->theme(), def_.caption, def_.textSize,
                       def_.textColour.value_or(this->theme().style().buttonTextColour));
    text_->anchorX = 0;
    setIcon(def_.icon);
    showLook();
    listen();
}

void Button::dumpExtra(std::string& line) const {
    Widget::dumpExtra(line);
    if (def_.toggle) line += std::string(" toggled=") + (toggled_ ? "1" : "0");
    line += " icon=" + numberText(def_.icon);
}

// Turning a button on clears toggled_ directly on the others of its group, without a setToggled
// call on each. Turning one off touches no other, so a group may have none on.
void Button::setToggled(bool on) {
    if (!def_.toggle) return;
    if (on && !def_.toggleGroup.empty()) {
        kit().forEach([this](Widget& other) {
            auto* button = dynamic_cast<Button*>(&other);
            if (button && button != this && button->isToggle() &&
                button->toggleGroup() == def_.toggleGroup && button->toggled_) {
                button->toggled_ = false;
                button->showLook();
            }
        });
    }
    toggled_ = on;
    showLook();
}

void Button::setIcon(int icon) {
    if (icon < 0 || icon > Theme::iconCount) {
        kit().engine().log().warn("button \"%s\": icon %d is not on the icon sheet", name.c_str(),
                                  icon);
    }
    def_.icon = icon;
    if (icon != 0) showPiece(*icon_, theme().icon(icon));
    icon_->visible = icon != 0;
    layoutContent();
}

void Button::setCaption(std::string caption) {
    def_.caption = std::move(caption);
    text_->setText(def_.caption);
    layoutContent();
}

// With width 190, an icon and a caption 100 wide, the content is 26 + 4 + 100 = 130 and a centred
// start is 30. The icon, placed by its centre, goes to 43; the caption, placed by its left edge,
// to 60.
void Button::layoutContent() {
    // The icon stands left of the caption; the two together are aligned.
    const double iconW = def_.icon != 0 ? buttonIconSize : 0;
    const double textW = def_.caption.empty() ? 0 : text_->width();
    const double gap = iconW > 0 && textW > 0 ? iconGap : 0;
    const double content = iconW + gap + textW;
    double start = (width() - content) / 2;
    if (def_.align == Align::Left) start = captionPadding;
    if (def_.align == Align::Right) start = width() - captionPadding - content;
    const double middle = height() / 2 + (pressed_ ? pressedDrop : 0);
    icon_->x = start + iconW / 2;
    icon_->y = middle;
    text_->x = start + iconW + gap;
    text_->y = middle;
}

void Button::showLook() {
    const bool chosen = !enabled() && def_.disabledLook == DisabledLook::Chosen;
    const char* suffix = pressed_ ? "_pressed" : toggled_ || chosen ? "_toggled" : "";
    showStrip(strip_, theme(), "button_", suffix);
    layoutContent();
}

bool Button::touched(const TouchEvent& event, Point p) {
    Engine& engine = kit().engine();
    const bool holding = engine.hasFocus(this);
    switch (event.phase) {
    case TouchPhase::Began:
        engine.setFocus(this);
        pressed_ = true;
        showLook();
        kit().play(theme(), def_.tapSound);
        break;
    case TouchPhase::Moved:
        // True only when the finger has crossed the edge since the last change of look.
        if (holding && pressed_ != insideBody(p)) {
            pressed_ = !pressed_;
            showLook();
        }
        break;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
        // Only the touch that began here; another one merely passes.
        if (!holding) break;
        engine.releaseFocus();
        pressed_ = false;
        // The flip comes before onRelease, so the handler finds the new state. A cancelled touch,
        // or one let go outside, flips nothing.
        if (def_.toggle && event.phase == TouchPhase::Ended && insideBody(p)) setToggled(!toggled_);
        showLook();
        // Let go as its screen is left: nothing acts.
        if (event.sceneLeft) break;
        if (def_.onRelease) def_.onRelease();
        kit().play(theme(), def_.releaseSound);
        break;
    }
    return true;
}

// Drops the pressed look without flipping the toggle, calling the handler or playing a sound.
void Button::abandon() {
    pressed_ = false;
    showLook();
}

void Button::applyOwn(const Props& props) {
    if (props.caption) setCaption(*props.caption);
    if (props.icon) setIcon(*props.icon);
    if (props.toggled) {
        if (!def_.toggle)
            kit().engine().log().warn("button \"%s\" is not a toggle button; left as it is",
                                      name.c_str());
        setToggled(*props.toggled);
    }
}

void Button::readOwn(WidgetInfo& info) const {
    info.toggled = toggled_;
    info.icon = def_.icon;
    info.caption = def_.caption;
}

} // namespace kv::gui
