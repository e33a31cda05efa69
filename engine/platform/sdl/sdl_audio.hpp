// Sounds on the desktop, played with SDL_mixer on numbered channels. A loop
// is drawn by our own voice on its channel (an effect of the mixer's), which
// lets its rate change while it plays; the mixer fades and stops it.
// Without an audio device every sound is silent and nothing else changes.
#pragma once

#include "engine/audio/audio.hpp"
#include "engine/audio/loop_voice.hpp"
#include "engine/audio/wav_loop.hpp"

#include <memory>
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

    // Opens the device, once, decodes the sounds loaded before it and starts
    // the loops asked for meanwhile; sounds played once before are not heard.
    void open();

    using Audio::load;
    Sound load(const std::string& path, std::optional<Bytes> bytes, const Log& log) override;
    bool hasDevice() const { return open_; }
    // False for a sound that plays as silence: its file could not be read.
    bool decoded(Sound sound) const {
        return sound && static_cast<std::size_t>(sound.index) < sounds_.size() &&
               sounds_[static_cast<std::size_t>(sound.index)].chunk;
    }
    // The voice that draws the loop on a channel, once one has played there.
    const LoopVoice* voice(int channel) const {
        return channel >= 0 && static_cast<std::size_t>(channel) < voices_.size()
                   ? voices_[static_cast<std::size_t>(channel)].get()
                   : nullptr;
    }

    // Channels there are from the start; higher numbers are added on use.
    static constexpr int startChannels = 32;

  protected:
    void start(int channel, const Voice& voice) override;
    void change(int channel, double volume, double rate) override;
    void fadeOut(int channel, double fadeMs) override;

  private:
    struct Decoded {
        // Null for a sound that plays as silence.
        Mix_Chunk* chunk = nullptr;
        std::optional<LoopPoints> loop;
    };
    Mix_Chunk* decode(const std::string& path, const Bytes& bytes, const Log& log) const;
    LoopVoice::Source sourceOf(const Decoded& sound) const;

    bool opened_ = false;
    bool open_ = false;
    int channels_ = 0;
    // The device's frames: 16-bit samples (or no voices), its rate and channels.
    bool voicesFit_ = false;
    int frequency_ = 0;
    int deviceChannels_ = 0;
    std::vector<Decoded> sounds_;
    // By channel, made on a channel's first loop and kept: the mixer's thread
    // reads them while their effect is on.
    std::vector<std::unique_ptr<LoopVoice>> voices_;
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
