// The treasure hunt of this run: one treasure in each of the seven beach
// views, found once. The views, the map, and later the vault and the market,
// read from here what has been found, where and on which beach.
#pragma once

#include <algorithm>
#include <array>
#include <string>

namespace korvella {

struct Treasure {
    // The beach view it lies in, and that view's beach on the map (1 to 5).
    const char* view;
    int beach;
    // The view's title, as the view and the vault show it.
    const char* place;
    bool found = false;
};

struct Hunt {
    std::array<Treasure, 7> treasures{{
        {"b01m", 1, "Punaluu Beach"},
        {"b02m", 2, "Miami Beach"},
        {"b03m", 3, "Ipanema"},
        {"b03w", 3, "Ipanema, west"},
        {"b03e", 3, "Ipanema, east"},
        {"b03n", 3, "Ipanema, promenade"},
        {"b03s", 3, "Ipanema, by the sea"},
    }};
    // The first view visited explains the spade; later ones do not.
    bool digTipShown = false;
    // The map's finale plays once, when it first shows every treasure found.
    bool finalePlayed = false;

    const Treasure* of(const std::string& view) const {
        for (const Treasure& t : treasures)
            if (view == t.view) return &t;
        return nullptr;
    }
    bool found(const std::string& view) const {
        const Treasure* t = of(view);
        return t && t->found;
    }
    // True only for the first find of that view's treasure.
    bool markFound(const std::string& view) {
        for (Treasure& t : treasures)
            if (view == t.view && !t.found) return t.found = true;
        return false;
    }
    int onBeach(int beach) const {
        return static_cast<int>(
            std::count_if(treasures.begin(), treasures.end(),
                          [beach](const Treasure& t) { return t.beach == beach; }));
    }
    int foundOnBeach(int beach) const {
        return static_cast<int>(
            std::count_if(treasures.begin(), treasures.end(),
                          [beach](const Treasure& t) { return t.beach == beach && t.found; }));
    }
    // A beach with no views has nothing to find, and is never done.
    bool beachDone(int beach) const {
        return onBeach(beach) > 0 && foundOnBeach(beach) == onBeach(beach);
    }
    int foundCount() const {
        return static_cast<int>(std::count_if(treasures.begin(), treasures.end(),
                                              [](const Treasure& t) { return t.found; }));
    }
    bool allFound() const { return foundCount() == static_cast<int>(treasures.size()); }
};

// The bottles of the setup page's row that the finds open, as the market
// shows them.
inline constexpr int marketBottleCount = 6;

// Treasures found that a bottle of the row takes: none for the first, one
// more for each next.
constexpr int bottlePrice(int bottle) {
    return bottle - 1;
}

// How many bottles of the row, from the left, the run's finds have opened:
// the first always, one more for each find, all six at most.
constexpr int bottlesOpen(int finds) {
    return std::clamp(finds + 1, 1, marketBottleCount);
}

enum class BottleState { Open, Unlocked, Locked };

constexpr BottleState bottleState(int bottle, int finds) {
    if (bottle == 1) return BottleState::Open;
    return bottle <= bottlesOpen(finds) ? BottleState::Unlocked : BottleState::Locked;
}

} // namespace korvella
