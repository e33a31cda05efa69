#include "frame/back_key.hpp"

#include "game/new_menu.hpp"
#include "menu/menu_scene.hpp"

namespace korvella {

void installBackKey(App& app) {
    kv::Engine& engine = app.engine;
    engine.setBackHandler([&engine] {
        if (engine.scenes().current() != "menu") {
            // As the map's menu button does.
            goToNewMenu(engine, kv::Effect::CrossFade, 800);
            return;
        }
        auto* menu = engine.moduleAs<MenuScene>("menu");
        if (!menu || !menu->back()) engine.requestQuit();
    });
}

} // namespace korvella
