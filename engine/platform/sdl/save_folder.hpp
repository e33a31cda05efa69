// The user's data folder for the game, where the desktop keeps its save:
// the folder SDL_GetPrefPath names ($XDG_DATA_HOME/korvella/, or
// ~/.local/share/korvella/ without it), worked out without making it, since
// nothing may be written before the player asks to keep anything.
#pragma once

#include <string>

namespace kv::sdl {

constexpr const char* appName = "korvella";

// Without its final slash; empty where neither XDG_DATA_HOME nor HOME is set.
std::string saveFolder();

} // namespace kv::sdl
