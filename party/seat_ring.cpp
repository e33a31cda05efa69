/*
 * Works out the seat ring in plain numbers, with no state of its own. Angles are degrees clockwise
 * from straight up and seats count from 1, so a bottle's rotation goes through neckDirection and
 * then seatAt to give a seat, as fairRandomTarget does to test each draw. The ranking functions
 * work on indexes from 0 instead.
 */
#include "party/seat_ring.hpp"

#include "engine/core/utf8.hpp"
#include "game/spin.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace korvella::party {

double seatAngle(int seat, int seats) {
    return 360.0 * (seat - 1) / seats;
}

int seatAt(double direction, int seats) {
    if (seats <= 1) return 1;
    double d = std::fmod(direction, 360.0);
    // fmod keeps the sign, so -30 becomes 330 here.
    if (d < 0) d += 360;
    const double arc = 360.0 / seats;
    // Half an arc on, so each arc starts at a whole multiple.
    int index = static_cast<int>(std::floor((d + arc / 2) / arc));
    // The last half arc before 360 is seat 1's: with 4 seats, 350 gives index 4, which wraps to 0.
    if (index >= seats) index -= seats;
    return index + 1;
}

double neckDirection(double rotation) {
    double d = std::fmod(rotation + 180, 360.0);
    if (d < 0) d += 360;
    return d;
}

kv::Point seatOffset(int seat, int seats, Ring ring) {
    const double turn = seatAngle(seat, seats) * std::numbers::pi / 180;
    const double sx = std::sin(turn), cy = std::cos(turn);
    // The oval's radius along the ray.
    const double r = 1 / std::hypot(sx / ring.halfWidth, cy / ring.halfHeight);
    return {r * sx, -r * cy};
}

std::string cleanName(std::string_view typed, const std::function<bool(char32_t)>& drawable,
                      std::size_t limit) {
    return kv::cleanTypedText(typed, limit, drawable);
}

std::string renamed(const std::string& old, std::string_view typed,
                    const std::function<bool(char32_t)>& drawable) {
    std::string name = cleanName(typed, drawable);
    return name.empty() ? old : name;
}

double fairRandomTarget(double R, int previous, int seats, const std::function<int()>& draw) {
    double target = randomTarget(R, draw());
    // A lone seat must skip the loop, as no draw could ever avoid it.
    while (previous != 0 && seats > 1 && seatAt(neckDirection(target), seats) == previous)
        target = randomTarget(R, draw());
    return target;
}

std::vector<int> placesByPoints(const std::vector<int>& points) {
    std::vector<int> places(points.size(), 1);
    for (std::size_t i = 0; i < points.size(); ++i)
        for (const int other : points)
            if (other > points[i]) ++places[i];
    return places;
}

std::vector<int> rankingOrder(const std::vector<int>& points) {
    std::vector<int> order(points.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable, so equal points keep their seat order.
    std::stable_sort(order.begin(), order.end(), [&points](int a, int b) {
        return points[static_cast<std::size_t>(a)] > points[static_cast<std::size_t>(b)];
    });
    return order;
}

} // namespace korvella::party
