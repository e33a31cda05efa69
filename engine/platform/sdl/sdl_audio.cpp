#include "engine/platform/sdl/sdl_audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <cstdio>

namespace kv::sdl {

namespace {
// A game that asks for channel 500 has a bug; it gets silence, not memory.
constexpr int mostChannels = 256;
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
    channels_ = Mix_AllocateChannels(startChannels);
    for (const Waiting& waiting : waiting_)
        chunks_[static_cast<std::size_t>(waiting.sound.index)] =
            decode(waiting.path, waiting.bytes, waiting.log);
    waiting_.clear();
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (Mix_Chunk* chunk : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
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
    const Sound sound{static_cast<int>(chunks_.size())};
    Mix_Chunk* chunk = nullptr;
    // A refused file was named where it was read, before the device opened
    // or not.
    if (bytes && open_) {
        chunk = decode(path, *bytes, log);
    } else if (bytes && !opened_) {
        // Decoded into the device's format, so not before it is open.
        waiting_.push_back({sound, path, std::move(*bytes), log});
    }
    chunks_.push_back(chunk);
    return sound;
}

void SdlAudio::play(Sound sound, int channel) {
    if (!open_ || !sound || sound.index >= static_cast<int>(chunks_.size())) return;
    Mix_Chunk* chunk = chunks_[static_cast<std::size_t>(sound.index)];
    if (!chunk || channel >= mostChannels) return;
    if (channel >= channels_) channels_ = Mix_AllocateChannels(channel + 1);
    // A negative channel: the first free one. Playing on a channel stops
    // what it played before.
    Mix_PlayChannel(channel < 0 ? -1 : channel, chunk, 0);
}

} // namespace kv::sdl
