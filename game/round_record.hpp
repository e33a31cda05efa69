// The party round as plain values: the seats' names for the run, the group's
// own prompts, and the round in progress with its points, skips and whose
// turn it is. The setup page, the party round and the save all read these;
// none of them looks into another's objects.
#pragma once

#include "game/round_setup.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace korvella {

inline constexpr int maxRoundSeats = 12;
// A round seats at least two, whatever the slider says.
inline constexpr int minRoundSeats = 2;
inline constexpr int skipsPerGame = 2;

enum class Kind { Truth, Dare };
inline const char* kindName(Kind kind) {
    return kind == Kind::Truth ? "truth" : "dare";
}

struct PackInfo {
    // As in the file names: "prompts/family_truth.txt".
    const char* key;
    const char* title;
    // One line on the setup page.
    const char* description;
};
inline constexpr int packCount = 5;
// Theme icon 1 to 5 in order.
inline constexpr std::array<PackInfo, packCount> packs = {{
    {"family", "Family", "For all ages: silly, kind and easy to play with anyone."},
    {"friends", "Friends", "Cheeky but kind, for friends who know each other well."},
    {"party", "Party", "Loud and varied: challenges, stories and quick laughs."},
    {"couples", "Couples", "For couples: sweet, funny and a little daring."},
    {"wild", "Wild", "For adults only: bolder truths and daring dares."},
}};
inline const PackInfo& packInfo(int pack) {
    return packs[static_cast<std::size_t>(std::clamp(pack, 1, packCount) - 1)];
}

// A truth or a dare the group wrote, joined to the deck of its pack.
struct OwnPrompt {
    int pack = 1;
    Kind kind = Kind::Truth;
    std::string text;
};

struct SeatRecord {
    int points = 0;
    int skipsLeft = skipsPerGame;
    // What the seat took this game, for the results.
    int truths = 0;
    int dares = 0;
    int skips = 0;
};

// The prompt on a card that was open.
struct OpenCard {
    Kind kind = Kind::Truth;
    std::string text;
    // A timed dare's seconds, 0 for none.
    int seconds = 0;
};

struct RoundRecord {
    RoundSetup setup;
    std::vector<SeatRecord> seats;
    // The seat the bottle picked last: it spins next. 0 before the first pick.
    int picked = 0;
    std::optional<OpenCard> card;
    bool ended = false;

    int seatCount() const { return static_cast<int>(seats.size()); }
    // Worth asking before it is left: a pick made or a point scored.
    bool begun() const {
        return !ended &&
               (picked != 0 || std::any_of(seats.begin(), seats.end(), [](const SeatRecord& s) {
                    return s.points > 0 || s.skips > 0;
                }));
    }
};

inline std::string defaultName(int seat) {
    return "Player " + std::to_string(seat);
}

// Where a pack's truths or dares stand: the prompts still to be dealt
// before the deck is used up (numbered from 0 in the file's order, own
// prompts after), and the own prompts dealt since it was last shuffled.
struct DeckPlace {
    bool dealt = false;
    std::vector<int> free;
    std::vector<std::string> ownDealt;
};
using DeckPlaces = std::array<std::array<DeckPlace, 2>, packCount>;

struct PartyState {
    PartyState() {
        for (int seat = 1; seat <= maxRoundSeats; ++seat)
            names[static_cast<std::size_t>(seat - 1)] = defaultName(seat);
    }
    // Names for the run, seat by seat, kept when a new round is set up.
    std::array<std::string, maxRoundSeats> names;
    std::vector<OwnPrompt> ownPrompts;
    // No prompt comes twice before its deck is used up, across rounds too.
    DeckPlaces decks;
    // The round in progress, kept when the group leaves it for the menu.
    std::optional<RoundRecord> round;
    // Set by the setup page when the group chose to go on with that round.
    bool goOn = false;

    const std::string& name(int seat) const {
        return names[static_cast<std::size_t>(std::clamp(seat, 1, maxRoundSeats) - 1)];
    }
};

} // namespace korvella
