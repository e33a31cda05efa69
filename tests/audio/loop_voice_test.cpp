// The desktop's loop voice: round its loop points without a seam at any rate,
// and changes of volume and rate that glide instead of jumping.
#include "engine/audio/loop_voice.hpp"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr int perSecond = 1000;

// A loop of `length` frames with `roll` frames of its end before it and of
// its start after it, as a loop file holds it.
struct Rolled {
    std::vector<std::int16_t> samples;
    kv::LoopVoice::Source source;
};

Rolled rolled(int length, int roll, int channels = 1) {
    Rolled r;
    auto value = [&](int i, int c) {
        const int at = ((i % length) + length) % length;
        return static_cast<std::int16_t>(100 * at + c);
    };
    for (int i = -roll; i < length + roll; ++i)
        for (int c = 0; c < channels; ++c)
            r.samples.push_back(value(i, c));
    r.source.channels = channels;
    r.source.frames = static_cast<std::size_t>(length + 2 * roll);
    r.source.loopStart = roll;
    r.source.loopEnd = roll + length;
    r.source.samples = r.samples.data();
    return r;
}

std::vector<std::int16_t> render(kv::LoopVoice& voice, std::size_t frames, int channels = 1) {
    std::vector<std::int16_t> out(frames * static_cast<std::size_t>(channels), 1234);
    voice.render(out.data(), frames);
    return out;
}

TEST(LoopVoice, AtRateOneItRepeatsTheLoopExactlyFromItsStart) {
    for (const int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        Rolled r = rolled(10, 3, channels);
        r.source.samples = r.samples.data();
        kv::LoopVoice voice;
        voice.start(r.source, perSecond, 1, 1, 0);
        const auto out = render(voice, 35, channels);
        for (std::size_t f = 0; f < 35; ++f)
            for (int c = 0; c < channels; ++c)
                ASSERT_EQ(out[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)],
                          100 * static_cast<int>(f % 10) + c)
                    << "frame " << f;
    }
}

TEST(LoopVoice, OtherRatesStepThroughTheLoopAndGoRoundWithoutASeam) {
    const struct {
        double rate;
        // Frame n is the loop at n * rate, between samples interpolated.
        double step;
    } cases[] = {{2, 2}, {0.5, 0.5}, {1.25, 1.25}, {3, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        Rolled r = rolled(16, 4);
        r.source.samples = r.samples.data();
        kv::LoopVoice voice;
        voice.start(r.source, perSecond, 1, c.rate, 0);
        const auto out = render(voice, 100);
        for (std::size_t f = 0; f < out.size(); ++f) {
            const double at = std::fmod(static_cast<double>(f) * c.step, 16);
            const double lo = std::floor(at);
            // Between the loop's last sample and its first, the value goes
            // back towards the first, as it does across the rolled frames.
            const double next = lo + 1 >= 16 ? 0 : 100 * (lo + 1);
            const double want = 100 * lo + (next - 100 * lo) * (at - lo);
            ASSERT_NEAR(out[f], want, 0.5) << "frame " << f;
        }
    }
}

TEST(LoopVoice, AFractionalLoopDoesNotDriftOverManyRounds) {
    Rolled r = rolled(100, 4);
    // 99.5 frames: a loop at one rate resampled to another.
    r.source.loopEnd = r.source.loopStart + 99.5;
    r.source.samples = r.samples.data();
    kv::LoopVoice voice;
    voice.start(r.source, perSecond, 1, 1, 0);
    for (int i = 0; i < 1000; ++i)
        render(voice, 997);
    const double expected = 4 + std::fmod(997.0 * 1000, 99.5);
    EXPECT_NEAR(voice.position(), expected, 1e-6);
}

TEST(LoopVoice, VolumeAndRateGlideToNewValuesAndAFadeInClimbsFromSilence) {
    // A loop of one level, so the output is the volume.
    std::vector<std::int16_t> flat(64, 10000);
    const kv::LoopVoice::Source source{flat.data(), flat.size(), 1, 0, 64};
    kv::LoopVoice voice;
    voice.start(source, perSecond, 1, 1, 0);
    EXPECT_EQ(render(voice, 1)[0], 10000);

    voice.set(0, 2);
    // At 1000 frames a second: 30 frames for the volume's whole way, 50 for
    // a change of 1 in rate.
    const auto down = render(voice, 40);
    for (std::size_t f = 1; f < down.size(); ++f) {
        ASSERT_LE(down[f], down[f - 1]);
        ASSERT_LE(down[f - 1] - down[f], 10000 / 30 + 1) << "a jump at frame " << f;
    }
    EXPECT_GT(down[10], 0);
    EXPECT_EQ(down[35], 0);
    EXPECT_GT(voice.rate(), 1.5);
    EXPECT_LT(voice.rate(), 2);
    render(voice, 20);
    EXPECT_DOUBLE_EQ(voice.rate(), 2);

    kv::LoopVoice fading;
    fading.start(source, perSecond, 0.5, 1, 200);
    const auto up = render(fading, 220);
    EXPECT_LT(up[0], 100);
    EXPECT_NEAR(up[100], 2500, 30);
    EXPECT_EQ(up[210], 5000);
    for (std::size_t f = 1; f < up.size(); ++f)
        ASSERT_GE(up[f], up[f - 1]);
}

TEST(LoopVoice, ASourceWithoutALoopIsSilence) {
    std::vector<std::int16_t> some(8, 500);
    const kv::LoopVoice::Source cases[] = {
        {nullptr, 8, 1, 0, 8},     {some.data(), 8, 1, 4, 4}, {some.data(), 8, 1, 5, 3},
        {some.data(), 8, 1, 0, 9}, {some.data(), 8, 0, 0, 8}, {some.data(), 8, 1, -1, 8},
        {some.data(), 0, 1, 0, 0},
    };
    for (const auto& source : cases) {
        kv::LoopVoice voice;
        voice.start(source, perSecond, 1, 1, 0);
        for (const std::int16_t s : render(voice, 8))
            ASSERT_EQ(s, 0);
    }
}

} // namespace
