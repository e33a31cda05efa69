// SHA-256 of a file's bytes, for checking an asset against the digest the
// asset generator wrote into the folder's manifest.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace kv {

using Sha256Digest = std::array<std::uint8_t, 32>;

// With the processor's SHA instructions where it has them, unless a test
// asks for the plain form.
Sha256Digest sha256(const std::uint8_t* data, std::size_t size, bool processorInstructions = true);
// Lower-case hex, 64 characters.
std::string hexOf(const Sha256Digest& digest);

} // namespace kv
