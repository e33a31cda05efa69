// The game as one object: the engine it runs on, the kits every screen
// reaches (the widget kit as GUI, the bitmap charsets) and the run state the
// screens hand each other. Scene modules are made with it.
#pragma once

#include "engine/bmtext/kit.hpp"
#include "engine/engine.hpp"
#include "engine/gui/kit.hpp"
#include "game/hunt.hpp"
#include "game/round_setup.hpp"
#include "game/wins.hpp"

namespace korvella {

// What one screen hands another, as plain values that last the run.
struct RunState {
    // What this run has won and found: the level grid's stars; the beach
    // map and views, the vault, the market and the setup page's locks.
    Wins wins;
    Hunt hunt;
    // Written by the setup page's Start, read by the party round.
    RoundSetup roundSetup;
};

struct App {
    explicit App(kv::Engine& e) : engine(e), GUI(e) {}
    kv::Engine& engine;
    // The widget kit and its five themes (game/themes.cpp).
    kv::gui::Kit GUI;
    // FONT1 and FONT2, registered by the menu's module (game/charsets.hpp).
    kv::bmtext::Kit charsets{engine};

    RunState run;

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

} // namespace korvella
