// The seats of the party round as numbers: where each sits on the ring, which
// one the bottle's neck points at, what a typed name becomes, and how the
// seats rank at the end.
#pragma once

#include "engine/display/affine.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace korvella::party {

inline constexpr int minSeats = 1;
inline constexpr int maxSeats = 12;
// Characters, not bytes: a name fits its plate at this length.
inline constexpr std::size_t nameLimit = 12;

// Degrees clockwise from straight up: seat 1 straight up, the others
// following clockwise, each at the centre of its equal arc.
double seatAngle(int seat, int seats);

// The seat (1 to seats) whose arc holds the direction, in degrees clockwise
// from straight up (any value; whole turns are taken off). An arc holds its
// counter-clockwise edge, so an edge belongs to the seat after it.
int seatAt(double direction, int seats);

// Where the neck points for a bottle turned by `rotation`: the bottle
// pictures draw the neck pointing down, which an aimed spin turns towards
// the press.
double neckDirection(double rotation);

// Where a random spin from rotation R comes to rest with fair turns: the
// spin's draw (`draw` gives its k) is taken again until the neck points at a
// seat other than `previous` (0: any seat will do).
double fairRandomTarget(double R, int previous, int seats, const std::function<int()>& draw);

// The ring is an oval that fills the portrait canvas; each seat sits on it
// along the ray at its angle, so the neck points straight at its seat.
inline constexpr double ringHalfWidth = 262;
inline constexpr double ringHalfHeight = 340;
// The oval's half sizes; a round that fills a taller or wider screen spreads
// its ring into it.
struct Ring {
    double halfWidth = ringHalfWidth;
    double halfHeight = ringHalfHeight;
};
// A seat's place relative to the bottle's centre, y growing downwards.
kv::Point seatOffset(int seat, int seats, Ring ring = {});

// What a typed name becomes: the engine's cleaning of a typed line (spaces
// trimmed at the ends; ill-formed bytes, invisible characters and those the
// font cannot draw left out), cut to nameLimit characters. Empty when
// nothing visible is left. Own prompts are cleaned alike, to a limit of
// their own.
std::string cleanName(std::string_view typed, const std::function<bool(char32_t)>& drawable,
                      std::size_t limit = nameLimit);
// The name a seat takes when the player confirms `typed`: an empty entry
// keeps the old one.
std::string renamed(const std::string& old, std::string_view typed,
                    const std::function<bool(char32_t)>& drawable);

// For each seat its place by points, ties sharing a place (3, 3, 1 points
// give places 1, 1, 3).
std::vector<int> placesByPoints(const std::vector<int>& points);
// Seat indexes (from 0) best first, ties in seat order.
std::vector<int> rankingOrder(const std::vector<int>& points);

} // namespace korvella::party
