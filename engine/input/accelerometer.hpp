// The accelerometer's gravity along the device's x axis, in units of g: the
// tilt the face screen follows. Platforms read their sensor (or keys); the
// simulator and tests set a fixed reading.
#pragma once

namespace kv {

class Accelerometer {
  public:
    virtual ~Accelerometer() = default;
    virtual double gravityX() const = 0;
};

class FixedAccelerometer final : public Accelerometer {
  public:
    double gravityX() const override { return value; }
    double value = 0;
};

} // namespace kv
