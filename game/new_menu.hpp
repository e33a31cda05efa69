// The way back from another screen: the menu is built anew and shown on its
// title page, as if the game had just started.
#pragma once

#include "engine/engine.hpp"

namespace korvella {

inline void goToNewMenu(kv::Engine& engine, kv::Effect effect, double timeMs) {
    engine.purgeScene("menu");
    engine.gotoScene("menu", effect, timeMs);
}

} // namespace korvella
