// How the engine's bookkeeping grows with the number of tweens, timers,
// frame callbacks and children: each should cost in proportion to N, and a
// steady frame of restarting timers should allocate nothing.
#include "bench/support/count_allocations.hpp"
#include "tests/support/test_engine.hpp"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr double longMs = 1e9;

void BM_CancelEveryTween(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    kv::test::TestEngine t;
    auto rect = t.engine.newRect(t.engine.topLevel(kv::LayoutSpace::Portrait), {.width = 4});
    std::vector<kv::TweenHandle> handles(count);
    for (auto _ : state) {
        state.PauseTiming();
        for (auto& handle : handles)
            handle = t.engine.tween(rect, {.x = 300, .time = longMs});
        state.ResumeTiming();
        // In the order started, the way a screen cancels what it began.
        for (const auto& handle : handles)
            t.engine.cancelTween(handle);
        state.PauseTiming();
        t.host.tweens().step(t.host.nowMs());
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CancelEveryTween)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_RemoveChildrenOldestFirst(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    kv::test::TestEngine t;
    auto& layer = t.engine.topLevel(kv::LayoutSpace::Portrait);
    // Kept alive apart, so that only the removal is measured.
    std::vector<kv::ObjectRef> kept;
    kept.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        kept.push_back(t.engine.newRect(layer, {.width = 4}));
    auto group = t.engine.newGroup(layer);
    for (auto _ : state) {
        state.PauseTiming();
        for (const auto& object : kept)
            group->insert(object);
        state.ResumeTiming();
        while (group->size() > 0)
            group->children().front()->removeSelf();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RemoveChildrenOldestFirst)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_RemoveEveryFrameCallback(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    kv::test::TestEngine t;
    std::vector<kv::FrameHandle> handles(count);
    for (auto _ : state) {
        state.PauseTiming();
        for (auto& handle : handles)
            handle = t.engine.onFrame([] {});
        state.ResumeTiming();
        for (const auto& handle : handles)
            t.engine.removeFrame(handle);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RemoveEveryFrameCallback)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// Timers that start themselves again when they fire, spread so that about a
// thirtieth of them fire in each frame: the cost of one frame.
struct Restarting {
    kv::Engine* engine;
    std::size_t fired = 0;
    void start(std::size_t delayFrames) {
        engine->after(static_cast<double>(delayFrames) * kv::Engine::frameMs, [this] {
            ++fired;
            start(30);
        });
    }
};

void BM_RestartingTimersFrame(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    kv::test::TestEngine t;
    Restarting restarting{&t.engine};
    for (std::size_t i = 0; i < count; ++i)
        restarting.start(1 + i % 30);
    // Once round, so that every slot and queue has its room.
    t.wait(2000);
    std::size_t allocations = 0, frames = 0;
    for (auto _ : state) {
        const std::size_t before = bench::allocations;
        t.host.advanceBy(kv::Engine::frameMs);
        allocations += bench::allocations - before;
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<std::size_t>(frames, 1));
    state.counters["fired/frame"] = static_cast<double>(count) / 30;
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RestartingTimersFrame)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

} // namespace
