// A steady frame of the main menu: every ticker, the wobble and the rocking
// backdrop running, nothing touched. Reports the heap allocations made per
// frame; there must be none.
#include "bench/support/count_allocations.hpp"
#include "bench/support/page_faults.hpp"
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

// The menu on screen, for the benchmarks that draw it.
struct DrawnMenu {
    std::unique_ptr<kv::sdl::OffscreenGl> context;
    std::unique_ptr<kv::gl::GlRenderer> renderer;
    kv::test::TestEngine t{KORVELLA_ASSET_DIR};
    std::shared_ptr<korvella::App> game;
    const kv::Presentation presentation = kv::Presentation::defaultWindow(false);
    std::size_t allocations = 0;
    long pageFaults = 0;

    bool open(benchmark::State& state) {
        std::string error;
        context = kv::sdl::OffscreenGl::create(error);
        if (!context) {
            state.SkipWithError(("no headless GL context: " + error).c_str());
            return false;
        }
        renderer = std::make_unique<kv::gl::GlRenderer>();
        context->bindTarget(presentation.windowWidth, presentation.windowHeight);
        game = korvella::startGame(t.engine);
        t.wait(1000);
        // The first draws upload the pictures and lay out the texts.
        for (int i = 0; i < 3; ++i) {
            t.wait(kv::Engine::frameMs);
            renderer->draw(t.host.stage(), presentation);
        }
        context->finish();
        allocations = bench::allocations;
        pageFaults = bench::minorPageFaults();
        return true;
    }

    void report(benchmark::State& state) const {
        const double frames = static_cast<double>(state.iterations());
        const kv::FrameStats stats = renderer->lastFrame();
        state.counters["allocations/frame"] =
            static_cast<double>(bench::allocations - allocations) / frames;
        state.counters["pageFaults/frame"] =
            static_cast<double>(bench::minorPageFaults() - pageFaults) / frames;
        state.counters["drawCalls"] = static_cast<double>(stats.drawCalls);
        state.counters["quads"] = static_cast<double>(stats.quads);
        // In whole windows: 1 is every pixel of the window blended once.
        state.counters["blendedWindows"] =
            renderer->blendedPixels() / (presentation.windowWidth * presentation.windowHeight);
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
