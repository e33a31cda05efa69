// The five beaches of the world map, with the lines of their panels: the map
// shows them, the vault names the country of each find.
#pragma once

#include <array>

namespace korvella {

// What a beach marker carries: its panel ("l" or "r") and the eleven lines.
struct BeachRecord {
    int id;
    const char* lr;
    std::array<const char*, 11> info;
};

// The five beaches, by tag 1 to 5.
const std::array<BeachRecord, 5>& beachRecords();

} // namespace korvella
