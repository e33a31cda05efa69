// The whole game on a manual clock, for tests of the keypad and the toy box:
// go to a scene, touch it in landscape coordinates, read its objects.
#pragma once

#include "tests/support/game_rig.hpp"

#include <cstdint>
#include <string>

namespace keypad_box_test {

struct Rig : korvella::test::GameRig {
    explicit Rig(std::uint32_t seed = 1) : GameRig(kv::LayoutSpace::Landscape, seed) {}

    std::string layerOf(const std::string& name) {
        const kv::Group* parent = object(name).parent();
        return parent ? parent->name : "";
    }
    std::string text(const std::string& name) {
        return dynamic_cast<kv::Text&>(object(name)).text();
    }
};

} // namespace keypad_box_test
