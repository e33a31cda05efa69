// Engine hot paths: stepping many tweens, hit testing through many objects.
#include "tests/support/test_engine.hpp"

#include <benchmark/benchmark.h>

namespace {

// Steps the tween set directly, so the time measured is that of the tweens and not of a whole
// engine frame. Creating the objects stays outside the measured loop.
void BM_Step10000Tweens(benchmark::State& state) {
    kv::test::TestEngine t;
    auto& layer = t.engine.topLevel(kv::LayoutSpace::Portrait);
    for (int i = 0; i < 10000; ++i) {
        auto rect = t.engine.newRect(layer, {.width = 4, .height = 4});
        // Long enough that none ends while measured.
        t.engine.tween(rect, {.x = 300, .y = 400, .alpha = 0.2, .rotation = 720, .time = 1e9});
    }
    // step() is given a running time, not a difference, so this has to keep growing from one
    // iteration to the next.
    double now = 0;
    for (auto _ : state) {
        now += kv::Engine::frameMs;
        t.host.tweens().step(now);
    }
    // Reads 10000 as long as no tween has ended; a lower figure would mean that the steps did less
    // work than the name says.
    state.counters["tweens"] = static_cast<double>(t.host.tweens().running());
}
BENCHMARK(BM_Step10000Tweens)->Unit(benchmark::kMicrosecond);

void BM_HitTestThroughObjects(benchmark::State& state) {
    kv::test::TestEngine t;
    auto& layer = t.engine.topLevel(kv::LayoutSpace::Portrait);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        // A grid 100 columns wide. With 10000 objects the rows reach y = 99 * 4.8 = 475.2, past
        // the touch at 243; with 1000 they end at 43.2, so that run measures a search in which the
        // touch lies well below every object.
        auto rect = t.engine.newRect(layer, {.width = 6,
                                             .height = 6,
                                             .x = (i % 100) * 3.2,
                                             .y = (i / 100) * 4.8,
                                             .rotation = static_cast<double>(i % 360)});
        // Every second object is mirrored, so the test also meets negative scales.
        rect->xScale = (i % 2) ? -1 : 1;
        rect->addTouchListener(
            kv::TouchListener::keyed(&t, [](const kv::TouchEvent&) { return false; }));
    }
    const kv::Group* roots[] = {&t.host.stage()};
    for (auto _ : state) {
        auto hits = kv::TouchInput::hitsAt({161, 243}, roots);
        // Keeps the compiler from dropping a result that nothing else reads.
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_HitTestThroughObjects)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same objects in 100 groups of 100, a group to a strip of the screen:
// the groups the finger misses are passed by whole.
void BM_HitTestThroughGroups(benchmark::State& state) {
    kv::test::TestEngine t;
    auto& layer = t.engine.topLevel(kv::LayoutSpace::Portrait);
    for (int g = 0; g < 100; ++g) {
        // Group 50 lies at y = 240 and its object 50 at x = 160, just where object 5050 lies in
        // the flat grid, so the time can be set against the 10000 run above.
        auto group = t.engine.newGroup(layer, {.y = g * 4.8});
        for (int i = 0; i < 100; ++i) {
            auto rect = t.engine.newRect(*group, {.width = 6,
                                                  .height = 6,
                                                  .x = i * 3.2,
                                                  .rotation = static_cast<double>((g + i) % 360)});
            rect->addTouchListener(
                kv::TouchListener::keyed(&t, [](const kv::TouchEvent&) { return false; }));
        }
    }
    const kv::Group* roots[] = {&t.host.stage()};
    for (auto _ : state) {
        auto hits = kv::TouchInput::hitsAt({161, 243}, roots);
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_HitTestThroughGroups)->Unit(benchmark::kMicrosecond);

// Ten thousand small turned rectangles over the portrait layer, each with a
// touch listener, for the hit tests after mass moves.
std::vector<std::shared_ptr<kv::RoundedRect>> tenThousandTouchableRects(kv::test::TestEngine& t) {
    auto& layer = t.engine.topLevel(kv::LayoutSpace::Portrait);
    std::vector<std::shared_ptr<kv::RoundedRect>> rects;
    for (int i = 0; i < 10000; ++i) {
        rects.push_back(t.engine.newRect(layer, {.width = 6,
                                                 .height = 6,
                                                 .x = (i % 100) * 3.2,
                                                 .y = (i / 100) * 4.8,
                                                 .rotation = static_cast<double>(i % 360)}));
        rects.back()->addTouchListener(
            kv::TouchListener::keyed(&t, [](const kv::TouchEvent&) { return false; }));
    }
    return rects;
}

// The worst case for kept bounds: every object moved since the last touch,
// so all of them are read again.
void BM_HitTestAfterEveryObjectMoved(benchmark::State& state) {
    kv::test::TestEngine t;
    const auto rects = tenThousandTouchableRects(t);
    const kv::Group* roots[] = {&t.host.stage()};
    double shift = 0.25;
    for (auto _ : state) {
        shift = -shift;
        for (const auto& rect : rects)
            rect->x += shift;
        auto hits = kv::TouchInput::hitsAt({161, 243}, roots);
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_HitTestAfterEveryObjectMoved)->Unit(benchmark::kMicrosecond);

// The hit test alone, right after every object moved: the moves, the
// frame's own work, are left out of the time.
void BM_HitTestRightAfterEveryObjectMoved(benchmark::State& state) {
    kv::test::TestEngine t;
    const auto rects = tenThousandTouchableRects(t);
    const kv::Group* roots[] = {&t.host.stage()};
    double shift = 0.25;
    std::size_t found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        shift = -shift;
        for (const auto& rect : rects)
            rect->x += shift;
        state.ResumeTiming();
        auto hits = kv::TouchInput::hitsAt({161, 243}, roots);
        found = hits.size();
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = static_cast<double>(found);
}
BENCHMARK(BM_HitTestRightAfterEveryObjectMoved)->Unit(benchmark::kMicrosecond);

} // namespace
