// The whole game on a manual clock, for tests of the party box's games: go to
// a game, touch it in its layout units, run frames, read its objects and
// the sounds it played.
#pragma once

#include "tests/support/game_rig.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

namespace partybox_test {

struct Rig : korvella::test::GameRig {
    explicit Rig(std::uint32_t seed = 1, kv::LayoutSpace space = kv::LayoutSpace::Canvas)
        : GameRig(space, seed) {}

    kv::Text& text(const std::string& name) {
        auto* found = dynamic_cast<kv::Text*>(&object(name));
        if (!found) throw std::runtime_error("object " + name + " is not a text");
        return *found;
    }
    // How often a sound file has been started since the last call.
    int played(const std::string& file) {
        const auto n = std::count_if(
            audio.played.begin() + static_cast<std::ptrdiff_t>(seen_), audio.played.end(),
            [&](const kv::RecordingAudio::Played& p) { return p.path.ends_with(file); });
        return static_cast<int>(n);
    }
    void forgetSounds() { seen_ = audio.played.size(); }
    bool wrote(const std::string& line) const {
        return std::find(console.lines.begin(), console.lines.end(), line) != console.lines.end();
    }

  private:
    std::size_t seen_ = 0;
};

} // namespace partybox_test
