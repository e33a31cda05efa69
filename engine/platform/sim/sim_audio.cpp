/*
 * Prints a line for each known sound or track started and for the music's end, instead of playing
 * anything. Loading only records a name, whose position in the list becomes the sound's index.
 */
#include "engine/platform/sim/sim_audio.hpp"

#include <cstdio>

namespace kv::sim {

Sound SimAudio::load(const std::string& path, std::optional<Bytes>, const Log&) {
    const std::string prefix = folder_.empty() ? "" : folder_ + "/";
    // With the folder "assets", "assets/a.wav" is kept as "a.wav"; a path outside the folder stays
    // whole.
    names_.push_back(!prefix.empty() && path.starts_with(prefix) ? path.substr(prefix.size())
                                                                 : path);
    return Sound{static_cast<int>(names_.size()) - 1};
}

void SimAudio::start(int channel, const Voice& voice) {
    if (voice.sound.index >= static_cast<int>(names_.size())) return;
    const std::string& name = names_[static_cast<std::size_t>(voice.sound.index)];
    if (channel >= musicChannel) {
        music_ = channel;
        std::printf("@ music %s\n", name.c_str());
    } else {
        std::printf("@ sound %s\n", name.c_str());
    }
    // Flushed at once, so that a reader on a pipe sees the line as the sound starts.
    std::fflush(stdout);
}

void SimAudio::fadeOut(int channel, double) {
    // A crossfade starts the new track first: only the last one's end is off.
    if (channel != music_) return;
    music_ = -1;
    std::printf("@ music off\n");
    std::fflush(stdout);
}

} // namespace kv::sim
