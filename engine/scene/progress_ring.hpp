// The ring shown over the screen while a scene change waits for files still
// arriving: a dark disc in the middle of the content area, over a light veil,
// with a ring of bars lit clockwise from the top as the files arrive and the
// next bar breathing, so that a stalled download still reads as alive.
#pragma once

#include "engine/display/display_object.hpp"

#include <memory>
#include <vector>

namespace kv {

class ProgressRing {
  public:
    static constexpr int bars = 24;
    // Content units.
    static constexpr double radius = 22;
    static constexpr double discSize = 76;
    static constexpr Colour lit{255, 213, 79};
    static constexpr Colour unlit{255, 255, 255};
    static constexpr double unlitAlpha = 0.22;

    ProgressRing();

    // What the platform draws above everything: hidden until shown.
    const GroupRef& group() const { return group_; }
    // The share arrived, 0 to 1, at the game's time in ms.
    void show(double fraction, double nowMs);
    void hide();
    bool shown() const { return group_->visible; }
    // How many bars are lit.
    int litBars() const { return litBars_; }

  private:
    GroupRef group_;
    std::vector<std::shared_ptr<RoundedRect>> bars_;
    int litBars_ = 0;
};

} // namespace kv
