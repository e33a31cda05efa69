// A loop drawn from a sound's samples at a rate and volume that change while
// it plays, for a mixer of 16-bit frames (the desktop's): it goes round
// between its loop points without a seam, and both figures glide to a new
// value instead of jumping, so that a change every frame does not crackle.
// set() may be called on another thread than render().
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace kv {

class LoopVoice {
  public:
    struct Source {
        // Interleaved frames of `channels` samples, the output's channels.
        const std::int16_t* samples = nullptr;
        std::size_t frames = 0;
        int channels = 1;
        // In frames, within `frames`: the loop starts at the first point and
        // goes round at the second.
        double loopStart = 0;
        double loopEnd = 0;
    };

    // Rate: a change of 1 takes this long; volume: from 0 to 1.
    static constexpr double rateGlideMs = 50;
    static constexpr double volumeGlideMs = 30;

    // Not while render() may run.
    void start(const Source& source, int framesPerSecond, double volume, double rate,
               double fadeInMs);
    void set(double volume, double rate) {
        targetVolume_.store(static_cast<float>(volume), std::memory_order_relaxed);
        targetRate_.store(static_cast<float>(rate), std::memory_order_relaxed);
    }
    // Overwrites `frames` frames; silence for a source without a loop.
    void render(std::int16_t* out, std::size_t frames);

    int channels() const { return source_.channels > 0 ? source_.channels : 1; }
    double position() const { return position_; }
    double volume() const { return volume_; }
    double rate() const { return rate_; }

  private:
    Source source_;
    double position_ = 0;
    double volume_ = 0;
    double rate_ = 1;
    double volumeStep_ = 0;
    double fadeStep_ = 0;
    double rateStep_ = 0;
    std::atomic<float> targetVolume_{0};
    std::atomic<float> targetRate_{1};
};

} // namespace kv
