/*
 * Loads themes, makes widgets with them and finds those widgets again by name. A new widget passes
 * nameFree, gets its theme from themeFor, is constructed, and then goes through keep, which puts
 * it in its parent and records it. The kit holds widgets only weakly, so any entry may have
 * expired and must be locked before use. Named widgets stand in both widgets_ and byName_, unnamed
 * ones in widgets_ alone, so code that forgets a widget has to clear both.
 */
#include "engine/gui/kit.hpp"

#include <algorithm>
#include <cstdio>

namespace kv::gui {

namespace {

// Climbs the parents, so any depth counts, but a group does not lie in itself.
bool lies(const DisplayObject& object, const Group& group) {
    for (const Group* up = object.parent(); up; up = up->parent())
        if (up == &group) return true;
    return false;
}

} // namespace

Kit::Kit(Engine& engine) : engine_(engine) {}

bool Kit::loadTheme(const std::string& name, const std::string& folder, const ThemeStyle& style) {
    if (themes_.contains(name)) {
        engine_.log().warn("theme \"%s\" is loaded already; not loaded again", name.c_str());
        return false;
    }
    themes_.emplace(name, std::make_shared<const Theme>(Theme::load(engine_, name, folder, style)));
    return true;
}

// Never null: an unknown name gets the fallback theme, made on first need and shared from then on.
// It is not filed in themes_, so loadTheme still accepts that name later.
std::shared_ptr<const Theme> Kit::themeFor(const std::string& name, const std::string& widgetName) {
    if (const auto found = themes_.find(name); found != themes_.end()) return found->second;
    engine_.log().warn("widget \"%s\": no theme \"%s\" is loaded; drawing placeholders",
                       widgetName.c_str(), name.c_str());
    if (!fallback_) fallback_ = std::make_shared<const Theme>(Theme::fallback(engine_));
    return fallback_;
}

void Kit::prune() const {
    std::erase_if(widgets_, [](const std::weak_ptr<Widget>& w) { return w.expired(); });
    std::erase_if(byName_, [](const auto& entry) { return entry.second.expired(); });
}

bool Kit::nameFree(const std::string& name) {
    if (name.empty()) return true;
    // Without this, the entry of a widget already gone would keep its name taken.
    prune();
    if (!byName_.contains(name)) return true;
    engine_.log().warn("a widget named \"%s\" exists already; not made again", name.c_str());
    return false;
}

template <typename W> std::shared_ptr<W> Kit::keep(Group& parent, std::shared_ptr<W> widget) {
    parent.insert(widget);
    widgets_.push_back(widget);
    if (!widget->name.empty()) byName_[widget->name] = widget;
    return widget;
}

// What every widget's making shares, read from the head of its definition.
template <typename W, typename Def> std::shared_ptr<W> Kit::make(Group& parent, Def def) {
    // Checked first, so a refused widget neither looks up a theme nor gets constructed.
    if (!nameFree(def.name)) return nullptr;
    auto theme = themeFor(def.theme, def.name);
    return keep(parent, std::make_shared<W>(*this, std::move(theme), std::move(def)));
}

std::shared_ptr<Button> Kit::newButton(Group& parent, ButtonDef def) {
    const bool toggledOn = def.toggle && def.toggled;
    // The constructor would set the flag without looking at the group, leaving two buttons on. So
    // the button is made off and switched on once it is kept; a refused name leaves the group as
    // it was.
    def.toggled = false;
    auto button = make<Button>(parent, std::move(def));
    // Made on, it turns the rest of its group off like any other.
    if (button && toggledOn) button->setToggled(true);
    return button;
}

std::shared_ptr<Label> Kit::newLabel(Group& parent, LabelDef def) {
    return make<Label>(parent, std::move(def));
}

std::shared_ptr<Slider> Kit::newSlider(Group& parent, SliderDef def) {
    return make<Slider>(parent, std::move(def));
}

std::shared_ptr<RadioButton> Kit::newRadioButton(Group& parent, RadioDef def) {
    const bool selected = def.selected;
    def.selected = false;
    auto radio = make<RadioButton>(parent, std::move(def));
    if (radio && selected) radio->setSelected(true);
    return radio;
}

std::shared_ptr<Border> Kit::newBorder(Group& parent, BorderDef def) {
    if (!nameFree(def.name)) return nullptr;
    auto theme = themeFor(def.theme, def.name);
    // The smallest box around the widgets of the group in this parent, as
    // they stand now; the new border is not among them yet.
    std::optional<Box> box;
    // Only direct children count, not widgets in nested groups. Boxes spanning y 0 to 40 and y 40
    // to 80, both x 640 to 960, give one box of x 640 to 960, y 0 to 80.
    for (const auto& child : parent.children()) {
        const auto* widget = dynamic_cast<const Widget*>(child.get());
        if (!widget || widget->groupName() != def.group) continue;
        const Box b = widget->boxInParent();
        if (!box) {
            box = b;
        } else {
            box->x0 = std::min(box->x0, b.x0);
            box->y0 = std::min(box->y0, b.y0);
            box->x1 = std::max(box->x1, b.x1);
            box->y1 = std::max(box->y1, b.y1);
        }
    }
    if (!box) {
        engine_.log().warn("border \"%s\": no widget of group \"%s\" in its group; it frames "
                           "nothing",
                           def.name.c_str(), def.group.c_str());
        box = Box{};
    }
    auto border = keep(parent, std::make_shared<Border>(*this, std::move(theme), def, *box));
    // Inserting put the border on top; it belongs beneath the widgets it frames.
    border->toBack();
    return border;
}

std::shared_ptr<IconBar> Kit::newIconBar(Group& parent, IconBarDef def) {
    return make<IconBar>(parent, std::move(def));
}

// Null as well when the name is still listed but its widget has gone, since lock then yields
// nothing.
std::shared_ptr<Widget> Kit::widget(const std::string& name) const {
    const auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : found->second.lock();
}

bool Kit::set(const std::string& name, const Props& props) {
    const auto found = widget(name);
    if (!found) {
        engine_.log().warn("no widget named \"%s\" to set", name.c_str());
        return false;
    }
    found->apply(props);
    return true;
}

WidgetInfo Kit::get(const std::string& name) const {
    const auto found = widget(name);
    return found ? found->info() : WidgetInfo{};
}

// The count comes from widgets_ alone, because a named widget is in both lists. Expired entries
// are dropped on the way but not counted: two live widgets in the group and one expired entry
// return 2.
std::size_t Kit::releaseWidgetsIn(const Group& group) {
    std::size_t released = 0;
    std::erase_if(widgets_, [&](const std::weak_ptr<Widget>& weak) {
        const auto w = weak.lock();
        if (!w) return true;
        if (!lies(*w, group)) return false;
        ++released;
        return true;
    });
    std::erase_if(byName_, [&](const auto& entry) {
        const auto w = entry.second.lock();
        return !w || lies(*w, group);
    });
    return released;
}

bool Kit::destroy(const std::string& name) {
    // This strong reference keeps the widget alive through removeSelf and until both lists are
    // cleared, even if the parent held the last other one.
    const auto found = widget(name);
    if (!found) return false;
    if (engine_.hasFocus(found.get())) engine_.releaseFocus();
    found->removeSelf();
    byName_.erase(name);
    std::erase_if(widgets_, [&](const std::weak_ptr<Widget>& weak) {
        const auto w = weak.lock();
        return !w || w == found;
    });
    return true;
}

// Widgets made during the walk are not visited; one released from the kit during it still is, if
// it is alive when its turn comes.
void Kit::forEach(const std::function<void(Widget&)>& visit) const {
    // A copy: a visit may make or release widgets.
    const auto all = widgets_;
    for (const auto& weak : all)
        if (const auto w = weak.lock()) visit(*w);
}

void Kit::play(const Theme& theme, int sound) {
    // A sound that tests false is skipped silently.
    if (const Sound s = theme.sound(sound)) engine_.audio().play(s, sound);
}

} // namespace kv::gui
