#include "beach/beach_map.hpp"
#include "beach/beach_market.hpp"
#include "beach/beach_view.hpp"
#include "beach/swipe_dig.hpp"
#include "bottle/board_page.hpp"
#include "bottle/spin_screen.hpp"
#include "bottle/tilt_face.hpp"
#include "extras/info_screen.hpp"
#include "extras/sample_scene.hpp"
#include "frame/app.hpp"
#include "menu/menu_scene.hpp"
#include "menu/menub.hpp"
#include "minigames/arithmetic_keypad.hpp"
#include "minigames/level_grid.hpp"
#include "minigames/memory_match.hpp"
#include "minigames/toy_box.hpp"

namespace korvella {

void defineScenes(App& app) {
    auto& scenes = app.engine.scenes();
    scenes.define("menu", [&app] { return std::make_unique<MenuScene>(app); });
    scenes.define("menub", [] { return std::make_unique<Menub>(); });
    scenes.define("menu1", [&app] { return std::make_unique<LevelGrid>(app); });
    scenes.define("g1", [&app] { return std::make_unique<MemoryMatch>(app); });
    scenes.define("g2", [&app] { return std::make_unique<ArithmeticKeypad>(app); });
    scenes.define("g3", [&app] { return std::make_unique<ToyBox>(app); });
    scenes.define("g4", [&app] { return std::make_unique<bottle::TiltFace>(app); });
    scenes.define("g5", [&app] {
        return std::make_unique<bottle::SpinScreen>(app, bottle::SpinScreen::Variant::G5);
    });
    scenes.define("g6", [&app] { return std::make_unique<bottle::BoardPage>(app, "wsex.png"); });
    scenes.define("g7", [&app] { return std::make_unique<bottle::BoardPage>(app, "cheat1.png"); });
    scenes.define("g8", [&app] {
        return std::make_unique<bottle::SpinScreen>(app, bottle::SpinScreen::Variant::G8);
    });
    scenes.define("myvalut", [&app] { return std::make_unique<InfoScreen>(app, vaultTexts); });
    scenes.define("howtoplay",
                  [&app] { return std::make_unique<InfoScreen>(app, howToPlayTexts); });
    for (int n = 1; n <= 4; ++n)
        scenes.define("scene" + std::to_string(n),
                      [&app, n] { return std::make_unique<SampleScene>(app, n); });
    scenes.define("map", [&app] { return std::make_unique<beach::BeachMap>(app); });
    scenes.define("sd", [&app] { return std::make_unique<beach::SwipeDig>(app); });
    for (const char* name : {"b01m", "b02m", "b03m", "b03w", "b03e", "b03n", "b03s"}) {
        scenes.define(name, [&app, name] {
            return std::make_unique<beach::BeachView>(app, *beach::viewLayout(name));
        });
    }
    scenes.define("beachmarket", [&app] { return std::make_unique<beach::BeachMarket>(app); });
}

} // namespace korvella
