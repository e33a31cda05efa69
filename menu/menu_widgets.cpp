/*
 * Turns a table of seven buttons into kit widgets in hudGroup and wraps the kit calls by which the
 * menu later reads or changes them. The widget name is the link between the two, and the kit holds
 * the state: the chosen mode is simply the toggle that is disabled.
 */
#include "menu/menu_widgets.hpp"

namespace korvella {

namespace {

constexpr double ax = kv::contentWidth / 2;
constexpr double ay = kv::contentHeight / 2;

struct MenuButton {
    const char* name;
    const char* caption;
    // Position in hudGroup, where page n is centred on (2n - 1) * ax: ax is the middle of the
    // title page, 3 * ax that of the mode page.
    double x, y, width;
    int icon;
    // The mode buttons keep the theme's caption colour.
    bool blackCaption;
    bool toggle;
    int number;
};

// Made in this order; the mode toggles last, Advised Mode on.
constexpr MenuButton menuButtons[] = {
    {"mb1", "Let's Spin!!!", ax, ay + 60, 190, 0, true, false, 1},
    {"mb2", "More Games", ax, ay + 120, 190, 0, true, false, 2},
    {"mb7", "Back", 3 * ax - 60, ay + 221, 100, 16, true, false, 7},
    {"mb8", "Start", 3 * ax + 60, ay + 221, 100, 15, true, false, 8},
    {"mb4", "Classic", 3 * ax - 110, ay + 160, 100, 20, false, true, 4},
    {"mb5", "Quick", 3 * ax + 110, ay + 160, 100, 20, false, true, 5},
    {"mb6", "Advised Mode", 3 * ax, ay + 100, 150, 28, false, true, 6},
};

} // namespace

void buildMenuButtons(App& app, kv::Group& hudGroup, const std::function<void(int)>& dispatch) {
    for (const MenuButton& b : menuButtons) {
        kv::gui::ButtonDef def;
        def.name = b.name;
        def.theme = "theme_5";
        def.x = b.x;
        def.y = b.y;
        def.width = b.width;
        def.caption = b.caption;
        def.icon = b.icon;
        def.tint = {255, 255, 150};
        if (b.blackCaption) def.textColour = kv::Colour{0, 0, 0};
        def.toggle = b.toggle;
        def.toggled = std::string_view(b.name) == "mb6";
        if (b.toggle) {
            def.toggleGroup = "MyToggleGroup";
            // The selected mode is the disabled one: it shows lit and
            // checked, not faded as if it could not be had.
            def.disabledLook = kv::gui::DisabledLook::Chosen;
        }
        // The callback keeps its own copies of the number and of dispatch, so it stays valid after
        // this function returns.
        const int number = b.number;
        def.onRelease = [dispatch, number] { dispatch(number); };
        app.GUI.newButton(hudGroup, std::move(def));
    }
    // Goes with toggled above: Start reads a disabled mb6 as Advised Mode chosen, so a new menu
    // begins in that mode.
    app.GUI.set("mb6", {.enabled = false});
}

void setModeButton(App& app, const char* name, int icon, bool enabled) {
    app.GUI.set(name, {.icon = icon, .enabled = enabled});
}

bool widgetEnabled(App& app, const char* name) {
    return app.GUI.get(name).enabled;
}

std::shared_ptr<kv::DisplayObject> menuWidget(App& app, const char* name) {
    return app.GUI.widget(name);
}

// Takes the group by reference, so MenuScene calls it before clearing its layers.
void releaseMenuWidgets(App& app, const kv::Group& hudGroup) {
    app.GUI.releaseWidgetsIn(hudGroup);
}

} // namespace korvella
