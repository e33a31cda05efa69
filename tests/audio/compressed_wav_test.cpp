// The web download's sounds: a tone written as the game's WAVs are (a loop
// with its rolls and sampler chunk, and a sound played once), staged by
// web/compressed_sound.py, then read back as the browser's audio reads it: the
// MP3 stream, which lame decodes to the samples the file says, and the loop,
// whose seam in those samples is clean. A damaged file is refused with its
// name, never read past its end.
#include "engine/audio/compressed_wav.hpp"
#include "engine/audio/wav_loop.hpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int rate = 22050;
// The loop's period and the roll of it on either side, as the generator
// writes its loops.
constexpr int period = rate;
constexpr int roll = 1024;

void put32(kv::Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void put16(kv::Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

void chunk(kv::Bytes& b, const std::string& id, const kv::Bytes& body) {
    b.insert(b.end(), id.begin(), id.end());
    put32(b, static_cast<std::uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() % 2) b.push_back(0);
}

kv::Bytes pcmWav(const std::vector<double>& samples,
                 std::optional<std::pair<std::uint32_t, std::uint32_t>> loop) {
    kv::Bytes fmt;
    put16(fmt, 1);
    put16(fmt, 1);
    put32(fmt, rate);
    put32(fmt, rate * 2);
    put16(fmt, 2);
    put16(fmt, 16);
    kv::Bytes data;
    for (const double s : samples)
        put16(data, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(s * 32767))));
    kv::Bytes body{'W', 'A', 'V', 'E'};
    chunk(body, "fmt ", fmt);
    chunk(body, "data", data);
    if (loop) {
        kv::Bytes smpl;
        for (const std::uint32_t v : {0u, 0u, 45351u, 60u, 0u, 0u, 0u, 1u, 0u, 0u, 0u})
            put32(smpl, v);
        put32(smpl, loop->first);
        put32(smpl, loop->second);
        put32(smpl, 0);
        put32(smpl, 0);
        chunk(body, "smpl", smpl);
    }
    kv::Bytes file{'R', 'I', 'F', 'F'};
    put32(file, static_cast<std::uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// A note of 440 Hz with a partial at 2217 Hz, whole cycles in a second (but
// not in fewer samples, which gzip would find): the samples round a loop of
// one second repeat it, as the game's loops do.
double tone(int i) {
    const double t = static_cast<double>(i) / rate;
    return 0.3 * std::sin(2 * M_PI * 440 * t) + 0.1 * std::sin(2 * M_PI * 2217 * t);
}

kv::Bytes loopWav() {
    std::vector<double> samples;
    for (int i = -roll; i < period + roll; ++i)
        samples.push_back(tone(i));
    return pcmWav(samples, std::pair{static_cast<std::uint32_t>(roll),
                                     static_cast<std::uint32_t>(roll + period - 1)});
}

kv::Bytes onceWav() {
    const int n = rate * 3 / 10;
    std::vector<double> samples;
    for (int i = 0; i < n; ++i)
        samples.push_back(tone(i) * std::pow(std::sin(M_PI * i / n), 2));
    return pcmWav(samples, std::nullopt);
}

kv::Bytes readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeFile(const fs::path& path, const kv::Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
}

std::string python() {
    // Debian's, which has numpy, before another on PATH.
    return fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
}

// A folder of the test's own, gone when it ends.
struct Scratch {
    fs::path dir = fs::temp_directory_path() / ("kv_compressed_wav_" + std::to_string(::getpid()));
    Scratch() { fs::create_directories(dir); }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
};

// The file the web staging writes for `wav`, or nothing (with a failure)
// where it leaves it as it is.
std::optional<kv::Bytes> staged(const fs::path& dir, const std::string& name,
                                const kv::Bytes& wav) {
    writeFile(dir / (name + ".src.wav"), wav);
    writeFile(dir / (name + ".wav"), wav);
    const std::string script = std::string(KORVELLA_TEST_DATA) + "/../web/compressed_sound.py";
    const std::string command = python() + " '" + script + "' '" +
                                (dir / (name + ".src.wav")).string() + "' '" +
                                (dir / (name + ".wav")).string() + "'";
    const int status = std::system(command.c_str());
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    EXPECT_EQ(code, 0) << command
                       << (code == 2 ? ": lame or numpy is missing ('make setup')"
                                     : ": the tone was left as it is");
    if (code != 0) return std::nullopt;
    return readFile(dir / (name + ".wav"));
}

struct Decoded {
    int rate = 0;
    std::vector<double> samples;
};

// The stream as lame decodes it: with its encoder's delay and padding
// dropped, as its tag says.
Decoded decode(const fs::path& dir, const kv::Bytes& file, const kv::CompressedWav& wav) {
    writeFile(dir / "stream.mp3",
              kv::Bytes(file.begin() + static_cast<long>(wav.streamAt),
                        file.begin() + static_cast<long>(wav.streamAt + wav.streamSize)));
    const std::string command = "lame --quiet --decode '" + (dir / "stream.mp3").string() + "' '" +
                                (dir / "stream.wav").string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    const kv::Bytes pcm = readFile(dir / "stream.wav");
    Decoded out;
    if (pcm.size() < 44) return out;
    out.rate = static_cast<int>(pcm[24] | pcm[25] << 8 | pcm[26] << 16);
    for (std::size_t i = 44; i + 1 < pcm.size(); i += 2)
        out.samples.push_back(static_cast<std::int16_t>(pcm[i] | pcm[i + 1] << 8) / 32768.0);
    return out;
}

struct Lines {
    std::vector<std::string> lines;
    kv::Log log{[this](std::string_view line) { lines.emplace_back(line); }};
};

TEST(CompressedWav, ALoopStagedForTheWebDecodesToItsSamplesAndGoesRoundCleanly) {
    const kv::Bytes pcm = loopWav();
    const Scratch scratch;
    const auto file = staged(scratch.dir, "loop", pcm);
    ASSERT_TRUE(file);
    EXPECT_LT(file->size(), pcm.size() / 4);
    ASSERT_TRUE(kv::isCompressedWav(*file));
    EXPECT_FALSE(kv::isCompressedWav(pcm));

    Lines out;
    const auto wav = kv::readCompressedWav("loop.wav", *file, out.log);
    ASSERT_TRUE(wav);
    EXPECT_TRUE(out.lines.empty());
    ASSERT_TRUE(wav->loop);
    // The same second of music, a little later in a longer roll.
    EXPECT_NEAR(wav->loop->end - wav->loop->start, 1.0, 1e-9);
    EXPECT_NEAR(wav->loop->start, static_cast<double>(roll) / rate + 0.1, 1.0 / wav->rate);
    EXPECT_GE(static_cast<double>(wav->frames) / wav->rate - wav->loop->end, 0.1);
    // The loop as the desktop's reader finds it too.
    const auto loop = kv::wavLoop(*file);
    ASSERT_TRUE(loop);
    EXPECT_EQ(loop->start, wav->loop->start);
    EXPECT_EQ(loop->end, wav->loop->end);

    // What the browser is handed: an MP3 stream, from its first frame.
    ASSERT_GE(wav->streamSize, 2u);
    EXPECT_EQ((*file)[wav->streamAt], 0xff);
    EXPECT_EQ((*file)[wav->streamAt + 1] & 0xe0, 0xe0);
    const Decoded decoded = decode(scratch.dir, *file, *wav);
    EXPECT_EQ(decoded.rate, static_cast<int>(wav->rate));
    ASSERT_EQ(decoded.samples.size(), wav->frames);

    // Round the seam, the loop's end goes on as its start does: what plays
    // past the end is what follows the start. So too from a decoder that
    // keeps some of the encoder's delay, or drops more than it, by up to a
    // tenth of a second: the loop points in seconds then fall elsewhere in
    // the music, still a period apart.
    const auto first = std::lround(wav->loop->start * wav->rate);
    const auto after = std::lround(wav->loop->end * wav->rate);
    const long tenth = std::lround(0.1 * wav->rate);
    // lame's own delay, which a decoder that ignores the stream's tag keeps.
    const long lameDelay = 576 + 529;
    for (const long kept : {-tenth, -tenth / 2, 0L, lameDelay, tenth}) {
        SCOPED_TRACE(kept);
        const auto heard = [&](long i) {
            const long at = i - kept;
            return at >= 0 && at < static_cast<long>(decoded.samples.size())
                       ? decoded.samples[static_cast<std::size_t>(at)]
                       : 0.0;
        };
        double differs = 0, level = 0;
        for (long i = -256; i < 256; ++i) {
            const double a = heard(first + i);
            const double b = heard(after + i);
            differs += (a - b) * (a - b);
            level += a * a;
        }
        // A loop point one sample off would differ by some -13 dB.
        EXPECT_LT(10 * std::log10(differs / level), -20);
    }
}

TEST(CompressedWav, ASoundPlayedOnceStagedForTheWebDecodesWhole) {
    const kv::Bytes pcm = onceWav();
    const Scratch scratch;
    const auto file = staged(scratch.dir, "once", pcm);
    ASSERT_TRUE(file);
    Lines out;
    const auto wav = kv::readCompressedWav("once.wav", *file, out.log);
    ASSERT_TRUE(wav);
    EXPECT_FALSE(wav->loop);
    EXPECT_FALSE(kv::wavLoop(*file));
    // All of it, at whatever rate it was coded.
    EXPECT_GE(static_cast<double>(wav->frames) / wav->rate, 0.3);
    EXPECT_LT(static_cast<double>(wav->frames) / wav->rate, 0.31);
    EXPECT_EQ(decode(scratch.dir, *file, *wav).samples.size(), wav->frames);
}

std::size_t chunkAt(const kv::Bytes& file, const std::string& id) {
    for (std::size_t at = 12; at + 8 <= file.size();) {
        if (std::string(file.begin() + static_cast<long>(at),
                        file.begin() + static_cast<long>(at) + 4) == id)
            return at;
        const std::uint32_t size = file[at + 4] | file[at + 5] << 8 | file[at + 6] << 16 |
                                   static_cast<std::uint32_t>(file[at + 7]) << 24;
        at += 8 + size + (size & 1);
    }
    ADD_FAILURE() << "no chunk " << id;
    return 0;
}

void set32(kv::Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

TEST(CompressedWav, ADamagedFileIsRefusedWithItsNameAndNeverReadPastItsEnd) {
    const Scratch scratch;
    const auto file = staged(scratch.dir, "damaged", loopWav());
    ASSERT_TRUE(file);
    const std::size_t data = chunkAt(*file, "data");
    const std::size_t fact = chunkAt(*file, "fact");
    const std::size_t smpl = chunkAt(*file, "smpl");
    const std::size_t fmt = chunkAt(*file, "fmt ");
    const std::uint32_t frames = (*file)[fact + 8] | (*file)[fact + 9] << 8 |
                                 (*file)[fact + 10] << 16 |
                                 static_cast<std::uint32_t>((*file)[fact + 11]) << 24;
    const struct {
        const char* what;
        std::function<void(kv::Bytes&)> damage;
        const char* why;
    } cases[] = {
        {"a data chunk longer than the file", [&](kv::Bytes& b) { set32(b, data + 4, 0x7fffffff); },
         "\"data\" chunk runs past"},
        {"a file longer than it is", [&](kv::Bytes& b) { set32(b, 4, 0xfffffff0); }, "cut short"},
        {"no length", [&](kv::Bytes& b) { b[fact] = 'j'; }, "does not say how long"},
        {"a loop past its samples", [&](kv::Bytes& b) { set32(b, fact + 8, frames / 2); },
         "loop lies outside"},
        {"a sampler chunk too short for its loop", [&](kv::Bytes& b) { set32(b, smpl + 4, 40); },
         "sampler chunk is cut short"},
        {"no stream", [&](kv::Bytes& b) { set32(b, data + 4, 0); }, ""},
        {"a format chunk too short", [&](kv::Bytes& b) { set32(b, fmt + 4, 8); },
         "format chunk is cut short"},
        {"no rate", [&](kv::Bytes& b) { set32(b, fmt + 12, 0); }, "no rate"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        kv::Bytes damaged = *file;
        c.damage(damaged);
        Lines out;
        EXPECT_FALSE(kv::readCompressedWav("music_menu.wav", damaged, out.log));
        ASSERT_EQ(out.lines.size(), 1u);
        EXPECT_NE(out.lines[0].find("\"music_menu.wav\""), std::string::npos) << out.lines[0];
        EXPECT_NE(out.lines[0].find("it will be silent"), std::string::npos) << out.lines[0];
        EXPECT_NE(out.lines[0].find(c.why), std::string::npos) << out.lines[0];
        EXPECT_FALSE(kv::wavLoop(damaged));
    }
    // Every cut of the file (the sanitizers watch that none reads past it).
    for (std::size_t keep = 0; keep < file->size(); ++keep) {
        Lines out;
        const kv::Bytes cut(file->begin(), file->begin() + static_cast<long>(keep));
        EXPECT_FALSE(kv::readCompressedWav("music_menu.wav", cut, out.log)) << keep;
        EXPECT_EQ(out.lines.size(), 1u) << keep;
    }
}

} // namespace
