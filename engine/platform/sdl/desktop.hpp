// The desktop game: an SDL window with a GL ES (or desktop GL 2.1) context,
// mouse and touch-screen fingers as touches, Escape as the back key, sound
// through SDL_mixer, 30 frames a second.
#pragma once

#include "engine/platform/game_start.hpp"

#include <string>

namespace kv::sdl {

// Runs until the window closes or the game asks to quit; the exit status.
int run(const GameStart& start, const std::string& assetDir);

} // namespace kv::sdl
