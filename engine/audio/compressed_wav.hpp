// A WAV file whose samples are an MP3 stream (format 0x55), as the web
// download carries the game's sounds: the stream, which a browser decodes, its
// length in samples (fact chunk) and its loop (sampler chunk), which the
// browser's decoder does not see. The stream keeps its encoder's delay and
// padding in its own tag; the loop is in the stream's samples once those are
// dropped, and the file holds enough of the loop on either side of it that a
// decoder that drops them or not still goes round cleanly.
#pragma once

#include "engine/assets/asset_files.hpp"
#include "engine/audio/wav_loop.hpp"
#include "engine/core/log.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace kv {

struct CompressedWav {
    // The stream, within the file's bytes.
    std::size_t streamAt = 0;
    std::size_t streamSize = 0;
    std::uint32_t rate = 0;
    std::uint32_t frames = 0;
    std::optional<LoopPoints> loop;
};

// Whether the bytes begin as a WAV file whose format is MPEG layer 3, damaged
// or not.
bool isCompressedWav(const Bytes& bytes);

// Such a file's stream and loop. Nothing for one that is damaged (cut short,
// a chunk that runs past its end, no format, length or stream, a loop outside
// its samples), named on the log with why, the sound then silent.
std::optional<CompressedWav> readCompressedWav(const std::string& path, const Bytes& bytes,
                                               const Log& log);

} // namespace kv
