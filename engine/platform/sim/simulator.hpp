// korvella-sim: the game headless under a virtual clock, driven by a script
// of waits, touches, tilts, keys and scene requests, printing "@ " lines for
// what the script asks to see.
#pragma once

#include "engine/engine.hpp"

#include <functional>
#include <memory>

namespace kv::sim {

// Sets the game up on the engine and returns what must live as long as it.
using GameStart = std::function<std::shared_ptr<void>(Engine&)>;

int run(int argc, char** argv, const GameStart& start, const std::string& defaultAssetDir);

} // namespace kv::sim
