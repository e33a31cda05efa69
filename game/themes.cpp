// The game's five widget themes: each folder's pieces, icons and sounds with
// the font and colours its widgets are drawn in.
#include "game/app.hpp"

#include <string>

namespace korvella {

namespace {

struct Entry {
    const char* name;
    const char* font;
    kv::Colour widgetText;
    kv::Colour buttonText;
    kv::Colour lightEmboss;
    // The menu's own, whose files come with the first package on the web.
    bool menu;
};

// theme_1 dresses the setup page; theme_5 the menu's buttons and the player
// slider; the other three are loaded for screens to come.
const Entry themes[] = {
    {"theme_1", "Harrowprint", {250, 250, 250}, {250, 250, 250}, {185, 195, 185}, true},
    {"theme_2", "Gill Sans", {50, 50, 50}, {50, 50, 50}, {255, 255, 255}, false},
    {"theme_3", "Gill Sans", {250, 250, 255}, {250, 250, 255}, {200, 200, 200}, false},
    {"theme_4", "Gill Sans", {50, 50, 55}, {50, 50, 55}, {200, 200, 200}, false},
    {"theme_5", "Filxgirl", {50, 50, 55}, {240, 240, 240}, {200, 200, 200}, true},
};

void load(kv::gui::Kit& gui, const Entry& t) {
    gui.loadTheme(t.name, std::string("themes/") + t.name + "/",
                  {t.font, t.widgetText, t.buttonText, t.lightEmboss});
}

constexpr double retryMs = 500;

void loadTheOthersOnceHere(kv::Engine& engine, kv::gui::Kit& gui) {
    if (engine.scenes().holdsChanges()) {
        engine.after(retryMs, [&engine, &gui] { loadTheOthersOnceHere(engine, gui); });
        return;
    }
    for (const auto& t : themes)
        if (!t.menu) load(gui, t);
}

} // namespace

void loadThemes(kv::gui::Kit& gui) {
    for (const auto& t : themes)
        load(gui, t);
}

void loadThemesAsTheyArrive(kv::Engine& engine, kv::gui::Kit& gui) {
    for (const auto& t : themes)
        if (t.menu) load(gui, t);
    loadTheOthersOnceHere(engine, gui);
}

} // namespace korvella
