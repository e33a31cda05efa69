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
    // Opening the device takes a tenth of a second where there is no sound
    // card (SDL tries each of its drivers in turn), so the window opens the
    // device only once its first frame is on screen: Later waits for open().
    enum class Opening { Now, Later };

    explicit SdlAudio(Opening opening = Opening::Now);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the device, once, and decodes the sounds loaded before it;
    // until then they play as silence.
    void open();

    using Audio::load;
    Sound load(const std::string& path, std::optional<Bytes> bytes, const Log& log) override;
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
    Mix_Chunk* decode(const std::string& path, const Bytes& bytes, const Log& log) const;

    bool opened_ = false;
    bool open_ = false;
    int channels_ = 0;
    // Null for a sound that plays as silence.
    std::vector<Mix_Chunk*> chunks_;
    // Sounds loaded before the device was opened, decoded when it opens.
    struct Waiting {
        Sound sound;
        std::string path;
        Bytes bytes;
        Log log;
    };
    std::vector<Waiting> waiting_;
};

} // namespace kv::sdl
