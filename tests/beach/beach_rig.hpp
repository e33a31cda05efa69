// The whole game on a manual clock for tests of the beach screens: reach the
// controller and the views, touch in landscape coordinates, run frames.
#pragma once

#include "beach/beach_view.hpp"
#include "beach/swipe_dig.hpp"
#include "tests/support/game_rig.hpp"

#include <string>

namespace beach_test {

struct Rig : korvella::test::GameRig {
    Rig() : GameRig(kv::LayoutSpace::Landscape) {}

    korvella::beach::SwipeDig& sd() {
        return *host.scenes().moduleAs<korvella::beach::SwipeDig>("sd");
    }
    using GameRig::module;
    const kv::Scene* module(const std::string& name) { return host.scenes().module(name); }

    // A touch handed to the controller as a view does: begun by `view` at
    // (x0, y0), ended `heldMs` later at (x1, y1).
    void stroke(const std::string& view, double x0, double y0, double x1, double y1,
                double heldMs = 0) {
        sd().tbegin(module(view), x0, y0, clock.nowMs());
        clock.advance(heldMs);
        sd().tend(x1, y1);
        host.scenes().settle(clock.nowMs());
    }
    void tap(const std::string& view, double x, double y) { stroke(view, x, y, x, y); }
    // The picture of the topmost image on the landscape top level.
    std::string topImage() {
        const auto& children = engine.topLevel(kv::LayoutSpace::Landscape).children();
        if (children.empty()) return "";
        const auto* image = dynamic_cast<const kv::Image*>(children.back().get());
        return image ? image->source->file : "";
    }
};

} // namespace beach_test
