// The bottle's spin as every bottle screen turns it: how long a press must
// be held to aim, how long a spin takes, and where a random or an aimed spin
// comes to rest.
#pragma once

#include <optional>

namespace korvella {

// A press held this long or longer aims the spin.
inline constexpr double aimHoldMs = 1000;
inline constexpr double spinMs = 6000;
inline constexpr int restBuzzMs = 40;
// Random spins add 1800 + k/10 degrees for a whole k in this range.
inline constexpr int randomKLo = 10;
inline constexpr int randomKHi = 7200;

// The clockwise angle in degrees from straight up to the point (dx, dy) seen
// from the centre (dy grows downwards), 0 <= angle < 360; none for the
// centre itself, which has no direction.
std::optional<double> aimAngle(double dx, double dy);

// Where an aimed spin from rotation R ends: R + 1800 + resa, which leaves the
// bottle at 180 + angle, so the end drawn pointing down in the picture points
// at the press. None for a press at the centre.
std::optional<double> aimedTarget(double R, double dx, double dy);

// Where a random spin from rotation R ends for the drawn k.
double randomTarget(double R, int k);

} // namespace korvella
