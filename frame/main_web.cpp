// korvella in the browser: the game on the web platform, its assets packed
// under /assets.
#include "engine/platform/web/web_platform.hpp"
#include "frame/startup.hpp"

int main() {
    return kv::web::run(
        [](kv::Engine& engine) -> std::shared_ptr<void> { return korvella::startGame(engine); },
        KORVELLA_ASSET_DIR);
}
