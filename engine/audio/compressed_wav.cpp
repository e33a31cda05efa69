/*
 * Walks the chunks of a WAV file that wraps an MP3 stream and finds the stream, its length and its
 * loop without decoding anything. isCompressedWav() is a silent test that goes no further than the
 * first format chunk. readCompressedWav() walks to the file's stated end and checks what it
 * gathered afterwards, so the chunks may come in any order. The result gives offsets into the
 * caller's bytes, not a copy, so those bytes must be kept as long as the stream is needed.
 */
#include "engine/audio/compressed_wav.hpp"

#include <cstring>

namespace kv {

namespace {

constexpr std::uint16_t mpegLayer3 = 0x55;

// Lowest byte first, whatever the machine's own order: 0x24 0x01 0x00 0x00 gives 292. Nothing is
// range-checked here; callers make sure the four bytes exist.
std::uint32_t le32(const Bytes& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 |
           static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t le16(const Bytes& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

bool named(const Bytes& b, std::size_t at, const char* id) {
    return std::memcmp(b.data() + at, id, 4) == 0;
}

bool isWave(const Bytes& b) {
    // The size test must come first, since named() compares four bytes unchecked.
    return b.size() >= 12 && named(b, 0, "RIFF") && named(b, 8, "WAVE");
}

} // namespace

bool isCompressedWav(const Bytes& bytes) {
    if (!isWave(bytes)) return false;
    // The first format chunk, wherever the chunks before it end.
    for (std::size_t at = 12; bytes.size() - at >= 8;) {
        const std::uint64_t size = le32(bytes, at + 4);
        if (named(bytes, at, "fmt "))
            return bytes.size() - at >= 10 && le16(bytes, at + 8) == mpegLayer3;
        // Counted in 64 bits so that a huge size cannot wrap round. A chunk at 12 with 5 bytes
        // ends at 25, and its pad puts the next at 26.
        const std::uint64_t next = at + 8 + size + (size & 1);
        // This also keeps the subtraction in the loop's condition from going below zero.
        if (next > bytes.size()) return false;
        at = static_cast<std::size_t>(next);
    }
    return false;
}

std::optional<CompressedWav> readCompressedWav(const std::string& path, const Bytes& bytes,
                                               const Log& log) {
    const auto refuse = [&](const std::string& why) -> std::optional<CompressedWav> {
        log.warn("cannot decode sound \"%s\": %s; it will be silent", path.c_str(), why.c_str());
        return std::nullopt;
    };
    if (!isWave(bytes)) return refuse("it is not a WAV file");
    // The file's own length, which a cut file falls short of.
    const std::uint64_t end = static_cast<std::uint64_t>(le32(bytes, 4)) + 8;
    if (end > bytes.size()) return refuse("the file is cut short");

    CompressedWav wav;
    bool hasFormat = false, hasLength = false, hasStream = false;
    std::uint16_t format = 0, channels = 0;
    std::optional<std::pair<std::uint32_t, std::uint32_t>> loop;
    for (std::uint64_t at = 12; at + 8 <= end;) {
        const std::size_t chunk = static_cast<std::size_t>(at);
        const std::uint64_t size = le32(bytes, chunk + 4);
        const std::size_t body = chunk + 8;
        const std::string id(bytes.begin() + static_cast<long>(chunk),
                             bytes.begin() + static_cast<long>(chunk) + 4);
        // From here on the whole chunk lies within the bytes, so each kind below needs to test
        // just its own least size.
        if (body + size > end) return refuse("its \"" + id + "\" chunk runs past the file's end");
        // The first format, length and stream chunks count; repeats are skipped.
        if (id == "fmt " && !hasFormat) {
            if (size < 16) return refuse("its format chunk is cut short");
            hasFormat = true;
            format = le16(bytes, body);
            channels = le16(bytes, body + 2);
            wav.rate = le32(bytes, body + 4);
        } else if (id == "fact" && !hasLength) {
            if (size < 4) return refuse("its length chunk is cut short");
            hasLength = true;
            wav.frames = le32(bytes, body);
        } else if (id == "data" && !hasStream) {
            hasStream = true;
            wav.streamAt = body;
            wav.streamSize = static_cast<std::size_t>(size);
        } else if (id == "smpl" && !loop) {
            if (size < 36) return refuse("its sampler chunk is cut short");
            // The count of loops sits 28 bytes in, and the loop records of 24 bytes follow the
            // 36-byte head. The first record's start and end are used. A chunk with no loops
            // leaves the way open for a later one.
            if (le32(bytes, body + 28) > 0) {
                if (size < 36 + 24) return refuse("its sampler chunk is cut short");
                loop = {le32(bytes, body + 36 + 8), le32(bytes, body + 36 + 12)};
            }
        }
        // Chunks are padded to an even length; the last one's pad may be
        // missing.
        at = body + size + (size & 1);
    }
    if (!hasFormat) return refuse("it has no format chunk");
    if (format != mpegLayer3) return refuse("it holds no MP3 stream");
    if (channels == 0 || wav.rate == 0) return refuse("its format gives no channels or no rate");
    if (!hasLength || wav.frames == 0) return refuse("it does not say how long it is");
    if (!hasStream || wav.streamSize == 0) return refuse("it holds no stream");
    // The loop's end is its last sample.
    if (loop) {
        // With 44100 frames the last sample allowed is 44099.
        if (loop->second < loop->first || loop->second >= wav.frames)
            return refuse("its loop lies outside its samples");
        // One is added because the end in seconds lies just after the last sample. At 44100 a
        // second, samples 22050 to 44099 become 0.5 to 1.0.
        wav.loop = LoopPoints{static_cast<double>(loop->first) / wav.rate,
                              (static_cast<double>(loop->second) + 1) / wav.rate};
    }
    return wav;
}

} // namespace kv
