// One fuzzer: FUZZ_ENTRY names the entry of tests/fuzz/fuzz_targets.hpp.
#include "tests/fuzz/fuzz_targets.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return korvella::fuzz::FUZZ_ENTRY(data, size);
}
