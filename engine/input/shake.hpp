// A shake of the device, read from the accelerometer's reading along x: the
// reading swinging by `swingG` or more within `windowMs` is a shake (a quick
// tilt and back, as a hand shaking dice gives). After a shake no other
// counts for `quietMs`, so that one burst of shaking is one shake. The arrow
// keys of the desktop tilt at 4 g a second, too slowly to shake.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kv {

class ShakeDetector {
  public:
    static constexpr double swingG = 1.5;
    static constexpr double windowMs = 300;
    static constexpr double quietMs = 600;

    // One reading, in units of g, at a time no earlier than the last one's;
    // true for the reading that makes a shake.
    bool feed(double nowMs, double gravityX);

  private:
    struct Reading {
        double ms = 0;
        double g = 0;
    };
    // A frame's reading each 1000/30 ms: a window holds ten at most.
    std::array<Reading, 16> readings_{};
    std::size_t first_ = 0;
    std::size_t count_ = 0;
    double quietUntilMs_ = 0;
    bool shaken_ = false;
};

struct ShakeHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

} // namespace kv
