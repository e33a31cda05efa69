#include "engine/platform/sdl/sdl_accelerometer.hpp"

#include <algorithm>

namespace kv::sdl {

SdlAccelerometer::SdlAccelerometer() {
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        sensor_ = SDL_SensorOpen(i);
        if (sensor_) break;
    }
}

SdlAccelerometer::~SdlAccelerometer() {
    if (sensor_) SDL_SensorClose(sensor_);
}

void SdlAccelerometer::update(double seconds, bool leftHeld, bool rightHeld) {
    // Left arrow: the device tilted to the left, its left edge down, so
    // gravity pulls along negative x; right arrow the other way.
    const double target = leftHeld == rightHeld ? 0 : (leftHeld ? -1 : 1);
    const double step = keyRate * std::max(0.0, seconds);
    if (keyTilt_ < target)
        keyTilt_ = std::min(target, keyTilt_ + step);
    else
        keyTilt_ = std::max(target, keyTilt_ - step);

    // The keys win while they tilt; otherwise the sensor, if any.
    if (keyTilt_ != 0 || leftHeld || rightHeld || !sensor_) {
        value_ = keyTilt_;
        return;
    }
    float data[3] = {0, 0, 0};
    if (SDL_SensorGetData(sensor_, data, 3) == 0) {
        // SDL reports what the sensor feels, the reaction to gravity, in
        // m/s^2: lying on its left edge it reads +9.8 along x. Gravity
        // itself points the other way, as the keys have it.
        value_ = -static_cast<double>(data[0]) / SDL_STANDARD_GRAVITY;
    }
}

} // namespace kv::sdl
