// The generated sounds of the party round and the party box, read from the
// build's asset folder as a player would hear them: the format both
// platforms decode, peaks below full scale (the music lower still, and
// quieter than the effects), sounds played once that start and end in
// silence, and loops whose rolls and loop points make a clean seam.
#include "engine/audio/wav_loop.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Wav {
    int rate = 0;
    int channels = 0;
    int bits = 0;
    std::vector<double> samples;
    std::optional<kv::LoopPoints> loop;
};

std::uint32_t le32(const kv::Bytes& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::optional<Wav> readWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const kv::Bytes bytes{std::istreambuf_iterator<char>(in), {}};
    if (bytes.size() < 12) return std::nullopt;
    Wav wav;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id(bytes.begin() + static_cast<long>(at),
                             bytes.begin() + static_cast<long>(at) + 4);
        const std::uint32_t size = le32(bytes, at + 4);
        if (at + 8 + size > bytes.size()) return std::nullopt;
        if (id == "fmt ") {
            wav.channels = bytes[at + 10] | bytes[at + 11] << 8;
            wav.rate = static_cast<int>(le32(bytes, at + 12));
            wav.bits = bytes[at + 22] | bytes[at + 23] << 8;
        } else if (id == "data") {
            for (std::size_t i = 0; i + 1 < size; i += 2)
                wav.samples.push_back(
                    static_cast<std::int16_t>(bytes[at + 8 + i] | bytes[at + 9 + i] << 8) /
                    32768.0);
        }
        at += 8 + size + (size & 1);
    }
    wav.loop = kv::wavLoop(bytes);
    return wav;
}

double dB(double v) {
    return 20 * std::log10(std::max(v, 1e-9));
}

double peakOf(const std::vector<double>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    double peak = 0;
    for (std::size_t i = from; i < std::min(to, s.size()); ++i)
        peak = std::max(peak, std::abs(s[i]));
    return peak;
}

// The loudest 50 ms, as the ear takes a short sound's level.
double loudest(const std::vector<double>& s, int rate) {
    const std::size_t w = static_cast<std::size_t>(rate / 20);
    double sum = 0, best = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        sum += s[i] * s[i];
        if (i >= w) sum -= s[i - w] * s[i - w];
        best = std::max(best, sum);
    }
    return std::sqrt(best / static_cast<double>(std::min(w, s.size())));
}

enum class Kind { Once, Loop, Music };

struct Expected {
    const char* file;
    Kind kind;
    // The sound's length, or its loop's.
    double seconds;
    // Its peak may not pass this.
    double peakDb;
};

const Expected sounds[] = {
    {"spin.wav", Kind::Loop, 0.8, -5.9},          {"clack.wav", Kind::Once, 0.4, -2.9},
    {"pick.wav", Kind::Once, 1.7, -2.9},          {"card.wav", Kind::Once, 0.3, -2.9},
    {"done.wav", Kind::Once, 1.05, -2.9},         {"skip.wav", Kind::Once, 0.85, -2.9},
    {"timeup.wav", Kind::Once, 1.8, -2.9},        {"results.wav", Kind::Once, 3.2, -2.9},
    {"music_menu.wav", Kind::Music, 19.2, -11.9}, {"music_round.wav", Kind::Music, 16, -11.9},
    {"tick.wav", Kind::Once, 0.05, -7.9},         {"boom.wav", Kind::Once, 1.4, -2.9},
    {"dice.wav", Kind::Once, 1.0, -2.9},          {"coinflip.wav", Kind::Once, 0.7, -2.9},
    {"coinland.wav", Kind::Once, 0.9, -2.9},      {"chosen.wav", Kind::Once, 2.1, -2.9},
    {"go.wav", Kind::Once, 0.28, -2.9},           {"falsestart.wav", Kind::Once, 0.5, -2.9},
    {"wheeltick.wav", Kind::Once, 0.03, -7.9},    {"gotit.wav", Kind::Once, 0.55, -2.9},
    {"pass.wav", Kind::Once, 0.4, -2.9},          {"alarm.wav", Kind::Once, 1.7, -2.9},
};

std::string folder() {
    return KORVELLA_ASSET_DIR;
}

bool generated() {
    return std::filesystem::exists(folder() + "/.generated");
}

