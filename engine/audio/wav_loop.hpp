// Where a WAV file's loop goes round: the first loop of its sampler chunk
// ("smpl"), which the decoders ignore. A loop file holds a little of its end
// before the loop and of its start after it, so that resampling on load
// leaves the seam clean; playing between these points repeats without a click.
#pragma once

#include "engine/assets/asset_files.hpp"

#include <optional>

namespace kv {

struct LoopPoints {
    // Seconds from the start of the sound; the end is where the loop's last
    // sample ends.
    double start = 0;
    double end = 0;
};

// Nothing for a file that is not a WAV, has no such loop or a loop that does
// not lie within its samples. A WAV holding an MP3 stream counts its samples
// in the stream (compressed_wav.hpp).
std::optional<LoopPoints> wavLoop(const Bytes& bytes);

} // namespace kv
