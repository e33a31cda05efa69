// The simulator's sound: nothing is heard, and every sound started is a line
// on standard output, `@ sound NAME`; the music's are `@ music NAME` and
// `@ music off`. NAME is the file as the game names it, within the asset
// folder.
#pragma once

#include "engine/audio/audio.hpp"

#include <string>
#include <vector>

namespace kv::sim {

class SimAudio final : public Audio {
  public:
    explicit SimAudio(std::string assetDir) : folder_(std::move(assetDir)) {}

    using Audio::load;
    Sound load(const std::string& path, std::optional<Bytes> bytes, const Log& log) override;

  protected:
    void start(int channel, const Voice& voice) override;
    void change(int, double, double) override {}
    void fadeOut(int channel, double fadeMs) override;

  private:
    std::string folder_;
    std::vector<std::string> names_;
    // The music channel whose track was written last, while it plays.
    int music_ = -1;
};

} // namespace kv::sim
