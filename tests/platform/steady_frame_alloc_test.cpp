// A steady frame allocates nothing: the menu with its backdrop running and
// nothing touched, the spin screen while the bottle turns, the party round
// at rest, spinning and with its card open. Counted over the whole game
// through its host, the frame's work and its drawing apart, on this thread
// only (a GL driver's own threads are not the game's).
#include "bench/support/count_allocations.hpp"
#include "engine/render/gl/gl_renderer.hpp"
#include "engine/render/gl/offscreen_gl.hpp"
#include "party/party_round.hpp"
#include "tests/support/game_rig.hpp"
#include "tests/support/test_engine.hpp"

#include <cstdlib>
#include <gtest/gtest.h>
#include <new>
#include <optional>

namespace {

// The allocations made by what runs.
template <typename Work> std::size_t allocationsOf(Work&& work) {
    const std::size_t before = bench::allocations;
    work();
    return bench::allocations - before;
}

using korvella::party::PartyRound;

// A round of five on its screen, settled.
void roundOfFive(korvella::test::GameRig& rig) {
    rig.go("party");
    rig.wait(100);
    rig.module<PartyRound>("party").startRound({.seats = 5});
    rig.wait(2000);
}

// A tap on the round's background spins the bottle at random.
constexpr kv::Point roundBackground{600, 300};

struct SteadyCase {
    const char* name;
    kv::LayoutSpace touchSpace;
    // Brings the game to the steady state of the case: the screen entered
    // and settled, its touches given and a few frames run after them, so
    // that whatever is made once for the run (or once for the spin) has
    // been made.
    void (*settle)(korvella::test::GameRig& rig);
    const char* scene;
    // The round's stage while measured, for the round's cases.
    std::optional<PartyRound::Stage> stage = std::nullopt;
};

const SteadyCase steadyCases[] = {
    {"menu, backdrop running", kv::LayoutSpace::Portrait,
     [](korvella::test::GameRig& rig) {
         rig.go("menu");
         rig.wait(2000);
     },
     "menu"},
    {"spin screen, bottle turning", kv::LayoutSpace::Canvas,
     [](korvella::test::GameRig& rig) {
         rig.go("g5");
         rig.wait(2000);
         rig.tap(320, 100);
         rig.wait(10 * kv::Engine::frameMs);
     },
     "g5"},
    {"party round at rest", kv::LayoutSpace::Canvas, roundOfFive, "party",
     PartyRound::Stage::Resting},
    {"party round, bottle turning", kv::LayoutSpace::Canvas,
     [](korvella::test::GameRig& rig) {
         roundOfFive(rig);
         rig.tap(roundBackground);
         rig.wait(10 * kv::Engine::frameMs);
     },
     "party", PartyRound::Stage::Spinning},
    {"party round, card open", kv::LayoutSpace::Canvas,
     [](korvella::test::GameRig& rig) {
         roundOfFive(rig);
         rig.tap(roundBackground);
         rig.wait(6000 + 1300 + 10 * kv::Engine::frameMs);
     },
     "party", PartyRound::Stage::Card},
};

constexpr int measuredFrames = 40;

void settle(korvella::test::GameRig& rig, const SteadyCase& c) {
    korvella::loadThemes(rig.app.GUI);
    c.settle(rig);
}

// The case's screen, and its stage for the round, as it was measured.
void expectStillThere(korvella::test::GameRig& rig, const SteadyCase& c) {
    EXPECT_EQ(rig.host.scenes().current(), c.scene) << c.name;
    if (c.stage) {
        EXPECT_EQ(rig.module<PartyRound>("party").stage(), *c.stage) << c.name;
    }
}

TEST(SteadyFrame, TheCountSeesAnAllocation) {
    std::vector<int> grown;
    EXPECT_EQ(allocationsOf([&] { grown.push_back(1); }), 1u);
    EXPECT_EQ(allocationsOf([&] { grown.clear(); }), 0u);
}

// What a screen keeps going by itself: tweens that start again when they
// finish, timers that start again when they fire, a frame callback that
// hands over to a new one every frame.
struct Churn {
    kv::Engine& engine;
    std::vector<std::shared_ptr<kv::RoundedRect>> rects;
    kv::FrameHandle callback;
    int restarts = 0;