TEST(PartySounds, EachIsAMonoWavBelowItsPeakAndTheLengthItShouldBe) {
    if (!generated()) GTEST_SKIP() << "no generated assets in " << folder();
    for (const Expected& e : sounds) {
        SCOPED_TRACE(e.file);
        const auto wav = readWav(folder() + "/" + e.file);
        ASSERT_TRUE(wav);
        EXPECT_EQ(wav->rate, 22050);
        EXPECT_EQ(wav->channels, 1);
        EXPECT_EQ(wav->bits, 16);
        ASSERT_FALSE(wav->samples.empty());
        EXPECT_LE(dB(peakOf(wav->samples)), e.peakDb);
        const double seconds = wav->loop ? wav->loop->end - wav->loop->start
                                         : static_cast<double>(wav->samples.size()) / wav->rate;
        EXPECT_NEAR(seconds, e.seconds, 0.02);
        EXPECT_EQ(wav->loop.has_value(), e.kind != Kind::Once);
    }
}

TEST(PartySounds, SoundsPlayedOnceStartAndEndInSilence) {
    if (!generated()) GTEST_SKIP() << "no generated assets in " << folder();
    for (const Expected& e : sounds) {
        if (e.kind != Kind::Once) continue;
        SCOPED_TRACE(e.file);
        const auto wav = readWav(folder() + "/" + e.file);
        ASSERT_TRUE(wav);
        const auto& s = wav->samples;
        // A click is a first or last sample away from zero.
        EXPECT_LT(std::abs(s.front()), 0.005);
        EXPECT_LT(std::abs(s.back()), 0.005);
        // The last 3 ms fade out to nearly nothing.
        EXPECT_LT(peakOf(s, s.size() - static_cast<std::size_t>(wav->rate * 3 / 1000)), 0.05);
    }
}

TEST(PartySounds, LoopsGoRoundWithoutASeamAndTheMusicSitsUnderTheEffects) {
    if (!generated()) GTEST_SKIP() << "no generated assets in " << folder();
    std::vector<double> effects;
    for (const Expected& e : sounds) {
        SCOPED_TRACE(e.file);
        const auto wav = readWav(folder() + "/" + e.file);
        ASSERT_TRUE(wav);
        const auto& s = wav->samples;
        if (e.kind == Kind::Once) {
            effects.push_back(dB(loudest(s, wav->rate)));
            continue;
        }
        ASSERT_TRUE(wav->loop);
        const auto first = static_cast<std::size_t>(std::lround(wav->loop->start * wav->rate));
        const auto end = static_cast<std::size_t>(std::lround(wav->loop->end * wav->rate));
        ASSERT_GT(first, 0u);
        ASSERT_LT(end, s.size());
        // The rolls repeat the loop's ends exactly, for the resampler.
        for (std::size_t i = 0; i < first; ++i)
            ASSERT_EQ(s[i], s[end - first + i]) << "before the loop, sample " << i;
        for (std::size_t i = end; i < s.size(); ++i)
            ASSERT_EQ(s[i], s[first + i - end]) << "after the loop, sample " << i;
        // Going round, the step from the last sample to the first is one the
        // loop makes anyway.
        std::vector<double> steps;
        for (std::size_t i = first + 1; i < end; ++i)
            steps.push_back(std::abs(s[i] - s[i - 1]));
        std::sort(steps.begin(), steps.end());
        const double seam = std::abs(s[first] - s[end - 1]);
        EXPECT_LE(seam, steps[steps.size() * 999 / 1000]);
        if (e.kind == Kind::Music) {
            // Loud enough to carry, without a silent stretch of half a beat.
            const auto part = static_cast<std::size_t>(wav->rate * 0.3);
            for (std::size_t from = first; from + part <= end; from += part)
                ASSERT_GT(dB(peakOf(s, from, from + part)), -40) << "quiet at " << from;
        }
    }
    ASSERT_FALSE(effects.empty());
    std::sort(effects.begin(), effects.end());
    const double typical = effects[effects.size() / 2];
    for (const char* music : {"music_menu.wav", "music_round.wav"}) {
        SCOPED_TRACE(music);
        const auto wav = readWav(folder() + "/" + music);
        ASSERT_TRUE(wav);
        EXPECT_LE(dB(loudest(wav->samples, wav->rate)), typical - 6);
    }
}

} // namespace
