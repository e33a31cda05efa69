// A steady frame of the main menu: every ticker, the wobble and the rocking
// backdrop running, nothing touched. Reports the heap allocations made per
// frame; there must be none.
#include "bench/support/offscreen_drawing.hpp"
#include "frame/startup.hpp"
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

// The menu on screen, for the benchmarks that draw it.
struct DrawnMenu : bench::OffscreenDrawing {
    kv::test::TestEngine t{KORVELLA_ASSET_DIR};
    std::shared_ptr<korvella::App> game;

    bool open(benchmark::State& state) {
        if (!openDrawing(state)) return false;
        game = korvella::startGame(t.engine);
        t.wait(1000);
        // The first draws upload the pictures and lay out the texts.
        for (int i = 0; i < 3; ++i) {
            t.wait(kv::Engine::frameMs);
            renderer->draw(t.host.stage(), presentation);
        }
        context->finish();
        startCounting();
        return true;
    }
};

// The same frame with the renderer's CPU half: building the batch and
// handing its vertices to GL.
void BM_SteadyMenuFrameWithDrawSubmission(benchmark::State& state) {
    DrawnMenu menu;
    if (!menu.open(state)) return;
    for (auto _ : state) {
        menu.t.wait(kv::Engine::frameMs);
        menu.renderer->prepare(menu.t.host.stage(), menu.presentation);
        state.PauseTiming();
        menu.renderer->submit(menu.presentation);
        menu.context->finish();
        state.ResumeTiming();
    }
    menu.report(state);
}
BENCHMARK(BM_SteadyMenuFrameWithDrawSubmission)->Unit(benchmark::kMicrosecond);

// The whole frame, drawn and rasterized: on this machine's software
// rasterizer, mostly the pixels blended.
void BM_SteadyMenuFrameDrawn(benchmark::State& state) {
    DrawnMenu menu;
    if (!menu.open(state)) return;
    for (auto _ : state) {
        menu.t.wait(kv::Engine::frameMs);
        menu.renderer->draw(menu.t.host.stage(), menu.presentation);
        menu.context->finish();
    }
    menu.report(state);
}
BENCHMARK(BM_SteadyMenuFrameDrawn)->Unit(benchmark::kMicrosecond);

} // namespace
