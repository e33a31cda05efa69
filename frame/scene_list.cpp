/*
 * Ties the names the engine knows scenes by to the code that makes each one. startGame calls
 * defineScenes before its gotoScene asks for "menu", so the name is known by then. Each entry
 * hands the engine a factory, which makes a new module when called. Most factories hold the App by
 * reference, so it must live as long as the engine may call them. Other code uses the same strings
 * to change scene or find a module, so renaming one means changing both ends.
 */
#include "beach/beach_map.hpp"
#include "beach/beach_market.hpp"
#include "beach/beach_view.hpp"
#include "beach/swipe_dig.hpp"
#include "bottle/board_page.hpp"
#include "bottle/spin_screen.hpp"
#include "bottle/tilt_face.hpp"
#include "extras/info_screen.hpp"
#include "extras/sample_scene.hpp"
#include "frame/startup.hpp"
#include "menu/menu_scene.hpp"
#include "menu/menub.hpp"
#include "minigames/arithmetic_keypad.hpp"
#include "minigames/level_grid.hpp"
#include "minigames/memory_match.hpp"
#include "minigames/toy_box.hpp"
#include "party/party_round.hpp"
#include "partybox/coin.hpp"
#include "partybox/dare_wheel.hpp"
#include "partybox/dice.hpp"
#include "partybox/forehead.hpp"
#include "partybox/hot_potato.hpp"
#include "partybox/most_likely.hpp"
#include "partybox/never_have_i.hpp"
#include "partybox/party_timer.hpp"
#include "partybox/quick_hands.hpp"
#include "partybox/teams.hpp"
#include "partybox/would_rather.hpp"
#include "partybox/who_starts.hpp"
#include "settings/settings_screen.hpp"

namespace korvella {

void defineScenes(App& app) {
    kv::Engine& engine = app.engine;
    // The back key looks this module up as a MenuScene to go one page back, so name and type must
    // stay in step with frame/back_key.cpp.
    engine.defineScene("menu", [&app] { return std::make_unique<MenuScene>(app); });
    engine.defineScene("menub", [] { return std::make_unique<Menub>(); });
    engine.defineScene("menu1", [&app] { return std::make_unique<LevelGrid>(app); });
    engine.defineScene("g1", [&app] { return std::make_unique<MemoryMatch>(app); });
    engine.defineScene("g2", [&app] { return std::make_unique<ArithmeticKeypad>(app); });
    engine.defineScene("g3", [&app] { return std::make_unique<ToyBox>(app); });
    engine.defineScene("g4", [&app] { return std::make_unique<bottle::TiltFace>(app); });
    // g5 and g8 share one class; the variant passed here is what tells them apart.
    engine.defineScene("g5", [&app] {
        return std::make_unique<bottle::SpinScreen>(app, bottle::SpinScreen::Variant::G5);
    });
    engine.defineScene("g6",
                       [&app] { return std::make_unique<bottle::BoardPage>(app, "wsex.png"); });
    engine.defineScene("g7",
                       [&app] { return std::make_unique<bottle::BoardPage>(app, "cheat1.png"); });
    engine.defineScene("g8", [&app] {
        return std::make_unique<bottle::SpinScreen>(app, bottle::SpinScreen::Variant::G8);
    });
    // The back key fetches this one as a PartyRound and lets it answer first, so the type matters
    // here too.
    engine.defineScene("party", [&app] { return std::make_unique<party::PartyRound>(app); });
    // The party box, on the level grid's buttons 9 and on.
    engine.defineScene("g9", [&app] { return std::make_unique<partybox::HotPotato>(app); });
    engine.defineScene("g10", [&app] { return std::make_unique<partybox::DareWheel>(app); });
    engine.defineScene("g11", [&app] { return std::make_unique<partybox::NeverHaveI>(app); });
    engine.defineScene("g12", [&app] { return std::make_unique<partybox::WouldRather>(app); });
    engine.defineScene("g13", [&app] { return std::make_unique<partybox::MostLikely>(app); });
    engine.defineScene("g14", [&app] { return std::make_unique<partybox::Forehead>(app); });
    engine.defineScene("g15", [&app] { return std::make_unique<partybox::Teams>(app); });
    engine.defineScene("g16", [&app] { return std::make_unique<partybox::Dice>(app); });
    engine.defineScene("g17", [&app] { return std::make_unique<partybox::Coin>(app); });
    engine.defineScene("g18", [&app] { return std::make_unique<partybox::PartyTimer>(app); });
    engine.defineScene("g19", [&app] { return std::make_unique<partybox::WhoStarts>(app); });
    engine.defineScene("g20", [&app] { return std::make_unique<partybox::QuickHands>(app); });
    // The key is spelled "myvalut", and a lookup needs exactly that spelling. The texts are a
    // namespace constant, so the lambda need not capture them.
    engine.defineScene("myvalut", [&app] { return std::make_unique<InfoScreen>(app, vaultTexts); });
    engine.defineScene("howtoplay",
                       [&app] { return std::make_unique<InfoScreen>(app, howToPlayTexts); });
    // n is captured by value because the loop variable is gone once the loop ends. SampleScene
    // reads ring[n - 1], so scene4 uses ring[3], the last stop; a higher bound here needs a longer
    // ring first.
    for (int n = 1; n <= 4; ++n)
        engine.defineScene("scene" + std::to_string(n),
                           [&app, n] { return std::make_unique<SampleScene>(app, n); });
    engine.defineScene("map", [&app] { return std::make_unique<beach::BeachMap>(app); });
    engine.defineScene("sd", [&app] { return std::make_unique<beach::SwipeDig>(app); });
    for (const char* name : {"b01m", "b02m", "b03m", "b03w", "b03e", "b03n", "b03s"}) {
        // The captured pointer stays valid because it points to a string literal. The layout is
        // looked up when the factory runs and dereferenced unchecked, so each name in the list
        // needs one in viewLayout.
        engine.defineScene(name, [&app, name] {
            return std::make_unique<beach::BeachView>(app, *beach::viewLayout(name));
        });
    }
    engine.defineScene("settings", [&app] { return std::make_unique<SettingsScreen>(app); });
    engine.defineScene("beachmarket", [&app] { return std::make_unique<beach::BeachMarket>(app); });
}

} // namespace korvella
