// The game's start up to its first frame, drawn: the engine made, every
// start-up file read (and, in a folder with a manifest, checked against its
// length and SHA-256), the menu built and the first frame's pictures decoded
// and uploaded. Arg 1 is the same folder without its manifest, read
// unchecked: the difference is what the check costs the start.
#include "bench/support/offscreen_drawing.hpp"
#include "frame/startup.hpp"
#include "tests/support/test_engine.hpp"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A copy of the generated folder without its .manifest, made once and
// removed as the benchmarks end.
struct UncheckedCopy {
    UncheckedCopy() {
        fs::remove_all(path);
        fs::copy(KORVELLA_ASSET_DIR, path, fs::copy_options::recursive);
        fs::remove(path / ".manifest");
    }
    ~UncheckedCopy() { fs::remove_all(path); }
    const fs::path path =
        fs::temp_directory_path() / ("korvella_bench_unchecked_" + std::to_string(getpid()));
};

const std::string uncheckedFolder() {
    static const UncheckedCopy copy;
    return copy.path.string();
}

void BM_StartToFirstFrameDrawn(benchmark::State& state) {
    bench::OffscreenDrawing drawing;
    if (!drawing.openDrawing(state)) return;
    const std::string folder =
        state.range(0) == 0 ? std::string(KORVELLA_ASSET_DIR) : uncheckedFolder();
    for (auto _ : state) {
        // A renderer of its own each time, so that every picture is decoded and uploaded.
        state.PauseTiming();
        drawing.renderer = std::make_unique<kv::gl::GlRenderer>();
        state.ResumeTiming();
        kv::test::TestEngine t(folder);
        const auto game = korvella::startGame(t.engine);
        t.wait(kv::Engine::frameMs);
        drawing.renderer->draw(t.host.stage(), drawing.presentation);
        drawing.context->finish();
    }
}
BENCHMARK(BM_StartToFirstFrameDrawn)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The first drawn menu frame at either picture set, as the web build's first
// package makes it (argument: device pixels a unit).
void BM_FirstMenuFrame(benchmark::State& state) {
    const bool sharp = state.range(0) == 2;
    bench::OffscreenDrawing drawing;
    if (!drawing.openDrawing(state)) return;
    for (auto _ : state) {
        kv::test::TestEngine t(KORVELLA_ASSET_DIR);
        t.engine.images().setDevicePixelsPerUnit(sharp ? 2 : 1);
        t.host.start([](kv::Engine& engine) -> std::shared_ptr<void> {
            return korvella::startGame(engine);
        });
        t.wait(kv::Engine::frameMs);
        drawing.renderer->draw(t.host.stage(), drawing.presentation);
        drawing.context->finish();
        state.PauseTiming();
        // A fresh renderer for the next start: no picture is uploaded yet.
        drawing.renderer = std::make_unique<kv::gl::GlRenderer>();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstMenuFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
