// The whole game on a manual clock, for tests of the bottle screens: go to a
// scene, touch it in canvas coordinates, run frames, read its objects.
#pragma once

#include "tests/support/game_rig.hpp"

#include <cstdint>

namespace bottle_test {

struct Rig : korvella::test::GameRig {
    explicit Rig(std::uint32_t seed = 1) : GameRig(kv::LayoutSpace::Canvas, seed) {}

    // The bottle's timings are read at exact moments, without the frames before.
    void frameAt(double ms) { loneFrameAt(ms); }
    // A spin is a touch held for a while, with frames running meanwhile.
    void tap(double x, double y, double heldMs = 0) { tapHeld(x, y, heldMs); }
};

} // namespace bottle_test
