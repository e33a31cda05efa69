// The browser platform: the game in the page's canvas, driven by the
// browser's frame loop through Emscripten's html5 API, drawn with WebGL 1 and
// heard through Web Audio.
#pragma once

#include "engine/engine.hpp"
#include "engine/platform/game_start.hpp"

#include <string>

namespace kv::web {

using kv::GameStart;

// Starts the game in the page's "#canvas" and returns at once; the browser's
// frame loop runs it from then on. The assets are read from assetDir in the
// packed file system.
int run(const GameStart& start, const std::string& assetDir);

} // namespace kv::web
