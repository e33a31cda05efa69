// Sounds in the browser: each file is read from the packed assets and handed
// to Web Audio to decode (of a WAV holding an MP3 stream, the stream); a
// numbered channel plays one source at a time through its own gain, so that a
// loop's volume and rate follow the game and a stop fades. A loop asked for
// before its sound is decoded starts once it is.
#pragma once

#include "engine/audio/audio.hpp"
#include "engine/audio/compressed_wav.hpp"
#include "engine/audio/wav_loop.hpp"

#include <string>
#include <unordered_map>
#include <vector>

namespace kv::web {

class WebAudio final : public Audio {
  public:
    using Audio::load;
    Sound load(const std::string& path, std::optional<Bytes> bytes, const Log& log) override;

  protected:
    void start(int channel, const Voice& voice) override;
    void change(int channel, double volume, double rate) override;
    void fadeOut(int channel, double fadeMs) override;

  private:
    // The themes share sound files; each is decoded once.
    std::unordered_map<std::string, Sound> loaded_;
    // By sound: where its loop goes round, if its file says.
    std::vector<std::optional<LoopPoints>> loops_;
};

} // namespace kv::web
