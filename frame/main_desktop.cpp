// korvella: the game in a desktop window. It reads no command line; the
// assets come from the build unless KORVELLA_ASSET_DIR names another folder.
#include "engine/platform/sdl/desktop.hpp"
#include "frame/startup.hpp"

#include <cstdlib>

int main() {
    const char* assets = std::getenv("KORVELLA_ASSET_DIR");
    return kv::sdl::run(
        [](kv::Engine& engine) -> std::shared_ptr<void> { return korvella::startGame(engine); },
        assets&&* assets ? assets : KORVELLA_ASSET_DIR);
}
