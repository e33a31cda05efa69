#include "engine/input/shake.hpp"

#include <algorithm>
#include <cmath>

namespace kv {

bool ShakeDetector::feed(double nowMs, double gravityX) {
    // A sensor's lapse says nothing of the hand.
    if (std::isnan(gravityX)) return false;
    // Readings older than the window, and the oldest where a burst of
    // readings fills the ring, drop out.
    while (count_ > 0 && (readings_[first_].ms < nowMs - windowMs || count_ == readings_.size())) {
        first_ = (first_ + 1) % readings_.size();
        --count_;
    }
    readings_[(first_ + count_) % readings_.size()] = {nowMs, gravityX};
    ++count_;
    if (shaken_ && nowMs < quietUntilMs_) return false;
    double low = gravityX, high = gravityX;
    for (std::size_t i = 0; i < count_; ++i) {
        const double g = readings_[(first_ + i) % readings_.size()].g;
        low = std::min(low, g);
        high = std::max(high, g);
    }
    if (high - low < swingG) return false;
    shaken_ = true;
    quietUntilMs_ = nowMs + quietMs;
    // The swing counted once: the next shake is a swing of its own.
    first_ = (first_ + count_ - 1) % readings_.size();
    count_ = 1;
    return true;
}

} // namespace kv
