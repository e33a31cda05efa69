#include "game/charsets.hpp"

namespace korvella {

namespace {

struct Offset {
    const char* character;
    double offset;
};

// Units down from the middle of the line; the small marks sit low, the
// apostrophe high.
constexpr Offset font1Offsets[] = {{":", 4}, {",", 14}, {".", 15}, {"'", -4}, {"_", 14}};
constexpr Offset font2Offsets[] = {{":", 10}, {",", 37}, {".", 35}, {"'", -4}, {"-", 20}};

} // namespace

void registerCharsets(kv::bmtext::Kit& kit) {
    // Once a run: a menu built again after a purge reuses them.
    if (kit.has("FONT1")) return;
    kit.registerCharset("FONT1", "font_SmokyGlass_Medium_Gold", "font_SmokyGlass_Medium_Gold.png",
                        charsetOrder, 20);
    for (const auto& [character, offset] : font1Offsets)
        kit.setOffset("FONT1", character, offset);
    kit.registerCharset("FONT2", "font_LED_Big_Orange", "font_LED_Big_Orange.png", charsetOrder,
                        30);
    for (const auto& [character, offset] : font2Offsets)
        kit.setOffset("FONT2", character, offset);
}

} // namespace korvella
