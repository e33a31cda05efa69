// Uniform whole numbers in a closed range. Our own draw on top of the
// standard's fixed mt19937 sequence, so a seed gives the same game on the
// desktop, in the browser and under the simulator.
#pragma once

#include <cstdint>
#include <random>

namespace kv {

class Random {
  public:
    explicit Random(std::uint32_t seed = 5489u) : engine_(seed) {}

    void seed(std::uint32_t value) { engine_.seed(value); }
    // The game seeds from the wall clock in whole seconds; a generator whose
    // seed was fixed (tests, the simulator's --seed) keeps its sequence.
    void seedFromWallClock();
    void fixSeed(std::uint32_t value) {
        seed(value);
        fixed_ = true;
    }

    // A whole number from lo to hi, both included (lo <= hi).
    int range(int lo, int hi);

  private:
    std::mt19937 engine_;
    bool fixed_ = false;
};

} // namespace kv
