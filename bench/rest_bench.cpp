// Frames presented over ten seconds of a screen at rest: a frame that
// changes nothing on screen is neither drawn nor presented, so a screen where
// nothing moves presents none, and the menu, whose backdrop always moves,
// presents all 300. `presented` is the count of the 300 frames.
#include "bench/support/offscreen_drawing.hpp"
#include "frame/startup.hpp"
#include "tests/support/test_engine.hpp"

#include <benchmark/benchmark.h>
#include <functional>
#include <string>

namespace {

constexpr int restFrames = 300;

// The first object of the tree with that tag, or null.
const kv::DisplayObject* tagged(const kv::DisplayObject& object, int id) {
    if (object.id && *object.id == id) return &object;
    if (object.kind() != kv::ObjectKind::Group) return nullptr;
    for (const auto& child : static_cast<const kv::Group&>(object).children())
        if (const kv::DisplayObject* found = tagged(*child, id)) return found;
    return nullptr;
}

void tapObject(kv::test::TestEngine& t, const kv::DisplayObject& object) {
    const kv::Point at = object.worldTransform().apply({0, 0});
    t.tap(at.x, at.y);
}

// Goes to the scene, lets it settle (and `then` bring it to the state
// measured), then counts the frames presented over ten seconds untouched.
void atRest(benchmark::State& state, const std::string& scene,
            const std::function<void(kv::test::TestEngine&)>& then = {}) {
    bench::OffscreenDrawing drawing;
    if (!drawing.openDrawing(state)) return;
    kv::test::TestEngine t(KORVELLA_ASSET_DIR);
    t.engine.images().setDevicePixelsPerUnit(drawing.presentation.devicePixelsPerUnit());
    const auto game = korvella::startGame(t.engine);
    t.wait(1000);
    if (scene != "menu") t.host.gotoScene(scene, kv::Effect::None, 0);
    t.wait(3000);
    if (then) {
        then(t);
        t.wait(3000);
    }
    const kv::Presentation& presentation = drawing.presentation;
    int presented = 0;
    for (auto _ : state) {
        drawing.renderer->draw(t.host.stage(), presentation);
        presented = 0;
        for (int frame = 0; frame < restFrames; ++frame) {
            t.wait(kv::Engine::frameMs);
            presented += drawing.renderer->drawIfChanged(t.host.stage(), presentation);
        }
        drawing.context->finish();
    }
    state.counters["presented"] = presented;
    // What was measured: the scene on screen, and what of it the test put up.
    std::string label = t.host.scenes().current();
    if (const kv::Group* view = t.host.scenes().currentView())
        if (const kv::DisplayObject* results = view->find("results"); results && results->visible)
            label += ", its results shown";
    state.SetLabel(label);
}

void BM_FramesAtRest(benchmark::State& state, const char* scene) {
    atRest(state, scene);
}

// The party round's results, after END.
void BM_FramesAtRestPartyResults(benchmark::State& state) {
    atRest(state, "party", [](kv::test::TestEngine& t) {
        if (const kv::Group* view = t.host.scenes().currentView())
            if (const kv::DisplayObject* end = tagged(*view, 9)) tapObject(t, *end);
    });
}

#define AT_REST(scene) BENCHMARK_CAPTURE(BM_FramesAtRest, scene, #scene)->Iterations(1)
AT_REST(menu);
AT_REST(g5);
AT_REST(g6);
AT_REST(g7);
AT_REST(g8);
AT_REST(party);
BENCHMARK(BM_FramesAtRestPartyResults)->Iterations(1);
AT_REST(myvalut);
AT_REST(howtoplay);
AT_REST(map);
AT_REST(beachmarket);
AT_REST(menu1);
AT_REST(g1);
AT_REST(g2);
AT_REST(g3);
AT_REST(g4);
AT_REST(b01m);
AT_REST(scene1);

} // namespace
