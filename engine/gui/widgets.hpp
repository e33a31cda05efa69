// The widgets of the kit: display groups drawn from a theme's sheet, its font
// and rounded rectangles, each handling its own touches. Made through the Kit
// (kit.hpp), which keeps them by name; the definitions below give what each
// widget is made with, with defaults for what a call site leaves out.
#pragma once

#include "engine/display/display_object.hpp"
#include "engine/gui/pieces.hpp"
#include "engine/gui/theme.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kv::gui {

class Kit;

enum class Align { Left, Centre, Right };
// Which point of the widget its x and y give.
enum class Origin { Centre, TopLeft };
enum class WidgetType { Button, Label, Slider, RadioButton, Border, IconBar };
enum class BorderStyle { Inset, Outset };
// How a disabled button looks: faded, as what cannot be used, or lit in its
// toggled look, as the chosen one of a choice that is not chosen again.
enum class DisabledLook { Faded, Chosen };

const char* typeName(WidgetType type);

// Every widget is this high unless it says otherwise.
constexpr double widgetHeight = 40;
constexpr double defaultTextSize = 16;
// Opacity factor of a disabled widget.
constexpr double disabledFactor = 0.5;
// Room between a widget's edge and a caption aligned to it.
constexpr double captionPadding = 8;

// Set on a named widget with Kit::set; fields left empty are left alone. A
// field the widget has no use for is named on standard error. Designated
// initializers must follow this order.
struct Props {
    std::optional<std::string> caption{};
    // Buttons: an icon of the theme's icon sheet, 0 for none.
    std::optional<int> icon{};
    std::optional<bool> enabled{};
    // Toggle buttons; turning one on turns the rest of its toggle group off.
    std::optional<bool> toggled{};
    // Radio buttons; selecting one deselects the rest of its toggle group.
    std::optional<bool> selected{};
    // Sliders: kept in range and on a step.
    std::optional<double> value{};
    // Icon bars: the icon the marker stands on, by its place in the bar.
    std::optional<int> marker{};
    // The point the widget was placed by (its centre or its top-left corner).
    std::optional<double> x{}, y{};
    std::optional<double> alpha{};
};

// A widget as Kit::get reads it back. `exists` is false for an unknown name.
struct WidgetInfo {
    bool exists = false;
    std::string name{};
    WidgetType type = WidgetType::Label;
    std::string group{};
    double x = 0, y = 0, alpha = 1, width = 0, height = 0;
    bool enabled = false;
    bool toggled = false;
    bool selected = false;
    int icon = 0;
    std::string caption{};
    double value = 0;
    int marker = 0;
};

// The head every widget's definition starts with, so that call sites read
// alike: its name (empty for an anonymous widget), the theme it is drawn from,
// and its group, the name by which a border frames it (for a border, the
// group it frames). A widget that is placed goes on with where: the point
// (x, y), which point of the widget that is, and its width. Designated
// initializers follow this order.
#define KV_WIDGET_HEAD                                                                             \
    std::string name{};                                                                            \
    std::string theme{};                                                                           \
    std::string group {}
#define KV_WIDGET_PLACE(defaultOrigin, defaultWidth)                                               \
    double x = 0, y = 0;                                                                           \
    Origin origin = defaultOrigin;                                                                 \
    double width = defaultWidth

// What every widget shares. Its own point (x, y) is where it was placed;
// everything it draws lies in an inner group laid out from its top-left
// corner, which carries the disabled factor so that the widget's own
// opacity stays the caller's.
class Widget : public Group {
  public:
    Widget(Kit& kit, std::shared_ptr<const Theme> theme, WidgetType type, std::string groupName,
           double width, double height, Origin origin);

    std::string kindName() const override { return "widget"; }
    void dumpExtra(std::string& line) const override;
    // The widget's box, whatever it holds; icon bars narrow it.
    bool containsLocal(Point local) const override;

