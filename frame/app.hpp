// The game as one object: the engine it runs on and the kits every screen
// reaches (the widget kit as GUI, the bitmap charsets). Scene modules are
// made with it.
#pragma once

#include "beach/hunt.hpp"
#include "engine/bmtext/kit.hpp"
#include "engine/engine.hpp"
#include "engine/gui/kit.hpp"
#include "minigames/wins.hpp"

#include <memory>

namespace korvella {

struct App {
    explicit App(kv::Engine& e) : engine(e), GUI(e) {}
    kv::Engine& engine;
    // The widget kit and its five themes (frame/themes.cpp).
    kv::gui::Kit GUI;
    // FONT1 and FONT2, registered by the menu's module (frame/charsets.hpp).
    kv::bmtext::Kit charsets{engine};

    // What this run has won and found, shared by the screens that show it:
    // the level grid's stars, the beach map and views.
    Wins wins;
    beach::Hunt hunt;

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

// Registers every scene, loads the themes and asks for the menu: what the
// game does between launch and its first screen.
std::shared_ptr<App> startGame(kv::Engine& engine);

// The five widget themes, theme_1 to theme_5 in order.
void loadThemes(kv::gui::Kit& gui);

// Every scene module of the game by name.
void defineScenes(App& app);

} // namespace korvella
