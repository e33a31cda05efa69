/*
 * Draws by rejection and modulo, and reseeds from the time unless the seed is fixed.
 */
#include "engine/core/random.hpp"

#include <ctime>

namespace kv {

void Random::seedFromWallClock() {
    if (fixed_) return;
    seed(static_cast<std::uint32_t>(std::time(nullptr)));
}

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Widened first, since the full int range spans 2^32. For 1 to 6 the span is 6 and draws from
    // 4294967292 up are repeated.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t draw = 0;
    do {
        draw = engine_();
    } while (draw >= limit);
    return static_cast<int>(lo + static_cast<std::int64_t>(draw % span));
}

} // namespace kv
