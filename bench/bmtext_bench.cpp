// A steady frame of the bitmap texts of the menu's backdrop: four tickers
// and the wobbling title. Reports the heap allocations made per frame,
// counted by a replaced global operator new; there must be none.
#include "bench/support/count_allocations.hpp"
#include "engine/bmtext/kit.hpp"
#include "game/charsets.hpp"
#include "tests/support/test_engine.hpp"

#include <benchmark/benchmark.h>

using bench::allocations;

namespace {

void BM_SteadyBackdropTextFrame(benchmark::State& state) {
    kv::test::TestEngine t(KORVELLA_ASSET_DIR);
    kv::bmtext::Kit kit(t.engine);
    korvella::registerCharsets(kit);
    auto& layer = t.engine.topLevel(kv::LayoutSpace::Portrait);

    // The menu's four tickers: window, speed, start shift.
    const struct {
        std::size_t window;
        double speed;
        std::optional<double> shift;
    } tickers[] = {{5, 2, 0}, {15, 5, {}}, {15, 5, {}}, {7, 2.5, 0}};
    std::vector<std::shared_ptr<kv::bmtext::BitmapText>> texts;
    for (const auto& ticker : tickers) {
        auto text = kit.newText(layer, {.charset = "FONT2",
                                        .text = "SPIN IT ! SPIN IT !! SPIN IT !!! ",
                                        .charSpacing = -5,
                                        .anchorX = 0});
        kit.startTicker(text, ticker.window, ticker.speed, ticker.shift);
        texts.push_back(std::move(text));
    }
    auto title = kit.newText(layer, {.charset = "FONT1",
                                     .text = "KOR|VEL|LA",
                                     .charSpacing = -5,
                                     .lineSpacing = -4,
                                     .align = kv::bmtext::Align::Centre,
                                     .wrapWidth = 400});
    kit.startWobble(title, 500, 25);
    // Once round every band, so each window has been shown.
    t.wait(20000);

    const std::size_t before = allocations;
    for (auto _ : state)
        t.wait(kv::Engine::frameMs);
    const std::size_t made = allocations - before;
    state.counters["allocs/frame"] =
        static_cast<double>(made) / static_cast<double>(state.iterations());
    state.counters["glyphs"] = static_cast<double>(title->glyphCount());
    if (made > 0) state.SkipWithError("a steady frame allocated");
}
BENCHMARK(BM_SteadyBackdropTextFrame)->Unit(benchmark::kMicrosecond);

} // namespace
