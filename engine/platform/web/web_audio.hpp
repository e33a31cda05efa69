// Short sounds in the browser: each file is read from the packed assets and
// handed to Web Audio to decode; a numbered channel plays one at a time.
#pragma once

#include "engine/audio/audio.hpp"

#include <string>
#include <unordered_map>

namespace kv::web {

class WebAudio final : public Audio {
  public:
    using Audio::load;
    Sound load(const std::string& path, std::optional<Bytes> bytes, const Log& log) override;
    void play(Sound sound, int channel) override;

  private:
    // The themes share sound files; each is decoded once.
    std::unordered_map<std::string, Sound> loaded_;
    int count_ = 0;
};

} // namespace kv::web