    WidgetType type() const { return type_; }
    const std::string& groupName() const { return groupName_; }
    const Theme& theme() const { return *theme_; }
    double width() const { return width_; }
    double height() const { return height_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Its own opacity with the disabled factor: what it is drawn at.
    double drawnAlpha() const { return alpha * body_->alpha; }
    // The box in the parent group's units.
    Box boxInParent() const;

    void apply(const Props& props);
    WidgetInfo info() const;

  protected:
    Group& body() { return *body_; }
    Kit& kit() { return kit_; }
    // A point in the body's units: 0, 0 is the widget's top-left corner.
    Point toBody(const TouchEvent& event) const;
    bool insideBody(Point p) const {
        return p.x >= 0 && p.x <= width_ && p.y >= 0 && p.y <= height_;
    }
    // Starts taking touches.
    void listen();

    virtual bool touched(const TouchEvent& event, Point p) {
        (void)event;
        (void)p;
        return false;
    }
    // The touch the widget holds ends without effect: it was disabled.
    virtual void abandon() {}
    virtual void applyOwn(const Props& props) { (void)props; }
    virtual void readOwn(WidgetInfo& info) const { (void)info; }
    virtual bool hitBody(Point p) const { return insideBody(p); }
    // Whether the body is drawn at the disabled factor while disabled.
    virtual bool fadesWhenDisabled() const { return true; }
    virtual void enabledChanged() {}

  private:
    bool handleTouch(const TouchEvent& event);

    Kit& kit_;
    std::shared_ptr<const Theme> theme_;
    WidgetType type_;
    std::string groupName_;
    double width_;
    double height_;
    bool enabled_ = true;
    GroupRef body_;
};

struct ButtonDef {
    KV_WIDGET_HEAD;
    KV_WIDGET_PLACE(Origin::Centre, 100);
    std::string caption{};
    Align align = Align::Centre;
    // An icon of the theme's icon sheet, drawn 26 units square left of the
    // caption; 0 for none.
    int icon = 0;
    Colour tint{};
    // The theme's button text colour when left empty.
    std::optional<Colour> textColour{};
    double textSize = defaultTextSize;
    // Sound numbers of the theme (0 for silence): when a touch begins on the
    // button, and after its handler has run.
    int tapSound = 1;
    int releaseSound = 2;
    // A toggle button keeps a state that a release inside it flips.
    bool toggle = false;
    bool toggled = false;
    std::string toggleGroup{};
    // A choice among toggle buttons whose chosen one is disabled shows it
    // chosen rather than faded.
    DisabledLook disabledLook = DisabledLook::Faded;
    // Called when a touch that began on the button ends or is cancelled,
    // wherever the finger is then.
    std::function<void()> onRelease{};
};

class Button final : public Widget {
  public:
    Button(Kit& kit, std::shared_ptr<const Theme> theme, ButtonDef def);

    bool isToggle() const { return def_.toggle; }
    const std::string& toggleGroup() const { return def_.toggleGroup; }
    bool toggled() const { return toggled_; }
    // Turning a toggle button on turns the others of its group off.
    void setToggled(bool on);
    bool pressed() const { return pressed_; }
    int icon() const { return def_.icon; }
    void setIcon(int icon);
    const std::string& caption() const { return def_.caption; }
    void setCaption(std::string caption);
    void dumpExtra(std::string& line) const override;

  private:
    bool touched(const TouchEvent& event, Point p) override;
    void abandon() override;
    void applyOwn(const Props& props) override;
    void readOwn(WidgetInfo& info) const override;
    bool fadesWhenDisabled() const override { return def_.disabledLook == DisabledLook::Faded; }
    void enabledChanged() override { showLook(); }
    void showLook();
    void layoutContent();

    ButtonDef def_;
    bool toggled_ = false;
    bool pressed_ = false;
    Strip strip_;
    std::shared_ptr<Image> icon_;
    std::shared_ptr<Text> text_;
};

struct LabelDef {
    KV_WIDGET_HEAD;
    KV_WIDGET_PLACE(Origin::TopLeft, 100);
    std::string caption{};
    Align align = Align::Centre;
    double textSize = defaultTextSize;
    // The theme's widget text colour when left empty.
    std::optional<Colour> textColour{};
};

// A caption on nothing; it takes no touches.
class Label final : public Widget {
  public:
    Label(Kit& kit, std::shared_ptr<const Theme> theme, LabelDef def);
    const std::string& caption() const { return text_->text(); }
    void setCaption(std::string caption);

  private:
    void applyOwn(const Props& props) override;
    void readOwn(WidgetInfo& info) const override;
    void placeText();

    Align align_;
    std::shared_ptr<Text> text_;
};

struct SliderDef {
    KV_WIDGET_HEAD;
    KV_WIDGET_PLACE(Origin::TopLeft, 200);
    double min = 0;
    double max = 100;
    double step = 1;
    double value = 0;
    // A theme sound number played at each change of value; 0 for silence.
    int tickSound = 0;
    // The value written on the knob at all times, instead of in a bubble
    // above it while it is held (the bubble would cover what lies above).
    bool valueOnKnob = false;
    std::function<void(double value)> onChange{};
};

// A horizontal slider: min at the left end of the knob's travel, max at the
// right end. While held the value follows the finger in whole steps, the
// knob jumps to the place of the value and a bubble above it shows the value.
class Slider final : public Widget {
  public:
    Slider(Kit& kit, std::shared_ptr<const Theme> theme, SliderDef def);
    double value() const { return value_; }
    // Kept in range and on a step.
    void setValue(double value);
    bool held() const { return held_; }
    // The value a finger at x (in the slider's units from its left edge)
    // stands for.
    double valueAt(double x) const;
    void dumpExtra(std::string& line) const override;

