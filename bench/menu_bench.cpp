// A steady frame of the main menu: every ticker, the wobble and the rocking
// backdrop running, nothing touched. Reports the heap allocations made per
// frame; there must be none.
#include "bench/support/count_allocations.hpp"
#include "frame/app.hpp"
#include "tests/support/test_engine.hpp"

#include <benchmark/benchmark.h>

namespace {

void BM_SteadyMenuFrame(benchmark::State& state) {
    kv::test::TestEngine t(KORVELLA_ASSET_DIR);
    const auto game = korvella::startGame(t.engine);
    // Past the fade in, with the frame callback registered.
    t.wait(1000);
    const std::size_t before = bench::allocations;
    std::size_t frames = 0;
    for (auto _ : state) {
        t.wait(kv::Engine::frameMs);
        ++frames;
    }
    state.counters["allocations/frame"] =
        static_cast<double>(bench::allocations - before) / static_cast<double>(frames);
}
BENCHMARK(BM_SteadyMenuFrame)->Unit(benchmark::kMicrosecond);

} // namespace