    void tweenAgain(std::size_t i) {
        ++restarts;
        const double to = rects[i]->x < 100 ? 200 : 0;
        engine.tween(rects[i], {.x = to,
                                .time = 100 + 10 * static_cast<double>(i),
                                .onComplete = [this, i] { tweenAgain(i); }});
    }
    void timerAgain() {
        ++restarts;
        engine.after(50, [this] { timerAgain(); });
    }
    void callbackAgain() {
        engine.removeFrame(callback);
        callback = engine.onFrame([this] { callbackAgain(); });
    }
};

TEST(SteadyFrame, TweensTimersAndFrameCallbacksThatKeepRestartingAllocateNothing) {
    kv::test::TestEngine t;
    Churn churn{t.engine, {}, {}, 0};
    for (int i = 0; i < 20; ++i)
        churn.rects.push_back(t.engine.newRect(t.engine.topLevel(kv::LayoutSpace::Portrait), {}));
    for (std::size_t i = 0; i < churn.rects.size(); ++i)
        churn.tweenAgain(i);
    for (int i = 0; i < 5; ++i)
        churn.timerAgain();
    churn.callbackAgain();
    t.wait(2000);
    const int restartsBefore = churn.restarts;
    const std::size_t allocations = allocationsOf([&] {
        for (int i = 0; i < 3 * measuredFrames; ++i)
            t.host.advanceBy(kv::Engine::frameMs);
    });
    EXPECT_GT(churn.restarts - restartsBefore, 3 * measuredFrames);
    EXPECT_EQ(allocations, 0u);
}

TEST(SteadyFrame, TheEnginesWorkInAFrameAllocatesNothing) {
    for (const SteadyCase& c : steadyCases) {
        korvella::test::GameRig rig(c.touchSpace);
        settle(rig, c);
        const std::uint64_t framesBefore = rig.host.framesRun();
        const std::size_t allocations = allocationsOf([&] {
            for (int i = 0; i < measuredFrames; ++i)
                rig.host.advanceBy(kv::Engine::frameMs);
        });
        ASSERT_EQ(rig.host.framesRun() - framesBefore, static_cast<std::uint64_t>(measuredFrames));
        expectStillThere(rig, c);
        EXPECT_EQ(allocations, 0u) << c.name << ": allocations in " << measuredFrames << " frames";
    }
}

// Through GL ES 2, as phones and the browser draw, and desktop GL 2.1, as the
// desktop game's window does first.
class SteadyDrawing : public testing::TestWithParam<kv::gl::OffscreenGl::Api> {};

TEST_P(SteadyDrawing, DrawingASteadyFrameAllocatesNothing) {
    using kv::gl::OffscreenGl;
    std::string error;
    const auto context = OffscreenGl::create(error, GetParam());
    if (!context) GTEST_SKIP() << "no headless GL context: " << error;
    for (const SteadyCase& c : steadyCases) {
        korvella::test::GameRig rig(c.touchSpace);
        kv::gl::GlRenderer renderer({}, {}, OffscreenGl::procAddress);
        ASSERT_TRUE(renderer.ready()) << renderer.error();
        settle(rig, c);
        const kv::Presentation presentation = kv::Presentation::defaultWindow(rig.host.landscape());
        ASSERT_TRUE(context->bindTarget(presentation.windowWidth, presentation.windowHeight));
        // Twice before measuring: the first draw uploads the screen's
        // pictures and lays out its texts.
        for (int i = 0; i < 2; ++i) {
            rig.host.advanceBy(kv::Engine::frameMs);
            renderer.draw(rig.host.stage(), presentation);
        }
        std::size_t inFrames = 0, inDrawing = 0;
        // Frames GL was asked to draw: each measured frame is one.
        int drawn = 0;
        for (int i = 0; i < measuredFrames; ++i) {
            inFrames += allocationsOf([&] { rig.host.advanceBy(kv::Engine::frameMs); });
            inDrawing += allocationsOf([&] { renderer.draw(rig.host.stage(), presentation); });
            drawn += renderer.lastFrame().drawCalls > 0;
        }
        context->finish();
        expectStillThere(rig, c);
        EXPECT_EQ(drawn, measuredFrames) << c.name;
        EXPECT_EQ(inFrames, 0u) << c.name << ": allocations in the frames' work";
        EXPECT_EQ(inDrawing, 0u) << c.name << ": allocations in drawing";
    }
}

INSTANTIATE_TEST_SUITE_P(Apis, SteadyDrawing,
                         testing::Values(kv::gl::OffscreenGl::Api::GlEs2,
                                         kv::gl::OffscreenGl::Api::DesktopGl21),
                         [](const testing::TestParamInfo<kv::gl::OffscreenGl::Api>& api) {
                             return api.param == kv::gl::OffscreenGl::Api::GlEs2 ? "GlEs2"
                                                                                 : "DesktopGl21";
                         });

} // namespace
