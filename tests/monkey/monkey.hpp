// The monkey: random play over every screen of the game, as a party hands
// the phone round. A run is a simulator script, the same for the same seed
// on every machine (the generator draws from the standard Mersenne twister,
// whose numbers the language fixes, and makes its own ranges from them).
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace korvella::monkey {

// Every scene the game defines, the party round, the games and the beach
// among them.
inline const std::vector<std::string>& sceneNames() {
    static const std::vector<std::string> names = {
        "menu",   "menub",  "menu1",  "g1",     "g2",    "g3",      "g4",
        "g5",     "g6",     "g7",     "g8",     "party", "myvalut", "howtoplay",
        "scene1", "scene2", "scene3", "scene4", "map",   "sd",      "b01m",
        "b02m",   "b03m",   "b03w",   "b03e",   "b03n",  "b03s",    "beachmarket"};
    return names;
}

inline const std::vector<std::string>& effectNames() {
    static const std::vector<std::string> names = {"none", "fade", "crossFade", "slideLeft",
                                                   "slideUp"};
    return names;
}

class Dice {
  public:
    explicit Dice(std::uint32_t seed) : twister_(seed) {}
    // A whole number from lo to hi, both included.
    int range(int lo, int hi) {
        return lo + static_cast<int>(twister_() % static_cast<std::uint32_t>(hi - lo + 1));
    }
    // A number from lo up to hi.
    double between(double lo, double hi) {
        return lo + (hi - lo) * (static_cast<double>(twister_()) / 4294967296.0);
    }
    bool chance(int percent) { return range(1, 100) <= percent; }
    template <typename T> const T& pick(const std::vector<T>& from) {
        return from[static_cast<std::size_t>(range(0, static_cast<int>(from.size()) - 1))];
    }

  private:
    std::mt19937 twister_;
};

// Numbers written as the script language takes them: decimals, whole where
// they can be, so that a script reads easily.
inline std::string number(double value) {
    char text[64];
    if (value == static_cast<double>(static_cast<long long>(value)) && value > -1e15 &&
        value < 1e15)
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
    else
        std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

// A coordinate: mostly on the screen, some just off it (the letterbox, past
// the window), a few from no screen at all.
inline double coordinate(Dice& dice) {
    const int kind = dice.range(1, 100);
    if (kind <= 85) return std::floor(dice.between(0, 960));
    if (kind <= 95) return std::floor(dice.between(-200, 1200));
    static const std::vector<double> wild = {-1e308, 1e308, -1e12, 1e12, 1e-320, -0.0, 99999.5};
    return dice.pick(wild);
}

// A wait of 0 to 5,000 ms, mostly short so that many events fit a run.
inline double waitMs(Dice& dice) {
    const int kind = dice.range(1, 100);
    if (kind <= 70) return dice.range(0, 50);
    if (kind <= 95) return dice.range(50, 500);
    return dice.range(500, 5000);
}

inline double tiltReading(Dice& dice) {
    if (dice.chance(90)) return std::round(dice.between(-1.5, 1.5) * 100) / 100;
    static const std::vector<double> wild = {1e308, -1e308, 1e-320, 40, -40};
    return dice.pick(wild);
}

// What a player might type: letters, any byte but the line's end (and NUL,
// which no shell line carries), and pieces that are trouble for text: zero-
// width and direction controls, overlong and cut sequences, a surrogate, an
// emoji, a byte order mark. Mostly short, now and then very long.
inline std::string typedBytes(Dice& dice) {
    static const std::vector<std::string> pieces = {
        // Zero-width, joining and direction controls, a soft hyphen.
        "\u200B", "\u200D", "\u202E", "\u2066", "\uFEFF", "\u00AD",
        // Overlong, cut, a surrogate, past U+10FFFF; an emoji and an accent.
        "\xC0\xBC", "\xE2\x82", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xF0\x9F\x8E\x89", "\u00E9",
        // Blanks and the script's own signs.
        "\t", " ", "\r", "#"};
    const int kind = dice.range(1, 100);
    const int length = kind <= 70   ? dice.range(0, 16)
                       : kind <= 95 ? dice.range(17, 100)
                                    : dice.range(100, 3000);
    std::string text;
    for (int i = 0; i < length; ++i) {
        const int what = dice.range(1, 10);
        if (what <= 4) {
            text += static_cast<char>(dice.range('A', 'z'));
        } else if (what <= 7) {
            // 1 to 255, the line's end (10) left out.
            const int byte = dice.range(1, 254);
            text += static_cast<char>(byte >= 10 ? byte + 1 : byte);
        } else {
            text += dice.pick(pieces);
        }
    }
    return text;
}

// The script of `events` events of a seed: each line one event, the waits
// among them. Run it with the simulator's --monkey: a `type` that nothing
// asks for is then a line of output, not the end of the run.
inline std::vector<std::string> script(std::uint32_t seed, long events) {
    Dice dice(seed);
    std::vector<std::string> lines;
    lines.push_back("# monkey seed " + std::to_string(seed));
    const auto point = [&] { return number(coordinate(dice)) + " " + number(coordinate(dice)); };
    const auto go = [&] {
        std::string line = "goto " + dice.pick(sceneNames());
        if (dice.chance(70))
            line += " " + dice.pick(effectNames()) + " " + number(dice.range(0, 1500));
        return line;
    };
    for (long i = 0; i < events; ++i) {
        const int kind = dice.range(1, 100);
        if (kind <= 25) {
            lines.push_back("wait " + number(waitMs(dice)));
        } else if (kind <= 40) {
            lines.push_back("tap " + point() +
                            (dice.chance(30) ? " " + number(dice.range(0, 1500)) : ""));
        } else if (kind <= 48) {
            lines.push_back("drag " + point() + " " + point() + " " + number(dice.range(0, 800)));
        } else if (kind <= 72) {
            // Single phases, unbalanced sequences among them; some of other
            // fingers than the script's one, as a table of hands gives.
            static const std::vector<std::string> phases = {"down", "move", "move", "up", "cancel"};
            std::string line = dice.pick(phases) + " " + point();
            if (dice.chance(30)) line += " " + number(dice.range(1, 10));
            lines.push_back(line);
        } else if (kind <= 78) {
            lines.push_back("tilt " + number(tiltReading(dice)));
        } else if (kind <= 88) {
            lines.push_back(go());
        } else if (kind <= 90) {
            // A seat of the party round renamed: a short touch on seat 1 at
            // rest asks for its name.
            lines.push_back("goto party");
            lines.push_back("wait 600");
            lines.push_back("tap 320 122");
            lines.push_back("type " + typedBytes(dice));
            i += 3;
        } else if (kind <= 94) {
            // The back key only just after leaving the menu, so that it
            // cannot end the run by quitting from the menu; pressed during
            // the change, it waits for it.
            std::string to = "menu";
            while (to == "menu")
                to = dice.pick(sceneNames());
            lines.push_back("goto " + to + " " + dice.pick(effectNames()) + " " +
                            number(dice.range(0, 1500)));
            if (dice.chance(50)) lines.push_back("wait " + number(dice.range(0, 1600)));
            lines.push_back("key back");
            // Its way home settles before anything else can press back.
            lines.push_back("wait 2500");
            i += 2;
        } else if (kind <= 96) {
            lines.push_back("scene");
        } else if (kind <= 97) {
            // Typed wherever the run stands, asked for or not.
            lines.push_back("type " + typedBytes(dice));
        } else if (kind <= 99) {
            lines.push_back("dump");
        } else {
            lines.push_back("top");
        }
    }
    lines.push_back("scene");
    return lines;
}

} // namespace korvella::monkey
