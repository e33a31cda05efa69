// What the back key means: from any other screen back to a freshly built
// menu; on the menu one page back; on its title page the game quits.
#pragma once

#include "game/app.hpp"

namespace korvella {

void installBackKey(App& app);

} // namespace korvella
