/*
 * Plays a stretch of 16-bit samples round and round at a variable speed, blending neighbouring
 * frames. start() works out how far volume and rate may move per frame. render() loads the wanted
 * values once per call and moves towards them frame by frame, so a change is heard as a glide.
 * Position, volume and rate carry over between calls, which keeps the joins between blocks smooth.
 */
#include "engine/audio/loop_voice.hpp"

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

// Stops at the target and never passes it: 0.95 towards 1 by 0.1 gives 1.
double towards(double value, double target, double step) {
    return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

} // namespace

void LoopVoice::start(const Source& source, int framesPerSecond, double volume, double rate,
                      double fadeInMs) {
    source_ = source;
    const double perMs = std::max(framesPerSecond, 1) / 1000.0;
    volumeStep_ = 1 / (volumeGlideMs * perMs);
    rateStep_ = 1 / (rateGlideMs * perMs);
    // At 48000 frames a second, a volume of 0.5 over 100 ms is spread across 4800 frames.
    fadeStep_ = fadeInMs > 0 ? volume / (fadeInMs * perMs) : 0;
    volume_ = fadeInMs > 0 ? 0 : volume;
    rate_ = rate;
    position_ = source.loopStart;
    set(volume, rate);
}

void LoopVoice::render(std::int16_t* out, std::size_t frames) {
    const int channels = source_.channels;
    const std::size_t samples = frames * static_cast<std::size_t>(this->channels());
    const double start = source_.loopStart, end = source_.loopEnd;
    // Written as a negation so that a NaN bound also gives silence. An end within the source keeps
    // the frame index below in range.
    if (!source_.samples || channels <= 0 || !(end > start) || start < 0 ||
        end > static_cast<double>(source_.frames)) {
        std::fill(out, out + samples, std::int16_t{0});
        return;
    }
    const double volume = targetVolume_.load(std::memory_order_relaxed);
    const double rate = std::max(0.0, double{targetRate_.load(std::memory_order_relaxed)});
    const double length = end - start;
    const std::size_t first = static_cast<std::size_t>(start);
    for (std::size_t f = 0; f < frames; ++f) {
        // A fade-in climbs at its own pace, then the volume glides.
        if (fadeStep_ > 0 && volume_ < volume) {
            volume_ = std::min(volume_ + fadeStep_, volume);
        } else {
            // Ends the fade for good: a later rise in volume uses the ordinary glide.
            fadeStep_ = 0;
            volume_ = towards(volume_, volume, volumeStep_);
        }
        rate_ = towards(rate_, rate, rateStep_);
        const auto i0 = static_cast<std::size_t>(position_);
        const double between = position_ - static_cast<double>(i0);
        // What follows the last frame is the loop's start; a loop file's
        // frames after the loop hold it already.
        const std::size_t i1 = i0 + 1 < source_.frames ? i0 + 1 : first;
        const std::int16_t* a = source_.samples + i0 * static_cast<std::size_t>(channels);
        const std::int16_t* b = source_.samples + i1 * static_cast<std::size_t>(channels);
        for (int c = 0; c < channels; ++c) {
            // At position 10.25, with 100 in frame 10 and 200 in frame 11, the blend is 125; at
            // volume 0.5 it is written as 63.
            const double s = (a[c] + (b[c] - a[c]) * between) * volume_;
            *out++ = static_cast<std::int16_t>(std::clamp(std::lround(s), -32768L, 32767L));
        }
        position_ += rate_;
        // A loop, since one step can be longer than the stretch. Subtracting keeps the fraction:
        // with a loop from 100 to 200, 201.5 becomes 101.5.
        while (position_ >= end)
            position_ -= length;
    }
}

} // namespace kv
