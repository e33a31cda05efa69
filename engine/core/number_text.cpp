#include "engine/core/number_text.hpp"

#include <cmath>
#include <cstdio>

namespace kv {

std::string numberText(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    // %.14g is exactly the rule: exponent form from 15 integer digits on
    // (exponent >= 14) and below 0.0001 (exponent < -4), no trailing zeros.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.14g", value);
    return buffer;
}

} // namespace kv
