#include "engine/platform/web/web_audio.hpp"

extern "C" {
void kv_web_audio_decode(int index, const unsigned char* data, int size, const char* path);
void kv_web_audio_start(int index, int channel, int loop, double volume, double rate,
                        double fadeInMs, double loopStart, double loopEnd);
void kv_web_audio_change(int channel, double volume, double rate);
void kv_web_audio_stop(int channel, double fadeMs);
}

namespace kv::web {

Sound WebAudio::load(const std::string& path, std::optional<Bytes> bytes, const Log& log) {
    if (const auto found = loaded_.find(path); found != loaded_.end()) return found->second;
    const Sound sound{static_cast<int>(loops_.size())};
    loaded_.emplace(path, sound);
    loops_.emplace_back();
    // A refused file was named where it was read.
    if (!bytes) return sound;
    if (bytes->empty()) {
        log.warn("cannot decode sound \"%s\"; it will be silent", path.c_str());
        return sound;
    }
    // The download's sounds are MP3 streams in a WAV: the browser decodes the
    // stream, and the loop comes from the container around it.
    if (isCompressedWav(*bytes)) {
        const auto wav = readCompressedWav(path, *bytes, log);
        if (!wav) return sound;
        loops_.back() = wav->loop;
        kv_web_audio_decode(sound.index, bytes->data() + wav->streamAt,
                            static_cast<int>(wav->streamSize), path.c_str());
        return sound;
    }
    loops_.back() = wavLoop(*bytes);
    kv_web_audio_decode(sound.index, bytes->data(), static_cast<int>(bytes->size()), path.c_str());
    return sound;
}

void WebAudio::start(int channel, const Voice& voice) {
    if (!voice.sound || voice.sound.index >= static_cast<int>(loops_.size())) return;
    const auto& loop = loops_[static_cast<std::size_t>(voice.sound.index)];
    // Without loop points the whole sound goes round.
    kv_web_audio_start(voice.sound.index, channel, voice.loop ? 1 : 0, voice.volume, voice.rate,
                       voice.fadeInMs, loop ? loop->start : -1, loop ? loop->end : -1);
}

void WebAudio::change(int channel, double volume, double rate) {
    kv_web_audio_change(channel, volume, rate);
}

void WebAudio::fadeOut(int channel, double fadeMs) {
    kv_web_audio_stop(channel, fadeMs);
}

} // namespace kv::web
