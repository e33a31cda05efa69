/*
 * Keeps one constant table of beaches and hands it out by reference, so callers share the same
 * records and copy nothing.
 */
#include "game/beaches.hpp"

namespace korvella {

// Description lines stay within 23 characters, the width of a panel line.
const std::array<BeachRecord, 5>& beachRecords() {
    // Built on the first call and kept until the program ends. Slots 0 and 1 of info hold name and
    // country, 2 to 6 the description, 7 to 10 the time and price. Short descriptions are padded
    // with empty strings, as Miami's four are, so that the time stays at slot 8 and the price at
    // 10.
    static const std::array<BeachRecord, 5> records{{
        {1,
         "r",
         {"Punaluu Beach", "Hawaii", "Black sand from lava", "Green sea turtles bask",
          "Palms along the shore", "Warm water all year", "On the Big Island",
          "Local Time: ", "12:00 PM", "Ticket Price: ", "563 Z"}},
        {2,
         "r",
         {"Miami Beach", "Florida", "Art deco by the ocean", "", "", "", "",
          "Local Time: ", "6:00 PM", "Ticket Price: ", "763 Z"}},
        {3,
         "r",
         {"Ipanema", "Brazil", "Sunset behind the hills", "Wavy mosaic promenade",
          "Coconuts at the kiosk", "", "", "Local Time: ", "7:00 PM", "Ticket Price: ", "275 Z"}},
        {4,
         "l",
         {"Monterosso", "Italy", "Cinque Terre village", "Bright striped parasols",
          "Lemons on the hillsides", "Fresh anchovies by boat", "", "Local Time: ", "12:00 AM",
          "Ticket Price: ", "453 Z"}},
        {5,
         "l",
         {"Koh Phi Phi Leh", "Thailand", "Limestone cliffs", "Emerald Maya Bay",
          "Reached only by boat", "", "", "Local Time: ", "5:00 AM", "Ticket Price: ", "721 Z"}},
    }};
    return records;
}

} // namespace korvella
