// What the game does between launch and its first screen, for the three
// entry points and the test rigs.
#pragma once

#include "game/app.hpp"

#include <memory>

namespace korvella {

// Registers every scene, loads the themes and asks for the menu.
std::shared_ptr<App> startGame(kv::Engine& engine);

// Every scene module of the game by name.
void defineScenes(App& app);

} // namespace korvella