  private:
    bool touched(const TouchEvent& event, Point p) override;
    void abandon() override;
    void applyOwn(const Props& props) override;
    void readOwn(WidgetInfo& info) const override;
    double knobX(double value) const;
    void change(double value);
    void release();

    SliderDef def_;
    double value_;
    bool held_ = false;
    std::shared_ptr<Image> knob_;
    GroupRef bubble_;
    std::shared_ptr<Text> bubbleText_;
    // With the value on the knob.
    std::shared_ptr<Text> knobText_;
};

struct RadioDef {
    KV_WIDGET_HEAD;
    KV_WIDGET_PLACE(Origin::TopLeft, 160);
    std::string caption{};
    double textSize = defaultTextSize;
    // The theme's widget text colour when left empty.
    std::optional<Colour> textColour{};
    std::string toggleGroup{};
    bool selected = false;
};

// The radio box at the left end, the caption right of it. A touch that
// begins on it selects it and deselects the rest of its toggle group.
class RadioButton final : public Widget {
  public:
    RadioButton(Kit& kit, std::shared_ptr<const Theme> theme, RadioDef def);
    bool selected() const { return selected_; }
    void setSelected(bool on);
    const std::string& toggleGroup() const { return toggleGroup_; }
    void dumpExtra(std::string& line) const override;

  private:
    bool touched(const TouchEvent& event, Point p) override;
    void applyOwn(const Props& props) override;
    void readOwn(WidgetInfo& info) const override;

    std::string toggleGroup_;
    bool selected_ = false;
    std::shared_ptr<Image> box_;
    std::shared_ptr<Text> text_;
};

// Boxed around the widgets of its group in the same parent, it is not placed.
struct BorderDef {
    KV_WIDGET_HEAD;
    BorderStyle style = BorderStyle::Inset;
    double cornerRadius = 8;
    double lineWidth = 1;
    // Opacity from 0 to 1.
    Paint fill{{255, 255, 255}, 0};
};

// A frame around the widgets of its group, boxed when it is made and put at
// the bottom of its parent group; it takes no touches. Inset: a rounded
// rectangle filled and outlined in the theme's light emboss colour, with a
// second outline in the dark emboss colour offset up and left by the line
// width (outset: down and right).
class Border final : public Widget {
  public:
    Border(Kit& kit, std::shared_ptr<const Theme> theme, const BorderDef& def, Box box);
};

struct IconBarDef {
    KV_WIDGET_HEAD;
    KV_WIDGET_PLACE(Origin::TopLeft, 320);
    double height = widgetHeight;
    // Icons of the theme's icon sheet, left to right.
    std::vector<int> icons{};
    // The place of the icon the marker stands on; 0 hides it.
    int marker = 1;
    // Told the place (1 for the leftmost) of the icon a touch began on.
    std::function<void(int place)> onPress{};
};

// Icons in a row on a bar, their centres (width - 8) / count apart with the
// row centred, and a marker on one of them. The bar is split into equal
// parts, one an icon: a touch that begins on an icon or the marker takes the
// icon of the part under the finger, which shrinks until the touch ends.
class IconBar final : public Widget {
  public:
    static constexpr double pressedScale = 0.85;

    IconBar(Kit& kit, std::shared_ptr<const Theme> theme, IconBarDef def);
    int count() const { return static_cast<int>(def_.icons.size()); }
    // 1 for the leftmost icon; 0 when hidden.
    int marker() const { return marker_; }
    void setMarker(int place);
    // The place (1 to count) of the part under x, in the bar's units.
    int placeAt(double x) const;
    double iconCentre(int place) const;
    void dumpExtra(std::string& line) const override;

  private:
    bool touched(const TouchEvent& event, Point p) override;
    void abandon() override;
    void applyOwn(const Props& props) override;
    void readOwn(WidgetInfo& info) const override;
    bool hitBody(Point p) const override;
    void release();

    IconBarDef def_;
    int marker_ = 0;
    std::shared_ptr<RoundedRect> markerRect_;
    std::vector<std::shared_ptr<Image>> icons_;
};

#undef KV_WIDGET_HEAD
#undef KV_WIDGET_PLACE

} // namespace kv::gui
