// The spin screens g5 and g8: the bottle at the centre of the canvas, a tap on
// the background spinning it at random and a press held a second or more
// spinning it to rest pointing at where the press began.
#pragma once

#include "game/app.hpp"

#include <memory>
#include <optional>

namespace korvella::bottle {

class SpinScreen final : public kv::Scene {
  public:
    // g8 differs from g5 only in its button 4, which lies below the canvas
    // there, leaving the bottom-left corner to the background.
    enum class Variant { G5, G8 };

    SpinScreen(App& app, Variant variant);
    ~SpinScreen() override;
    kv::LayoutSpace space() const override { return kv::LayoutSpace::Canvas; }
    void created(kv::Group& view) override;
    void entered() override;
    void exited() override;
    void destroyed() override;

    // The one touch handler of the screen, on the background and the bar.
    bool touch2(const kv::TouchEvent& event);

  private:
    void spin();
    // Once a frame, after the tweens: the shadow turns with the bottle, and
    // the trail fills the angle it turned since the frame before.
    void followBottle();

    // What created builds, dropped in one step by destroyed.
    struct View;

    kv::Engine& engine_;
    const Variant variant_;

    // The press record: when and where the latest press on the background
    // began; empty until the first one. Kept for the run.
    std::optional<double> startt;
    double ex = 0;
    double ey = 0;
    // Whether the touch under way began on this screen (on the background or
    // a bar button); its release may use the press record only then.
    bool touchBegunHere_ = false;

    std::unique_ptr<View> view_;
};

} // namespace korvella::bottle
