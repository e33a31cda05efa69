// The desktop's loops on SDL's dummy audio device, whose thread mixes in real
// time: a loop's voice draws it on its channel, follows its rate, goes round
// within its sampler loop, fades out and stops; loops asked for before the
// device opens start when it does.
#if KORVELLA_TEST_SDL
#include "engine/platform/sdl/sdl_audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

// A mono 16-bit WAV of a low hum, its sampler loop from `loopStart` to its
// last frame but `after`.
std::string writeLoopWav(const std::string& name, std::uint32_t frames, std::uint32_t loopStart,
                         std::uint32_t after) {
    const std::string path = testing::TempDir() + "/" + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return path;
    auto u32 = [f](std::uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [f](std::uint16_t v) { std::fwrite(&v, 2, 1, f); };
    const std::uint32_t rate = 22050, smpl = 36 + 24;
    std::fwrite("RIFF", 1, 4, f);
    u32(4 + 24 + 8 + frames * 2 + 8 + smpl);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(frames * 2);
    for (std::uint32_t i = 0; i < frames; ++i)
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(3000 * ((i / 50) % 2 ? 1 : -1))));
    std::fwrite("smpl", 1, 4, f);
    u32(smpl);
    for (int i = 0; i < 7; ++i)
        u32(0);
    u32(1);
    u32(0);
    u32(0);
    u32(0);
    u32(loopStart);
    u32(frames - after - 1);
    u32(0);
    u32(0);
    std::fclose(f);
    return path;
}

// Waits, in real time, for the mixer's thread; stops at the first yes.
template <typename Done> bool within(int ms, Done done) {
    for (int waited = 0; waited < ms; waited += 10) {
        if (done()) return true;
        SDL_Delay(10);
    }
    return done();
}

TEST(SdlAudioLoops, AVoiceDrawsTheLoopAtItsRateWithinItsPointsAndAFadeStopsIt) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    kv::sdl::SdlAudio audio;
    if (!audio.hasDevice()) GTEST_SKIP() << "no dummy audio device";
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
    const kv::Log log;
    // 2000 frames at 22050 a second, the loop from 300 to 1699.
    const kv::Sound hum = audio.load(writeLoopWav("korvella_hum.wav", 2000, 300, 300), log);
    ASSERT_TRUE(audio.decoded(hum));

    audio.loop(hum, 4, {.volume = 0.5, .rate = 1});
    EXPECT_EQ(Mix_Playing(4), 1);
    const kv::LoopVoice* voice = audio.voice(4);
    ASSERT_NE(voice, nullptr);
    audio.setRate(4, 2);
    audio.setVolume(4, 0.25);
    SDL_Delay(300);
    // Halting takes the voice's effect off under the mixer's lock: what the
    // voice holds can be read after.
    Mix_HaltChannel(4);
    const double scale = frequency / 22050.0;
    EXPECT_GE(voice->position(), 300 * scale - 1e-6);
    EXPECT_LT(voice->position(), 1700 * scale);
    EXPECT_DOUBLE_EQ(voice->rate(), 2);
    EXPECT_NEAR(voice->volume(), 0.25, 1e-6);

    // A fade lets the channel play on a moment, then it stops by itself.
    audio.loop(hum, 4);
    audio.stop(4, 100);
    EXPECT_FALSE(audio.looping(4));
    EXPECT_TRUE(within(5000, [] { return Mix_Playing(4) == 0; }));
    // A sound played once on that channel is the sound: the voice is off.
    const double stoppedAt = voice->position();
    audio.play(hum, 4);
    SDL_Delay(100);
    Mix_HaltChannel(4);
    EXPECT_EQ(voice->position(), stoppedAt) << "the voice drew a sound played once";
}

TEST(SdlAudioLoops, LoopsAskedForBeforeTheDeviceOpensStartWhenItDoes) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    kv::sdl::SdlAudio audio(kv::sdl::SdlAudio::Opening::Later);
    const kv::Log log;
    const kv::Sound hum = audio.load(writeLoopWav("korvella_early_hum.wav", 2000, 0, 0), log);
    const kv::Sound other = audio.load(writeLoopWav("korvella_other_hum.wav", 1000, 0, 0), log);
    audio.playMusic(hum);
    audio.loop(other, 6);
    audio.loop(other, 7);
    audio.stop(7);
    audio.open();
    if (!audio.hasDevice()) GTEST_SKIP() << "no dummy audio device";
    EXPECT_EQ(Mix_Playing(kv::Audio::musicChannel), 1);
    EXPECT_EQ(Mix_Playing(6), 1);
    EXPECT_EQ(Mix_Playing(7), 0);
    // Music off fades it out.
    audio.setMusicOn(false);
    EXPECT_TRUE(within(5000, [] { return Mix_Playing(kv::Audio::musicChannel) == 0; }));
    EXPECT_EQ(Mix_Playing(6), 1);
    audio.setSoundOn(false);
    EXPECT_TRUE(within(5000, [] { return Mix_Playing(6) == 0; }));
}

} // namespace
#endif
