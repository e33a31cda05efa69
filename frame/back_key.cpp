#include "frame/back_key.hpp"

#include "game/new_menu.hpp"
#include "menu/menu_scene.hpp"
#include "party/party_round.hpp"

namespace korvella {

void installBackKey(App& app) {
    kv::Engine& engine = app.engine;
    engine.setBackHandler([&engine] {
        const std::string& current = engine.scenes().current();
        // The party round asks before a round with points is left.
        if (current == "party")
            if (auto* round = engine.moduleAs<party::PartyRound>("party"); round && round->back())
                return;
        if (current != "menu") {
            // As the map's menu button does.
            goToNewMenu(engine, kv::Effect::CrossFade, 800);
            return;
        }
        auto* menu = engine.moduleAs<MenuScene>("menu");
        if (!menu || !menu->back()) engine.requestQuit();
    });
}

} // namespace korvella
