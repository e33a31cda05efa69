// The whole game on a manual clock for tests of the level grid and the
// memory match: touches in landscape coordinates, frames run as the
// simulator runs them, and g2 replaced by a stand-in that records what it saw.
#pragma once

#include "tests/support/game_rig.hpp"

#include <cstdint>
#include <functional>
#include <memory>

namespace minigame_test {

// Records its entries; `onCreated` looks at the game when it is made.
struct StandIn final : kv::Scene {
    kv::LayoutSpace space() const override { return kv::LayoutSpace::Landscape; }
    void created(kv::Group&) override {
        if (onCreated) onCreated();
    }
    void entered() override { ++entries; }
    std::function<void()> onCreated;
    int entries = 0;
};

struct Rig : korvella::test::GameRig {
    explicit Rig(std::uint32_t seed = 1) : GameRig(kv::LayoutSpace::Landscape, seed) {
        host.scenes().define("g2", [this] {
            auto scene = std::make_unique<StandIn>();
            g2 = scene.get();
            return scene;
        });
    }

    // The card timers fall due between regular frames: catch up, then one more.
    void frameAt(double ms) { extraFrameAt(ms); }

    StandIn* g2 = nullptr;
};

} // namespace minigame_test
