// The tilt face g4: a face whose eyes and nose slide sideways with the tilt of
// the device, once a frame, each seen through a mask that stays over its
// place on the face.
#pragma once

#include "game/app.hpp"

#include <memory>

namespace korvella::bottle {

// How a feature of a face moves: its home x, its speed per unit of g and the
// range of x (both bounds included) within which the tilt moves it.
struct FeatureMotion {
    double home;
    double speed;
    double lo;
    double hi;
};

struct FeatureStep {
    double x;
    double maskX;
};

// The mask's offset from its feature for a feature at x: -1.3 times the
// displacement from home.
double featureMaskX(const FeatureMotion& motion, double x);

// One frame of a moving feature at x under the gravity reading g: the tilt
// moves it only when the frame begins with it inside its range, and a
// feature outside comes back one unit a frame.
FeatureStep tiltStep(const FeatureMotion& motion, double x, double g);

class TiltFace final : public kv::Scene {
  public:
    explicit TiltFace(App& app);
    ~TiltFace() override;
    kv::LayoutSpace space() const override { return kv::LayoutSpace::Canvas; }
    void created(kv::Group& view) override;
    void entered() override;
    void destroyed() override;

    bool touch2(const kv::TouchEvent& event);
    // The per-frame step: reads the tilt once and moves features 1 to 3.
    void onAccelerate();

  private:
    // What created builds, dropped in one step by destroyed.
    struct View;

    kv::Engine& engine_;
    // The number of the face shown; face 1 is the only one.
    const int fnow = 1;
    // Started by the first entry and never removed, so later entries find it
    // running and do not add a second one.
    bool stepping_ = false;

    std::unique_ptr<View> view_;
};

} // namespace korvella::bottle
