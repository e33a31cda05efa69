// The desktop's accelerometer: the left and right arrow keys tilt it, and a
// real sensor is read where SDL reports one.
#pragma once

#include "engine/input/accelerometer.hpp"

#include <SDL.h>

namespace kv::sdl {

class SdlAccelerometer final : public Accelerometer {
  public:
    // Needs SDL's sensor subsystem (it may have found no sensor).
    SdlAccelerometer();
    ~SdlAccelerometer() override;
    SdlAccelerometer(const SdlAccelerometer&) = delete;
    SdlAccelerometer& operator=(const SdlAccelerometer&) = delete;

    double gravityX() const override { return value_; }

    // Units of g per second with which a held arrow key tilts the device.
    static constexpr double keyRate = 4;

    // Once a frame: `seconds` since the last, and which arrow keys are held.
    void update(double seconds, bool leftHeld, bool rightHeld);

  private:
    SDL_Sensor* sensor_ = nullptr;
    double keyTilt_ = 0;
    double value_ = 0;
};

} // namespace kv::sdl
