/*
 * Notes audio calls in plain containers. load() hands out the new path's position as the sound's
 * index, start() turns that index back into the path to log it and to fill the channel's entry,
 * and change() and fadeOut() then work on that entry.
 */
#include "engine/audio/audio.hpp"

namespace kv {

Sound RecordingAudio::load(const std::string& path, std::optional<Bytes>, const Log&) {
    loaded.push_back(path);
    return Sound{static_cast<int>(loaded.size()) - 1};
}

void RecordingAudio::start(int channel, const Voice& voice) {
    if (voice.sound.index >= static_cast<int>(loaded.size())) return;
    const std::string& path = loaded[static_cast<std::size_t>(voice.sound.index)];
    if (channel >= musicChannel)
        music.push_back(path);
    else
        played.push_back({path, channel, voice.loop});
    playing[channel] = {path, voice.loop, voice.volume, voice.rate, voice.fadeInMs};
}

void RecordingAudio::change(int channel, double volume, double rate) {
    const auto found = playing.find(channel);
    // A channel without an entry is left alone; indexing the map here would create one.
    if (found == playing.end()) return;
    found->second.volume = volume;
    found->second.rate = rate;
}

void RecordingAudio::fadeOut(int channel, double fadeMs) {
    stopped.push_back({channel, fadeMs});
    playing.erase(channel);
}

} // namespace kv
