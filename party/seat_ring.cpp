#include "party/seat_ring.hpp"

#include "engine/render/font_face.hpp"
#include "game/spin.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace korvella::party {

namespace {

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool isSpace(char32_t cp) {
    return cp == U' ' || cp == U'\t' || cp == 0xA0;
}

bool isControl(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp == 0xFFFD;
}

} // namespace

double seatAngle(int seat, int seats) {
    return 360.0 * (seat - 1) / seats;
}

int seatAt(double direction, int seats) {
    if (seats <= 1) return 1;
    double d = std::fmod(direction, 360.0);
    if (d < 0) d += 360;
    const double arc = 360.0 / seats;
    // Half an arc on, so each arc starts at a whole multiple.
    int index = static_cast<int>(std::floor((d + arc / 2) / arc));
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
    std::vector<char32_t> kept;
    for (const char32_t cp : kv::decodeUtf8(typed)) {
        if (isSpace(cp)) {
            kept.push_back(U' ');
            continue;
        }
        if (isControl(cp) || !drawable(cp)) continue;
        kept.push_back(cp);
    }
    auto first = std::find_if(kept.begin(), kept.end(), [](char32_t c) { return c != U' '; });
    kept.erase(kept.begin(), first);
    if (kept.size() > limit) kept.resize(limit);
    while (!kept.empty() && kept.back() == U' ')
        kept.pop_back();
    std::string out;
    for (const char32_t cp : kept)
        appendUtf8(out, cp);
    return out;
}

std::string renamed(const std::string& old, std::string_view typed,
                    const std::function<bool(char32_t)>& drawable) {
    std::string name = cleanName(typed, drawable);
    return name.empty() ? old : name;
}

double fairRandomTarget(double R, int previous, int seats, const std::function<int()>& draw) {
    double target = randomTarget(R, draw());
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
    std::stable_sort(order.begin(), order.end(), [&points](int a, int b) {
        return points[static_cast<std::size_t>(a)] > points[static_cast<std::size_t>(b)];
    });
    return order;
}

} // namespace korvella::party
