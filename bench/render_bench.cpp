// Drawing 10,000 turned, faded sprites of one picture through the headless
// GL context: how many draw calls, and what the frame costs the CPU.
#include "bench/support/offscreen_drawing.hpp"
#include "engine/platform/sim/png_file.hpp"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <unistd.h>

namespace {

constexpr int spriteCount = 10000;

struct SpriteScene : bench::OffscreenDrawing {
    kv::Group stage;

    bool open(benchmark::State& state) {
        if (!openDrawing(state)) return false;

        // One 32 x 32 picture with soft edges.
        const std::string file = "/tmp/korvella_bench_sprite_" + std::to_string(getpid()) + ".png";
        std::vector<std::uint8_t> rgba;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const int d = (x - 16) * (x - 16) + (y - 16) * (y - 16);
                rgba.insert(rgba.end(), {255, static_cast<std::uint8_t>(8 * x),
                                         static_cast<std::uint8_t>(8 * y),
                                         static_cast<std::uint8_t>(d < 256 ? 255 : 0)});
            }
        kv::sim::writePng(file, 32, 32, rgba);
        const kv::Log log;
        kv::ImageStore images("", log);
        const kv::ImageRef source = images.get(file);
        source->pixels();
        std::remove(file.c_str());

        for (int i = 0; i < spriteCount; ++i) {
            auto sprite = std::make_shared<kv::Image>(source, 32, 32);
            sprite->x = (i * 37) % 320;
            sprite->y = (i * 53) % 480;
            sprite->rotation = (i * 7) % 360;
            sprite->alpha = 0.3 + 0.7 * (i % 10) / 10.0;
            sprite->xScale = sprite->yScale = 0.5 + (i % 4) * 0.25;
            stage.insert(sprite);
        }
        return true;
    }

    // The first frame uploads the picture and makes the buffers; the
    // renderer keeps the frame it drew beside the one it builds, and the
    // second frame makes the room of the other.
    void warmUp() {
        for (int i = 0; i < 2; ++i)
            renderer->draw(stage, presentation);
        context->finish();
    }
};

// The CPU side of a frame: walking the stage, building the batch and handing
// its vertices to GL. What GL does with them afterwards is the GPU's work.
void BM_TenThousandSpritesCpuSide(benchmark::State& state) {
    SpriteScene scene;
    if (!scene.open(state)) return;
    scene.warmUp();
    scene.startCounting();
    for (auto _ : state) {
        scene.renderer->prepare(scene.stage, scene.presentation);
        state.PauseTiming();
        scene.renderer->submit(scene.presentation);
        scene.context->finish();
        state.ResumeTiming();
    }
    scene.report(state);
}
BENCHMARK(BM_TenThousandSpritesCpuSide)->Unit(benchmark::kMillisecond);

// draw() as a platform calls it, up to the return of the draw calls. Mesa's
// software rasterizer shades and bins the vertices inside the draw call, on
// this thread, so on this machine this includes what a GPU would do.
void BM_TenThousandSpritesDrawCall(benchmark::State& state) {
    SpriteScene scene;
    if (!scene.open(state)) return;
    scene.warmUp();
    scene.startCounting();
    for (auto _ : state) {
        scene.renderer->draw(scene.stage, scene.presentation);
        state.PauseTiming();
        scene.context->finish();
        state.ResumeTiming();
    }
    scene.report(state);
}
BENCHMARK(BM_TenThousandSpritesDrawCall)->Unit(benchmark::kMillisecond);

// The whole frame with the rasterizing done: a figure for this machine.
void BM_TenThousandSpritesWholeFrame(benchmark::State& state) {
    SpriteScene scene;
    if (!scene.open(state)) return;
    scene.warmUp();
    scene.startCounting();
    for (auto _ : state) {
        scene.renderer->draw(scene.stage, scene.presentation);
        scene.context->finish();
    }
    scene.report(state);
}
BENCHMARK(BM_TenThousandSpritesWholeFrame)->Unit(benchmark::kMillisecond);

// Only the batch building, no GL calls at all.
void BM_TenThousandSpritesBuildOnly(benchmark::State& state) {
    struct Textures final : kv::TextureSource {
        kv::TextureRegion image(const kv::ImageRef&) override { return {2, {0, 0, 1, 1}, {}}; }
        unsigned mask(const kv::ImageRef&) override { return 3; }
        kv::TextLine text(const kv::Text&, double) override { return {}; }
        unsigned white() override { return 1; }
        std::optional<kv::Point> whiteIn(unsigned) override { return kv::Point{0.5, 0.5}; }
        unsigned solid() override { return 1; }
    } textures;
    const kv::ImageRef source = kv::ImageStore::placeholder("sprite.png");
    kv::Group stage;
    for (int i = 0; i < spriteCount; ++i) {
        auto sprite = std::make_shared<kv::Image>(source, 32, 32);
        sprite->x = (i * 37) % 320;
        sprite->y = (i * 53) % 480;
        sprite->rotation = (i * 7) % 360;
        sprite->alpha = 0.3 + 0.7 * (i % 10) / 10.0;
        stage.insert(sprite);
    }
    kv::DrawList list;
    for (auto _ : state) {
        list.build(stage, kv::Presentation::defaultWindow(false), textures);
        benchmark::DoNotOptimize(list.vertices().data());
    }
    // No GL here: the batches a renderer would draw, one draw call or more each.
    state.counters["batches"] = static_cast<double>(list.stats().drawCalls);
}
BENCHMARK(BM_TenThousandSpritesBuildOnly)->Unit(benchmark::kMillisecond);

} // namespace
