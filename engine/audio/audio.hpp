// Short sounds played once on numbered channels. The desktop plays them with
// SDL_mixer, the browser with Web Audio; the simulator records what it was
// asked to play.
#pragma once

#include "engine/assets/asset_files.hpp"
#include "engine/core/log.hpp"

#include <optional>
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
    // The file's bytes as read from `path`, or nothing for a file that was
    // refused (and named by the reader): that sound plays as silence, as does
    // one that cannot be decoded, which is named on the log.
    virtual Sound load(const std::string& path, std::optional<Bytes> bytes, const Log& log) = 0;
    // A file read as it is, outside any asset folder.
    Sound load(const std::string& path, const Log& log) {
        const AssetFiles unchecked("", log);
        return load(path, unchecked.read(path), log);
    }
    // Plays once on the channel, stopping what that channel played before.
    virtual void play(Sound sound, int channel) = 0;
};

class RecordingAudio final : public Audio {
  public:
    using Audio::load;
    Sound load(const std::string& path, std::optional<Bytes> bytes, const Log& log) override;
    void play(Sound sound, int channel) override;

    struct Played {
        std::string path;
        int channel;
    };
    std::vector<std::string> loaded;
    std::vector<Played> played;
};

} // namespace kv
