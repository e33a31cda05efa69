// The beach market: the stalls' picture with a title and a line of text on
// dark glass, standing in for the shop to come; an info screen like the vault.
#pragma once

#include "extras/info_screen.hpp"

namespace korvella::beach {

inline constexpr InfoTexts marketTexts{.title = "Welcome to the Market",
                                       .body = "Spades, maps and tickets will be sold here.",
                                       .hint = "Touch to go back.",
                                       .background = "beachmarket.png",
                                       .backgroundRotation = 0,
                                       .titleY = 45,
                                       .bodyY = 80,
                                       .hintY = 247,
                                       .onGlass = true};

} // namespace korvella::beach
