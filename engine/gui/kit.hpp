// The themed widget kit: themes loaded from folders, and widgets made with a
// theme, kept under their names, changed and read back by name.
//
// Themes
//   kit.loadTheme("theme_5", "themes/theme_5/", {"Filxgirl", {50, 50, 55}, {240, 240, 240},
//                                               {200, 200, 200}});
//   A second load of a name is refused (false) and changes nothing.
//
// Making widgets: kit.newX(parent, XDef{...}) puts the widget on top of
// `parent` and returns it, or null when its name is in use (a name is free
// again once its widget is released or gone). Unnamed widgets are allowed
// and kept anonymously. Fields follow the order of the definitions in
// widgets.hpp.
//   kit.newButton(hud, {.name = "mb1", .theme = "theme_5", .x = 160, .y = 300, .width = 190,
//                       .caption = "Let's Spin!!!", .tint = {255, 255, 150},
//                       .textColour = kv::Colour{0, 0, 0}, .onRelease = [this] { wtouch(1); }});
//   toggle button:  ButtonDef{..., .toggle = true, .toggled = true, .toggleGroup = "MyToggleGroup"}
//   newLabel(hud, {.theme = "theme_1", .group = "mg1", .x = 640, .y = 0, .width = 320,
//                  .caption = "Number of Players", .textSize = 26,
//                  .textColour = kv::Colour{0, 0, 0}})
//   newSlider(hud, {..., .x = 640, .y = 40, .width = 320, .min = 1, .max = 12, .value = 6})
//   newRadioButton(hud, {..., .caption = "Random", .toggleGroup = "RadioGroup1"})
//   newBorder(hud, {.name = "boder1", .theme = "theme_1", .group = "mg1",
//                   .fill = {{255, 212, 0}, 20 / 255.0}})   frames the "mg1" widgets made so far
//   newIconBar(hud, {.name = "BAR1", ..., .icons = {8, 18, 38, 19, 21},
//                    .onPress = [this](int place) { ... }})   place 1 is the leftmost icon;
//                    the marker stands on place 1 when made (.marker = 0 hides it)
// Buttons are placed by their centre, the other widgets by their top-left
// corner, unless `.origin` says otherwise; x and y stay that point.
//
// By name
//   kit.set("mb6", {.icon = 28, .enabled = false});
//     Props in this order: caption, icon, enabled, toggled, selected, value,
//     marker, x, y, alpha; a field the widget has no use for is named on
//     standard error.
//   kit.get("mb6").enabled           (a WidgetInfo; .exists is false for an unknown name)
//   kit.widget("mb7")                the display object, e.g. to tween its x
//
// Behaviour
//   A disabled widget is drawn at half its opacity and takes no touches: they
//   go through to what lies beneath. A button takes the touch focus when a
//   touch begins on it (plays its tap sound, shows its pressed look while the
//   finger is on it) and, when that touch ends or is cancelled wherever the
//   finger is, gives the focus up, flips a toggle button if it was released
//   inside, calls its handler and then plays its release sound. Sound n of a
//   theme plays on channel n.
//
// Releasing
//   kit.releaseWidgetsIn(view) in a scene's destroyed handler forgets every
//   widget in that group, so a scene built again can use the same names.
//   kit.destroy(name) takes one widget off the screen and forgets it.
#pragma once

#include "engine/engine.hpp"
#include "engine/gui/theme.hpp"
#include "engine/gui/widgets.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kv::gui {

class Kit {
  public:
    explicit Kit(Engine& engine);
    Kit(const Kit&) = delete;
    Kit& operator=(const Kit&) = delete;

    // The folder ends with '/'. False, changing nothing, for a name loaded
    // already.
    bool loadTheme(const std::string& name, const std::string& folder, const ThemeStyle& style);
    bool hasTheme(const std::string& name) const { return themes_.contains(name); }

    std::shared_ptr<Button> newButton(Group& parent, ButtonDef def);
    std::shared_ptr<Label> newLabel(Group& parent, LabelDef def);
    std::shared_ptr<Slider> newSlider(Group& parent, SliderDef def);
    std::shared_ptr<RadioButton> newRadioButton(Group& parent, RadioDef def);
    // Boxed now around the widgets of its group in `parent`; later ones are
    // not taken in.
    std::shared_ptr<Border> newBorder(Group& parent, BorderDef def);
    std::shared_ptr<IconBar> newIconBar(Group& parent, IconBarDef def);

    // Null for a name no widget has.
    std::shared_ptr<Widget> widget(const std::string& name) const;
    // False for an unknown name.
    bool set(const std::string& name, const Props& props);
    WidgetInfo get(const std::string& name) const;

    // Forgets every widget lying in the group (at any depth); returns how
    // many. They stay where they are until the group goes.
    std::size_t releaseWidgetsIn(const Group& group);
    // Takes the widget out of its group and forgets it; false if unknown.
    bool destroy(const std::string& name);

    // The widgets the kit keeps, in the order they were made.
    void forEach(const std::function<void(Widget&)>& visit) const;

    Engine& engine() { return engine_; }
    void play(const Theme& theme, int sound);

  private:
    std::shared_ptr<const Theme> themeFor(const std::string& name, const std::string& widgetName);
    bool nameFree(const std::string& name);
    template <typename W> std::shared_ptr<W> keep(Group& parent, std::shared_ptr<W> widget);
    template <typename W, typename Def> std::shared_ptr<W> make(Group& parent, Def def);
    void prune() const;

    Engine& engine_;
    std::map<std::string, std::shared_ptr<const Theme>> themes_;
    std::shared_ptr<const Theme> fallback_;
    // Weak: a widget dropped with its scene frees its name by itself.
    mutable std::vector<std::weak_ptr<Widget>> widgets_;
    mutable std::map<std::string, std::weak_ptr<Widget>> byName_;
};

} // namespace kv::gui
