// A loop file's sampler loop, read where it is well formed and nowhere else.
#include "engine/audio/wav_loop.hpp"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

// Builds small WAV files in memory, byte by byte, and checks what kv::wavLoop reads from them. The
// helpers append little-endian numbers and length-prefixed chunks, and `wav` assembles them into a
// whole file from a description whose defaults give a mono file without a loop. The first test
// changes the description from case to case; the second damages the bytes of one good file at
// fixed offsets, so it relies on the order in which `wav` writes its chunks.
void put32(kv::Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void put16(kv::Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

// The length written leaves out the pad byte that keeps the next chunk on an even offset: a
// one-byte body says 1 but takes 10 bytes in all, header and pad included.
void chunk(kv::Bytes& b, const std::string& id, const kv::Bytes& body) {
    b.insert(b.end(), id.begin(), id.end());
    put32(b, static_cast<std::uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() % 2) b.push_back(0);
}

struct Wav {
    std::uint32_t rate = 22050;
    std::uint16_t channels = 1;
    std::uint32_t frames = 1000;
    // First and last sample of the loop, both played, as the file stores them; the test's expected
    // end is therefore one sample later.
    std::optional<std::pair<std::uint32_t, std::uint32_t>> loop = {};
    bool loopFirst = false;
    // Written as given, whether or not a loop entry follows, so 0 makes a chunk that holds an
    // entry but declares none.
    std::uint32_t loopCount = 1;
    bool odd = false;
};

kv::Bytes wav(const Wav& w) {
    kv::Bytes fmt;
    put16(fmt, 1);
    put16(fmt, w.channels);
    put32(fmt, w.rate);
    put32(fmt, w.rate * 2u * w.channels);
    put16(fmt, static_cast<std::uint16_t>(2 * w.channels));
    put16(fmt, 16);
    kv::Bytes smpl;
    // Seven fields of four bytes put the loop count at byte 28 of the body and the first loop
    // entry at 36, with its start at 44 and its end at 48.
    for (int i = 0; i < 7; ++i)
        put32(smpl, 0);
    put32(smpl, w.loopCount);
    put32(smpl, 0);
    if (w.loop) {
        put32(smpl, 0);
        put32(smpl, 0);
        put32(smpl, w.loop->first);
        put32(smpl, w.loop->second);
        put32(smpl, 0);
        put32(smpl, 0);
    }
    kv::Bytes body{'W', 'A', 'V', 'E'};
    chunk(body, "fmt ", fmt);
    // Comes before the sampler chunk in either position, so a reader that forgets the pad byte
    // looks for that chunk one byte early.
    if (w.odd) chunk(body, "note", kv::Bytes{'x'});
    if (w.loop && w.loopFirst) chunk(body, "smpl", smpl);
    chunk(body, "data", kv::Bytes(w.frames * 2u * w.channels, 0));
    if (w.loop && !w.loopFirst) chunk(body, "smpl", smpl);
    kv::Bytes file{'R', 'I', 'F', 'F'};
    // Counts "WAVE" and the chunks, but not these first eight bytes.
    put32(file, static_cast<std::uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

TEST(WavLoop, TheSamplerLoopInSecondsItsEndAfterItsLastSample) {
    const struct {
        const char* what;
        Wav wav;
        // In seconds, the end exclusive: samples 480 to 959 at 48000 a second give 480 / 48000 =
        // 0.01 and 960 / 48000 = 0.02.
        std::optional<std::pair<double, double>> loop;
    } cases[] = {
        {"after the samples",
         {.loop = std::pair{100u, 899u}},
         std::pair{100 / 22050.0, 900 / 22050.0}},
        {"before them",
         {.loop = std::pair{0u, 999u}, .loopFirst = true},
         std::pair{0.0, 1000 / 22050.0}},
        {"stereo, another rate",
         {.rate = 48000, .channels = 2, .loop = std::pair{480u, 959u}},
         std::pair{0.01, 0.02}},
        {"after a chunk of odd length",
         {.loop = std::pair{1u, 2u}, .odd = true},
         std::pair{1 / 22050.0, 3 / 22050.0}},
        {"one sample", {.loop = std::pair{5u, 5u}}, std::pair{5 / 22050.0, 6 / 22050.0}},
        {"no sampler chunk", {}, std::nullopt},
        {"a sampler chunk without loops",
         {.loop = std::pair{0u, 10u}, .loopCount = 0},
         std::nullopt},
        {"a loop past the samples", {.loop = std::pair{100u, 1000u}}, std::nullopt},
        {"a loop ending before it starts", {.loop = std::pair{500u, 499u}}, std::nullopt},
        {"no rate", {.rate = 0, .loop = std::pair{0u, 10u}}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto loop = kv::wavLoop(wav(c.wav));
        ASSERT_EQ(loop.has_value(), c.loop.has_value());
        if (!loop) continue;
        EXPECT_NEAR(loop->start, c.loop->first, 1e-12);
        EXPECT_NEAR(loop->end, c.loop->second, 1e-12);
    }
}

TEST(WavLoop, DamagedFilesGiveNoLoopAndAreReadWithinTheirBytes) {
    const kv::Bytes good = wav({.loop = std::pair{10u, 20u}});
    // Shows the undamaged file does give a loop, so the refusals below come from the damage.
    ASSERT_TRUE(kv::wavLoop(good));
    // Every cut of the file: the loop chunk comes last, so a cut anywhere
    // loses it; none reads past the end (the sanitizers watch).
    for (std::size_t keep = 0; keep < good.size(); ++keep)
        EXPECT_FALSE(kv::wavLoop(kv::Bytes(good.begin(), good.begin() + static_cast<long>(keep))))
            << keep;
    // A chunk that says it is longer than the file.
    kv::Bytes lying = good;
    // Bytes 16 to 19 hold the length of the "fmt " chunk, the first after "WAVE"; little-endian,
    // they now read 0x7fffffff.
    lying[16] = 0xff;
    lying[17] = 0xff;
    lying[18] = 0xff;
    lying[19] = 0x7f;
    EXPECT_FALSE(kv::wavLoop(lying));
    // Not a WAV.
    kv::Bytes other = good;
    other[8] = 'X';
    EXPECT_FALSE(kv::wavLoop(other));
}

} // namespace
