// The desktop platform's pieces that need no window: the arrow-key tilt and
// the sounds (on SDL's dummy audio device).
#if KORVELLA_TEST_SDL
#include "engine/platform/sdl/sdl_accelerometer.hpp"
#include "engine/platform/sdl/sdl_audio.hpp"

#include <SDL_mixer.h>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

TEST(SdlAccelerometer, ArrowKeysTiltTowardsOneAndBackToRest) {
    struct Step {
        double seconds;
        bool left, right;
    };
    const struct {
        const char* what;
        std::vector<Step> steps;
        double gravityX;
    } cases[] = {
        {"at rest", {{1, false, false}}, 0},
        {"left held a tenth of a second", {{0.1, true, false}}, -0.4},
        {"left held long stops at -1", {{0.2, true, false}, {0.2, true, false}}, -1},
        {"right held", {{0.125, false, true}}, 0.5},
        {"released, easing back", {{0.5, true, false}, {0.1, false, false}}, -0.6},
        {"released long enough, at rest", {{0.5, true, false}, {0.5, false, false}}, 0},
        {"both held eases to no tilt", {{0.5, false, true}, {0.1, true, true}}, 0.6},
        {"from left to right", {{0.5, true, false}, {0.75, false, true}}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        kv::sdl::SdlAccelerometer tilt;
        // Frames of 1/30 s, as the game runs.
        for (const Step& step : c.steps)
            for (double t = 0; t < step.seconds - 1e-9; t += 1.0 / 30)
                tilt.update(std::min(1.0 / 30, step.seconds - t), step.left, step.right);
        EXPECT_NEAR(tilt.gravityX(), c.gravityX, 1e-9);
    }
}

// A short mono WAV of silence.
void writeWav(const std::string& path) {
    const std::uint32_t samples = 4410, rate = 44100;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    auto u32 = [f](std::uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [f](std::uint16_t v) { std::fwrite(&v, 2, 1, f); };
    std::fwrite("RIFF", 1, 4, f);
    u32(36 + samples * 2);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(samples * 2);
    const std::vector<std::int16_t> zeros(samples, 0);
    std::fwrite(zeros.data(), 2, samples, f);
    std::fclose(f);
}

TEST(SdlAudio, PlaysOnNumberedChannelsAndNamesSoundsItCannotLoad) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    kv::sdl::SdlAudio audio;
    if (!audio.hasDevice()) GTEST_SKIP() << "no dummy audio device";
    const std::string wav = testing::TempDir() + "/korvella_beep.wav";
    writeWav(wav);
    std::string warned;
    const kv::Log log([&](std::string_view line) { warned += line; });
    const kv::Sound beep = audio.load(wav, log);
    EXPECT_EQ(warned, "");
    const kv::Sound missing = audio.load("/nonexistent/dig.mp3", log);
    EXPECT_NE(warned.find("/nonexistent/dig.mp3"), std::string::npos);
    ASSERT_TRUE(beep);
    ASSERT_TRUE(missing);

    audio.play(beep, 10);
    EXPECT_EQ(Mix_Playing(10), 1);
    // Past the channels there are at the start.
    audio.play(beep, kv::sdl::SdlAudio::startChannels + 8);
    EXPECT_EQ(Mix_Playing(kv::sdl::SdlAudio::startChannels + 8), 1);
    // Silence, and nothing else happens.
    audio.play(missing, 11);
    EXPECT_EQ(Mix_Playing(11), 0);
    audio.play(kv::Sound{}, 12);
    audio.play(beep, 100000);
}

// The window opens the device after its first frame: sounds loaded before
// then are decoded as it opens, and a missing file is named at once.
TEST(SdlAudio, SoundsLoadedBeforeTheDeviceOpensPlayOnceItIs) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    kv::sdl::SdlAudio audio(kv::sdl::SdlAudio::Opening::Later);
    EXPECT_FALSE(audio.hasDevice());
    const std::string wav = testing::TempDir() + "/korvella_early.wav";
    writeWav(wav);
    const std::string noise = testing::TempDir() + "/korvella_noise.wav";
    if (std::FILE* f = std::fopen(noise.c_str(), "wb")) {
        std::fputs("not a sound", f);
        std::fclose(f);
    }
    std::string warned;
    const kv::Log log([&](std::string_view line) { warned += std::string(line) + "\n"; });
    const kv::Sound beep = audio.load(wav, log);
    const kv::Sound broken = audio.load(noise, log);
    const kv::Sound missing = audio.load("/nonexistent/dig.mp3", log);
    EXPECT_EQ(warned,
              "asset \"/nonexistent/dig.mp3\" refused: it is missing; showing a placeholder\n");
    // Silent before the device is open.
    audio.play(beep, 10);

    warned.clear();
    audio.open();
    if (!audio.hasDevice()) GTEST_SKIP() << "no dummy audio device";
    EXPECT_NE(warned.find("cannot decode sound \"" + noise + "\""), std::string::npos) << warned;
    EXPECT_EQ(warned.find("dig.mp3"), std::string::npos) << "named twice: " << warned;
    EXPECT_TRUE(audio.decoded(beep));
    EXPECT_FALSE(audio.decoded(broken));
    EXPECT_FALSE(audio.decoded(missing));
    audio.play(beep, 10);
    EXPECT_EQ(Mix_Playing(10), 1);
    // Once only: the sounds are not decoded again.
    warned.clear();
    audio.open();
    EXPECT_EQ(warned, "");
    // Loaded after opening: decoded at once.
    EXPECT_TRUE(audio.decoded(audio.load(wav, log)));
}

} // namespace
#endif
