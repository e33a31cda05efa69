#include "engine/platform/sim/shot_maker.hpp"

#include <cstdio>

namespace kv::sim {

// Stands in until the GL renderer is built into the simulator.
std::unique_ptr<ShotMaker> makeOffscreenShotMaker() {
    std::fprintf(stderr, "korvella-sim: this build has no renderer\n");
    return nullptr;
}

} // namespace kv::sim
