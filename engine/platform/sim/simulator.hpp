// korvella-sim: the game headless under a virtual clock, driven by a script
// of waits, touches, tilts, keys and scene requests, printing "@ " lines for
// what the script asks to see.
#pragma once

#include "engine/platform/game_start.hpp"

#include <string>

namespace kv::sim {

using kv::GameStart;

int run(int argc, char** argv, const GameStart& start, const std::string& defaultAssetDir);

} // namespace kv::sim
