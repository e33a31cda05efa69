// PNG files from RGBA pixels: the simulator's shots, and the pictures that
// tests and benchmarks make for themselves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kv::sim {

// RGBA rows top to bottom; false when the file cannot be written.
bool writePng(const std::string& path, int width, int height,
              const std::vector<std::uint8_t>& rgba);

} // namespace kv::sim
