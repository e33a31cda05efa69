// Short sounds played once on numbered channels. The desktop plays them with
// SDL_mixer, the browser with Web Audio; the simulator records what it was
// asked to play.
#pragma once

#include "engine/core/log.hpp"

#include <string>
#include <vector>

namespace kv {

struct Sound {
    int index = -1;
    explicit operator bool() const { return index >= 0; }
};

class Audio {
  public:
    virtual ~Audio() = default;
    // A path to the file; a file that cannot be loaded is named on the log
    // and gives a sound that plays as silence.
    virtual Sound load(const std::string& path, const Log& log) = 0;
    // Plays once on the channel, stopping what that channel played before.
    virtual void play(Sound sound, int channel) = 0;
};

class RecordingAudio final : public Audio {
  public:
    Sound load(const std::string& path, const Log& log) override;
    void play(Sound sound, int channel) override;

    struct Played {
        std::string path;
        int channel;
    };
    std::vector<std::string> loaded;
    std::vector<Played> played;
};

} // namespace kv
