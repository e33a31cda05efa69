#include "minigames/card_flip.hpp"

namespace korvella {

namespace {

constexpr double swollen = 0.9;
constexpr double edgeOn = 0.001;
constexpr double resting = 0.8;

} // namespace

void turnCard(kv::Engine& engine, const std::shared_ptr<kv::DisplayObject>& shown,
              const std::shared_ptr<kv::DisplayObject>& hidden) {
    const double widenAt = flipSwellMs + flipNarrowMs;
    const double settleAt = widenAt + flipWidenMs;
    engine.tween(shown, {.xScale = swollen, .yScale = swollen, .time = flipSwellMs});
    engine.tween(shown, {.xScale = edgeOn, .time = flipNarrowMs, .delay = flipSwellMs});
    // The hidden picture takes its full height at once, as the shown one
    // goes edge-on, and then widens.
    engine.tween(hidden, {.yScale = swollen, .time = 1, .delay = widenAt});
    engine.tween(hidden, {.xScale = swollen, .time = flipWidenMs, .delay = widenAt});
    engine.tween(hidden,
                 {.xScale = resting, .yScale = resting, .time = flipSettleMs, .delay = settleAt});
}

} // namespace korvella
