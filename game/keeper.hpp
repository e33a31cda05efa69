// What the game keeps on this device, and only when the player has turned
// "Keep on this device" on: the settings, the seats' names, the group's own
// prompts, the treasures found and the round in progress with its decks.
// The run state is the one source; once a frame the keeper sees whether any
// of it changed and, if so, hands the saver a new document.
#pragma once

#include "engine/engine.hpp"
#include "game/run_state.hpp"

#include <cstdint>
#include <nlohmann/json.hpp>

namespace kv {
class SaveReader;
}

namespace korvella {

inline constexpr int saveVersion = 1;

// The document kept for the run state, and the run state read back from one,
// field by field: what cannot be read keeps the value the run has.
nlohmann::json keptDocument(const RunState& run);
void readKept(const kv::SaveReader& in, RunState& run);
// Changes whenever anything kept changes; allocates nothing.
std::uint64_t keptFingerprint(const RunState& run);

class Keeper {
  public:
    Keeper(kv::Engine& engine, RunState& run) : engine_(engine), run_(run) {}

    // At start: asks for what an earlier run kept and, once a frame after,
    // saves what changed while keeping is on.
    void start();
    // Whether this device can keep anything (the simulator without a folder
    // cannot).
    bool available() const;
    // Turned on, the run is saved at once; turned off, every saved byte goes.
    void setKeeping(bool on);
    // Every saved byte removed; keeping is off from then on.
    void forget();
    // The settings as the engine applies them (vibration; sound and music).
    void applySettings();

  private:
    void step();

    kv::Engine& engine_;
    RunState& run_;
    std::uint64_t saved_ = 0;
    bool started_ = false;
};

} // namespace korvella
