#include "game/spin.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace korvella {

namespace {

double acosDegrees(double ratio) {
    // Rounding may carry a ratio just past 1; acos would give NaN there.
    return std::acos(std::clamp(ratio, -1.0, 1.0)) * (180.0 / std::numbers::pi);
}

} // namespace

std::optional<double> aimAngle(double dx, double dy) {
    const double d = std::hypot(dx, dy);
    if (!(d > 0) || !std::isfinite(d)) return std::nullopt;
    // The first case that holds: straight up and straight right belong to the
    // upper right, straight down and straight left to the lower left.
    if (dx >= 0 && dy <= 0) return acosDegrees(-dy / d);
    if (dx > 0 && dy > 0) return 90 + acosDegrees(dx / d);
    if (dx <= 0 && dy >= 0) return 180 + acosDegrees(dy / d);
    return 270 + acosDegrees(-dx / d);
}

std::optional<double> aimedTarget(double R, double dx, double dy) {
    const std::optional<double> phi = aimAngle(dx, dy);
    if (!phi) return std::nullopt;
    // Rotations only grow from 0, so the remainder lies in 0 ... 360.
    const double resa = 360 - std::fmod(R, 360) + 180 + *phi;
    return R + 1800 + resa;
}

double randomTarget(double R, int k) {
    return R + 1800 + k / 10.0;
}

} // namespace korvella
