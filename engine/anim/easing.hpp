// Timing curves of tweens: progress 0..1 in, eased progress out.
#pragma once

#include <cmath>

namespace kv {

enum class Easing { Linear, OutExpo };

inline double ease(Easing easing, double progress) {
    if (progress >= 1) return 1;
    if (progress <= 0) return 0;
    switch (easing) {
    case Easing::OutExpo:
        // Exactly 1 only at the end, so the target is reached at the last step.
        return 1 - std::pow(2.0, -10 * progress);
    case Easing::Linear:
        break;
    }
    return progress;
}

} // namespace kv
