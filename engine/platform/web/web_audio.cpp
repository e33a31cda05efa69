#include "engine/platform/web/web_audio.hpp"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" {
void kv_web_audio_decode(int index, const unsigned char* data, int size, const char* path);
void kv_web_audio_play(int index, int channel);
}

namespace kv::web {

Sound WebAudio::load(const std::string& path, const Log& log) {
    if (const auto found = loaded_.find(path); found != loaded_.end()) return found->second;
    const Sound sound{count_++};
    loaded_.emplace(path, sound);
    std::ifstream file(path, std::ios::binary);
    std::vector<unsigned char> bytes;
    if (file) bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (bytes.empty()) {
        log.warn("cannot load sound \"%s\"; it will be silent", path.c_str());
        return sound;
    }
    kv_web_audio_decode(sound.index, bytes.data(), static_cast<int>(bytes.size()), path.c_str());
    return sound;
}

void WebAudio::play(Sound sound, int channel) {
    if (!sound) return;
    kv_web_audio_play(sound.index, channel);
}

} // namespace kv::web
