// Short sounds on the desktop, played with SDL_mixer on numbered channels.
// Without an audio device every sound is silent and nothing else changes.
#pragma once

#include "engine/audio/audio.hpp"

#include <string>
#include <vector>

struct Mix_Chunk;

namespace kv::sdl {

class SdlAudio final : public Audio {
  public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    Sound load(const std::string& path, const Log& log) override;
    void play(Sound sound, int channel) override;
    bool hasDevice() const { return open_; }
    // False for a sound that plays as silence: its file could not be read.
    bool decoded(Sound sound) const {
        return sound && static_cast<std::size_t>(sound.index) < chunks_.size() &&
               chunks_[sound.index];
    }

    // Channels there are from the start; higher numbers are added on use.
    static constexpr int startChannels = 32;

  private:
    bool open_ = false;
    int channels_ = 0;
    // Null for a sound that plays as silence.
    std::vector<Mix_Chunk*> chunks_;
};

} // namespace kv::sdl
