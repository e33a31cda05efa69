/*
 * Numbers each sound path at its first load and gives the page the file's bytes under that number,
 * so that playing needs only the number and a channel.
 */
#include "engine/platform/web/web_audio.hpp"

#include <vector>

extern "C" {
void kv_web_audio_decode(int index, const unsigned char* data, int size, const char* path);
void kv_web_audio_play(int index, int channel);
}

namespace kv::web {

Sound WebAudio::load(const std::string& path, std::optional<Bytes> bytes, const Log& log) {
    if (const auto found = loaded_.find(path); found != loaded_.end()) return found->second;
    const Sound sound{count_++};
    // Stored before the bytes are looked at, so a missing or empty file also keeps its number, and
    // later loads neither try nor warn again.
    loaded_.emplace(path, sound);
    // A refused file was named where it was read.
    if (!bytes) return sound;
    if (bytes->empty()) {
        log.warn("cannot decode sound \"%s\"; it will be silent", path.c_str());
        return sound;
    }
    kv_web_audio_decode(sound.index, bytes->data(), static_cast<int>(bytes->size()), path.c_str());
    return sound;
}

void WebAudio::play(Sound sound, int channel) {
    if (!sound) return;
    kv_web_audio_play(sound.index, channel);
}

} // namespace kv::web
