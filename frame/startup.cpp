#include "frame/startup.hpp"

#include "frame/back_key.hpp"

namespace korvella {

std::shared_ptr<App> startGame(kv::Engine& engine) {
    auto app = std::make_shared<App>(engine);
    loadThemesAsTheyArrive(engine, app->GUI);
    defineScenes(*app);
    installBackKey(*app);
    // What an earlier run kept arrives while the menu shows.
    app->keeper.applySettings();
    app->keeper.start();
    engine.gotoScene("menu", kv::Effect::Fade, 400);
    return app;
}

} // namespace korvella
