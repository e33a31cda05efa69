/*
 * Records loads and plays in lists; a Sound's index is its path's place in load order, which play
 * uses to look it up.
 */
#include "engine/audio/audio.hpp"

namespace kv {

Sound RecordingAudio::load(const std::string& path, std::optional<Bytes>, const Log&) {
    loaded.push_back(path);
    return Sound{static_cast<int>(loaded.size()) - 1};
}

void RecordingAudio::play(Sound sound, int channel) {
    if (!sound || sound.index >= static_cast<int>(loaded.size())) return;
    played.push_back({loaded[static_cast<std::size_t>(sound.index)], channel});
}

} // namespace kv
