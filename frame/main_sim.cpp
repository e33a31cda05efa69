// korvella-sim: the game headless, driven by a script.
#include "engine/platform/sim/simulator.hpp"
#include "frame/startup.hpp"

int main(int argc, char** argv) {
    return kv::sim::run(
        argc, argv,
        [](kv::Engine& engine) -> std::shared_ptr<void> { return korvella::startGame(engine); },
        KORVELLA_ASSET_DIR);
}
