/*
 * Finds a WAV file's loop in one walk over its chunks. The walk gathers the sample rate, the size
 * of a frame, the number of frames and the sampler loop; the checks wait until it is over, because
 * the loop may be met before the samples it refers to. Compressed files take another path and
 * return the loop their own reader found.
 */
#include "engine/audio/wav_loop.hpp"

#include "engine/audio/compressed_wav.hpp"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace kv {

namespace {

std::uint32_t le32(const Bytes& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 |
           static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t le16(const Bytes& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

bool named(const Bytes& b, std::size_t at, const char* id) {
    for (int i = 0; i < 4; ++i)
        if (b[at + static_cast<std::size_t>(i)] != static_cast<std::uint8_t>(id[i])) return false;
    return true;
}

} // namespace

std::optional<LoopPoints> wavLoop(const Bytes& bytes) {
    // Its samples are counted in its stream's, not in its data's bytes.
    if (isCompressedWav(bytes)) {
        const Log quiet([](std::string_view) {});
        const auto wav = readCompressedWav("", bytes, quiet);
        return wav ? wav->loop : std::nullopt;
    }
    if (bytes.size() < 12 || !named(bytes, 0, "RIFF") || !named(bytes, 8, "WAVE"))
        return std::nullopt;
    std::uint32_t rate = 0;
    std::uint16_t blockAlign = 0;
    std::uint64_t frames = 0;
    bool hasData = false;
    std::optional<std::pair<std::uint32_t, std::uint32_t>> loop;
    std::size_t at = 12;
    // The position stays within the file, starting at 12 after the size check and moving on only
    // when the next one fits, so this unsigned subtraction cannot wrap.
    while (bytes.size() - at >= 8) {
        const std::uint64_t size = le32(bytes, at + 4);
        const std::size_t body = at + 8;
        // A data chunk cut short still counts the samples there are.
        const std::size_t here = static_cast<std::size_t>(
            std::min<std::uint64_t>(size, static_cast<std::uint64_t>(bytes.size() - body)));
        if (named(bytes, at, "fmt ") && here >= 16) {
            rate = le32(bytes, body + 4);
            blockAlign = le16(bytes, body + 12);
        } else if (named(bytes, at, "data")) {
            hasData = true;
            // Relies on the format chunk coming first: without it the frame size is 0, no frames
            // are counted and the loop is refused.
            frames = blockAlign ? here / blockAlign : 0;
        } else if (named(bytes, at, "smpl") && here >= 36 + 24 && le32(bytes, body + 28) > 0) {
            loop = {le32(bytes, body + 36 + 8), le32(bytes, body + 36 + 12)};
        }
        // Chunks are padded to an even length.
        const std::uint64_t next = static_cast<std::uint64_t>(body) + size + (size & 1);
        if (next > bytes.size()) break;
        at = static_cast<std::size_t>(next);
    }
    // The loop's end is its last sample.
    if (!loop || rate == 0 || !hasData || loop->second < loop->first || loop->second >= frames)
        return std::nullopt;
    // Samples 44100 to 88199 at 44100 a second give 1 to 2 seconds, the last sample included.
    return LoopPoints{static_cast<double>(loop->first) / rate,
                      (static_cast<double>(loop->second) + 1) / rate};
}

} // namespace kv
