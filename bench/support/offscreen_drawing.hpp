// A headless GL context with a renderer bound to the default window, for the
// benchmarks that draw, and the counters they report per frame: draw calls,
// as GL was asked for them, quads, blended windows, heap allocations and
// page faults.
#pragma once

#include "bench/support/count_allocations.hpp"
#include "bench/support/page_faults.hpp"
#include "engine/render/gl/gl_renderer.hpp"
#include "engine/render/gl/offscreen_gl.hpp"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace bench {

struct OffscreenDrawing {
    std::unique_ptr<kv::gl::OffscreenGl> context;
    std::unique_ptr<kv::gl::GlRenderer> renderer;
    kv::Presentation presentation = kv::Presentation::defaultWindow(false);

    // Skips the benchmark, saying why, where no context or renderer can be had.
    bool openDrawing(benchmark::State& state) {
        std::string error;
        context = kv::gl::OffscreenGl::create(error);
        if (!context) {
            state.SkipWithError(("no headless GL context: " + error).c_str());
            return false;
        }
        renderer = std::make_unique<kv::gl::GlRenderer>();
        if (!renderer->ready()) {
            state.SkipWithError(renderer->error().c_str());
            return false;
        }
        context->bindTarget(presentation.windowWidth, presentation.windowHeight);
        return true;
    }

    // Heap allocations and page faults from here to report(), a frame.
    void startCounting() {
        allocationsAtStart = allocations;
        pageFaultsAtStart = minorPageFaults();
    }

    void report(benchmark::State& state) const {
        // Read before the counters are set: each new counter is an
        // allocation of the report, not of a frame.
        const std::size_t allocated = allocations - allocationsAtStart;
        const long faulted = minorPageFaults() - pageFaultsAtStart;
        const kv::FrameStats stats = renderer->lastFrame();
        const double frames = static_cast<double>(state.iterations());
        state.counters["drawCalls"] = static_cast<double>(stats.drawCalls);
        state.counters["quads"] = static_cast<double>(stats.quads);
        // In whole windows: 1 is every pixel of the window blended once.
        state.counters["blendedWindows"] =
            renderer->blendedPixels() / (presentation.windowWidth * presentation.windowHeight);
        state.counters["allocations/frame"] = static_cast<double>(allocated) / frames;
        state.counters["pageFaults/frame"] = static_cast<double>(faulted) / frames;
    }

    std::size_t allocationsAtStart = 0;
    long pageFaultsAtStart = 0;
};

} // namespace bench
