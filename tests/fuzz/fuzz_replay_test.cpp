// Every kept input of each fuzzer, its seed corpus and every input that ever
// crashed it, fed to its entry as the fuzzer would.
#include "tests/fuzz/fuzz_targets.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Feeds each target the files of its two folders, straight through the functions the fuzzers call,
// so no fuzzing engine is needed. Each entry returns 0 whenever it returns, so what is tested is
// that it comes back without crashing or throwing.
TEST(FuzzReplay, EveryKeptInputOfEveryFuzzerPassesThrough) {
    const struct {
        const char* name;
        int (*entry)(const std::uint8_t*, std::size_t);
    } targets[] = {
        {"script", korvella::fuzz::script},
        {"charset", korvella::fuzz::charsetData},
        {"theme_layout", korvella::fuzz::themeLayout},
        {"theme", korvella::fuzz::theme},
        {"prompts", korvella::fuzz::prompts},
        {"asset_check", korvella::fuzz::assetCheck},
        {"save", korvella::fuzz::save},
        {"font", korvella::fuzz::font},
        {"picture", korvella::fuzz::picture},
    };
    const fs::path root = fs::path(KORVELLA_TEST_DATA) / "fuzz";
    for (const auto& target : targets) {
        int fed = 0;
        for (const char* kept : {"corpus", "crashes"}) {
            const fs::path folder = root / kept / target.name;
            // A fuzzer with no crashes folder is passed over here; a missing corpus is caught by
            // the count after the loop.
            if (!fs::is_directory(folder)) continue;
            for (const auto& entry : fs::directory_iterator(folder)) {
                std::ifstream in(entry.path(), std::ios::binary);
                // The extra parentheses round the first iterator keep this from being read as a
                // function declaration.
                const std::vector<std::uint8_t> input((std::istreambuf_iterator<char>(in)),
                                                      std::istreambuf_iterator<char>());
                SCOPED_TRACE(entry.path().string());
                EXPECT_EQ(target.entry(input.data(), input.size()), 0);
                ++fed;
            }
        }
        // Each fuzzer keeps a seed corpus.
        EXPECT_GT(fed, 0) << target.name;
    }
    // Removed only after the last target, since assetCheck makes its folders once per process and
    // could not write into them again.
    fs::remove_all(korvella::fuzz::scratchFolder());
}

} // namespace
