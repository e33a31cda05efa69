// The whole game for tests of the party box's games for every finger:
// numbered fingers on the portrait frame, and the console read line by line.
#pragma once

#include "tests/support/game_rig.hpp"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace partybox_test {

struct Rig : korvella::test::GameRig {
    explicit Rig(std::uint32_t seed = 1) : GameRig(kv::LayoutSpace::Portrait, seed) {}

    void down(std::int64_t finger, double x, double y) {
        host.touch(finger, kv::TouchPhase::Began, {x, y});
    }
    void move(std::int64_t finger, double x, double y) {
        host.touch(finger, kv::TouchPhase::Moved, {x, y});
    }
    void up(std::int64_t finger, double x, double y) {
        host.touch(finger, kv::TouchPhase::Ended, {x, y});
    }
    void tap(std::int64_t finger, double x, double y) {
        down(finger, x, y);
        up(finger, x, y);
    }
    // The lines written since the last call.
    std::vector<std::string> lines() {
        std::vector<std::string> out(console.lines.begin() + static_cast<long>(read_),
                                     console.lines.end());
        read_ = console.lines.size();
        return out;
    }
    bool wrote(const std::string& line) const {
        return std::find(console.lines.begin(), console.lines.end(), line) != console.lines.end();
    }

  private:
    std::size_t read_ = 0;
};

} // namespace partybox_test
