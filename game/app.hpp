// The game as one object: the engine it runs on, the kits every screen
// reaches (the widget kit as GUI, the bitmap charsets) and the run state the
// screens hand each other. Scene modules are made with it.
#pragma once

#include "engine/bmtext/kit.hpp"
#include "engine/engine.hpp"
#include "engine/gui/kit.hpp"
#include "game/keeper.hpp"
#include "game/run_state.hpp"

namespace korvella {

struct App {
    explicit App(kv::Engine& e) : engine(e), GUI(e) {}
    kv::Engine& engine;
    // The widget kit and its five themes (game/themes.cpp).
    kv::gui::Kit GUI;
    // FONT1 and FONT2, registered by the menu's module (game/charsets.hpp).
    kv::bmtext::Kit charsets{engine};

    RunState run;
    // Kept on this device when the player asks.
    Keeper keeper{engine, run};

    // The generator is seeded from the wall clock once, by the first screen
    // loaded that draws from it (the level grid, g1 ... g8); seeding again in
    // the same second would repeat the draws.
    void seedRandomOnce() {
        if (randomSeeded) return;
        randomSeeded = true;
        engine.random().seedFromWallClock();
    }
    bool randomSeeded = false;
};

// The five widget themes, theme_1 to theme_5 in order.
void loadThemes(kv::gui::Kit& gui);
// The same, the menu's two at once and the others once every file is here:
// on the web those come with the second package.
void loadThemesAsTheyArrive(kv::Engine& engine, kv::gui::Kit& gui);

} // namespace korvella
