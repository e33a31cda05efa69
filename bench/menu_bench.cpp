// A steady frame of the main menu: every ticker, the wobble and the rocking
// backdrop running, nothing touched. Reports the heap allocations made per
// frame; there must be none.
#include "bench/support/count_allocations.hpp"
#include "engine/platform/sdl/offscreen_gl.hpp"
#include "engine/render/gl/gl_renderer.hpp"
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

// The same frame with the renderer's CPU half: building the batch and
// handing its vertices to GL.
void BM_SteadyMenuFrameWithDrawSubmission(benchmark::State& state) {
    std::string error;
    const auto context = kv::sdl::OffscreenGl::create(error);
    if (!context) {
        state.SkipWithError(("no headless GL context: " + error).c_str());
        return;
    }
    kv::gl::GlRenderer renderer;
    const kv::Presentation presentation = kv::Presentation::defaultWindow(false);
    context->bindTarget(presentation.windowWidth, presentation.windowHeight);

    kv::test::TestEngine t(KORVELLA_ASSET_DIR);
    const auto game = korvella::startGame(t.engine);
    t.wait(1000);
    // The first draws upload the pictures and the texts.
    for (int i = 0; i < 3; ++i) {
        t.wait(kv::Engine::frameMs);
        renderer.draw(t.host.stage(), presentation);
    }
    const std::size_t before = bench::allocations;
    std::size_t frames = 0;
    for (auto _ : state) {
        t.wait(kv::Engine::frameMs);
        renderer.prepare(t.host.stage(), presentation);
        state.PauseTiming();
        renderer.submit(presentation);
        state.ResumeTiming();
        ++frames;
    }
    state.counters["allocations/frame"] =
        static_cast<double>(bench::allocations - before) / static_cast<double>(frames);
    state.counters["drawCalls"] = static_cast<double>(renderer.lastFrame().drawCalls);
}
BENCHMARK(BM_SteadyMenuFrameWithDrawSubmission)->Unit(benchmark::kMicrosecond);

} // namespace
