#include "engine/platform/sdl/sdl_audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <cmath>
#include <cstdio>

namespace kv::sdl {

namespace {

// The channel's own samples are replaced by the loop as its voice draws it.
void drawLoop(int, void* stream, int length, void* drawn) {
    auto* voice = static_cast<LoopVoice*>(drawn);
    const std::size_t frameBytes =
        sizeof(std::int16_t) * static_cast<std::size_t>(voice->channels());
    voice->render(static_cast<std::int16_t*>(stream),
                  static_cast<std::size_t>(length) / frameBytes);
}

} // namespace

SdlAudio::SdlAudio(Opening opening) {
    if (opening == Opening::Now) open();
}

void SdlAudio::open() {
    if (opened_) return;
    opened_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "no audio (%s); the game plays silent\n", SDL_GetError());
        waiting_.clear();
        return;
    }
    // MP3 is decoded by SDL_mixer itself in Debian's build; Mix_Init only
    // matters where it comes from a plug-in library.
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::fprintf(stderr, "no audio device (%s); the game plays silent\n", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        waiting_.clear();
        return;
    }
    open_ = true;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency_, &format, &deviceChannels_) != 0)
        voicesFit_ = format == AUDIO_S16SYS && frequency_ > 0 && deviceChannels_ > 0;
    channels_ = Mix_AllocateChannels(startChannels);
    for (const Waiting& waiting : waiting_)
        sounds_[static_cast<std::size_t>(waiting.sound.index)].chunk =
            decode(waiting.path, waiting.bytes, waiting.log);
    waiting_.clear();
    for (const auto& [channel, voice] : loops())
        start(channel, voice);
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    // Halting takes every voice's effect off before the voices go.
    Mix_HaltChannel(-1);
    for (const Decoded& sound : sounds_)
        if (sound.chunk) Mix_FreeChunk(sound.chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::decode(const std::string& path, const Bytes& bytes, const Log& log) const {
    // Mix_LoadWAV_RW reads every format the mixer decodes (WAV, MP3, OGG),
    // here from the checked bytes.
    SDL_RWops* file = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!file) {
        log.warn("cannot decode sound \"%s\" (%s); it will be silent", path.c_str(),
                 SDL_GetError());
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV_RW(file, 1);
    if (!chunk)
        log.warn("cannot decode sound \"%s\" (%s); it will be silent", path.c_str(),
                 Mix_GetError());
    return chunk;
}

Sound SdlAudio::load(const std::string& path, std::optional<Bytes> bytes, const Log& log) {
    const Sound sound{static_cast<int>(sounds_.size())};
    Decoded decoded;
    if (bytes) decoded.loop = wavLoop(*bytes);
    // A refused file was named where it was read, before the device opened
    // or not.
    if (bytes && open_) {
        decoded.chunk = decode(path, *bytes, log);
    } else if (bytes && !opened_) {
        // Decoded into the device's format, so not before it is open.
        waiting_.push_back({sound, path, std::move(*bytes), log});
    }
    sounds_.push_back(decoded);
    return sound;
}

LoopVoice::Source SdlAudio::sourceOf(const Decoded& sound) const {
    LoopVoice::Source source;
    source.samples = reinterpret_cast<const std::int16_t*>(sound.chunk->abuf);
    source.channels = deviceChannels_;
    source.frames = sound.chunk->alen / (sizeof(std::int16_t) * deviceChannels_);
    const auto frames = static_cast<double>(source.frames);
    source.loopEnd = frames;
    // The chunk is at the device's rate; the loop's points are in seconds.
    if (sound.loop) {
        const double start = sound.loop->start * frequency_, end = sound.loop->end * frequency_;
        if (start >= 0 && end > start && end <= frames) {
            source.loopStart = start;
            source.loopEnd = end;
        }
    }
    return source;
}

void SdlAudio::start(int channel, const Voice& voice) {
    if (!open_ || !voice.sound || voice.sound.index >= static_cast<int>(sounds_.size())) return;
    const Decoded& sound = sounds_[static_cast<std::size_t>(voice.sound.index)];
    if (!sound.chunk || channel >= allChannels) return;
    if (channel >= channels_) channels_ = Mix_AllocateChannels(channel + 1);
    if (channel < 0) {
        // The first free channel.
        Mix_PlayChannel(-1, sound.chunk, 0);
        return;
    }
    // Halted first, so that its effect is off before the voice is set anew
    // (the mixer's thread runs effects under the lock these calls take).
    Mix_HaltChannel(channel);
    Mix_UnregisterAllEffects(channel);
    if (!voice.loop) {
        Mix_Volume(channel, MIX_MAX_VOLUME);
        Mix_PlayChannel(channel, sound.chunk, 0);
        return;
    }
    if (!voicesFit_) {
        // A device of another sample format: the loop as recorded.
        Mix_Volume(channel, static_cast<int>(std::lround(voice.volume * MIX_MAX_VOLUME)));
        Mix_PlayChannel(channel, sound.chunk, -1);
        return;
    }
    if (voices_.size() <= static_cast<std::size_t>(channel))
        voices_.resize(static_cast<std::size_t>(channel) + 1);
    auto& drawn = voices_[static_cast<std::size_t>(channel)];
    if (!drawn) drawn = std::make_unique<LoopVoice>();
    drawn->start(sourceOf(sound), frequency_, voice.volume, voice.rate, voice.fadeInMs);
    Mix_Volume(channel, MIX_MAX_VOLUME);
    if (Mix_RegisterEffect(channel, drawLoop, nullptr, drawn.get()) == 0) return;
    if (Mix_PlayChannel(channel, sound.chunk, -1) < 0) Mix_UnregisterAllEffects(channel);
}

void SdlAudio::change(int channel, double volume, double rate) {
    if (!open_ || channel < 0 || channel >= channels_) return;
    if (!voicesFit_) {
        Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
        return;
    }
    const auto at = static_cast<std::size_t>(channel);
    if (at < voices_.size() && voices_[at]) voices_[at]->set(volume, rate);
}

void SdlAudio::fadeOut(int channel, double fadeMs) {
    if (!open_ || channel < 0 || channel >= channels_) return;
    const int ms = static_cast<int>(std::lround(fadeMs));
    if (ms > 0)
        Mix_FadeOutChannel(channel, ms);
    else
        Mix_HaltChannel(channel);
}

} // namespace kv::sdl
