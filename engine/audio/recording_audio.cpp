#include "engine/audio/audio.hpp"

#include <cstdio>
#include <fstream>

namespace kv {

Sound RecordingAudio::load(const std::string& path) {
    if (!std::ifstream(path))
        std::fprintf(stderr, "cannot load sound \"%s\"; it will be silent\n", path.c_str());
    loaded.push_back(path);
    return Sound{static_cast<int>(loaded.size()) - 1};
}

void RecordingAudio::play(Sound sound, int channel) {
    if (!sound || sound.index >= static_cast<int>(loaded.size())) return;
    played.push_back({loaded[static_cast<std::size_t>(sound.index)], channel});
}

} // namespace kv
