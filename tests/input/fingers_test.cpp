// Many fingers through the host, as the platforms hand them on: a scene that
// takes every finger gets each one's whole touch under its id; every other
// scene one touch at a time, that of the first finger down while none plays.
#include "frame/startup.hpp"
#include "tests/monkey/monkey.hpp"
#include "tests/support/test_engine.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

using kv::TouchPhase;

struct Phase {
    std::int64_t finger;
    TouchPhase phase;
    bool operator==(const Phase&) const = default;
};
using Phases = std::vector<Phase>;

// A screen-wide pad that notes every phase it gets.
class Pad final : public kv::Scene {
  public:
    Pad(kv::Engine& engine, bool all) : engine_(engine), all_(all) {}
    bool allFingers() const override { return all_; }
    void created(kv::Group& view) override {
        auto pad = engine_.newRect(view, {.width = 320, .height = 480, .x = 160, .y = 240});
        pad->addTouchListener(kv::TouchListener::keyed(this, [this](const kv::TouchEvent& e) {
            seen.push_back({e.finger, e.phase});
            return true;
        }));
    }
    Phases seen;

  private:
    kv::Engine& engine_;
    bool all_;
};

struct Pads : kv::test::TestEngine {
    Pads() {
        engine.defineScene("one", [this] { return std::make_unique<Pad>(engine, false); });
        engine.defineScene("all", [this] { return std::make_unique<Pad>(engine, true); });
    }
    Pad& pad(const std::string& name) { return *engine.moduleAs<Pad>(name); }
    void play(const Phases& phases) {
        for (const Phase& p : phases)
            host.touch(p.finger, p.phase, {100.0 + static_cast<double>(p.finger), 200});
    }
};

// Ten fingers, each down, moved a few times and lifted (or cancelled), the
// phases of all of them shuffled together, each finger's own kept in order.
Phases tenFingers(std::mt19937& random) {
    std::vector<Phases> own(10);
    for (std::int64_t i = 0; i < 10; ++i) {
        const std::int64_t id = 40 + 7 * i;
        own[i].push_back({id, TouchPhase::Began});
        for (int moves = static_cast<int>(random() % 4); moves > 0; --moves)
            own[i].push_back({id, TouchPhase::Moved});
        own[i].push_back({id, random() % 5 == 0 ? TouchPhase::Cancelled : TouchPhase::Ended});
    }
    Phases all;
    std::vector<std::size_t> next(10, 0);
    for (std::size_t left = 0; left < 10;) {
        const std::size_t i = random() % 10;
        if (next[i] == own[i].size()) continue;
        all.push_back(own[i][next[i]++]);
        if (next[i] == own[i].size()) ++left;
    }
    return all;
}

// What a scene that takes one finger at a time gets of them.
Phases oneAtATime(const Phases& phases) {
    Phases out;
    std::optional<std::int64_t> playing;
    for (const Phase& p : phases) {
        if (p.phase == TouchPhase::Began && !playing) playing = p.finger;
        if (playing != p.finger) continue;
        out.push_back(p);
        if (p.phase == TouchPhase::Ended || p.phase == TouchPhase::Cancelled) playing.reset();
    }
    return out;
}

// The most fingers down at once.
std::size_t mostDown(const Phases& phases) {
    std::size_t down = 0, most = 0;
    for (const Phase& p : phases) {
        if (p.phase == TouchPhase::Began) most = std::max(most, ++down);
        if (p.phase == TouchPhase::Ended || p.phase == TouchPhase::Cancelled) --down;
    }
    return most;
}

TEST(Fingers, TenInAnyOrderReachAnAskingSceneEachUnderItsIdAndAnyOtherOneAtATime) {
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        std::mt19937 random(seed);
        const Phases phases = tenFingers(random);
        for (const char* scene : {"one", "all"}) {
            Pads rig;
            rig.host.gotoScene(scene, kv::Effect::None, 0);
            std::size_t most = 0;
            for (const Phase& p : phases) {
                rig.play({p});
                most = std::max(most, rig.engine.fingersDown());
            }
            const bool all = std::string(scene) == "all";
            EXPECT_EQ(rig.pad(scene).seen, all ? phases : oneAtATime(phases))
                << "seed " << seed << " on " << scene;
            EXPECT_EQ(most, all ? mostDown(phases) : 1u) << "seed " << seed;
            EXPECT_EQ(rig.engine.fingersDown(), 0u) << "seed " << seed << " on " << scene;
        }
    }
}

TEST(Fingers, FingersHeldWhileTheSceneChangesKeepToTheRuleOfTheSceneTheyPressedOn) {
    Pads rig;
    // Three fingers on a scene that takes them all, then a scene that does
    // not: the finger that plays goes on there; the others' lifts reach
    // nobody, and no finger stays down.
    rig.host.gotoScene("all", kv::Effect::None, 0);
    rig.play({{1, TouchPhase::Began}, {2, TouchPhase::Began}, {3, TouchPhase::Began}});
    rig.host.gotoScene("one", kv::Effect::None, 0);
    rig.play({{2, TouchPhase::Moved},
              {1, TouchPhase::Moved},
              {3, TouchPhase::Ended},
              {2, TouchPhase::Cancelled},
              {1, TouchPhase::Ended}});
    EXPECT_EQ(rig.pad("one").seen, (Phases{{1, TouchPhase::Moved}, {1, TouchPhase::Ended}}));
    EXPECT_EQ(rig.engine.fingersDown(), 0u);
    // Two fingers on the one-finger scene, then the scene that takes them
    // all: the one ignored there pressed nowhere, so its phases reach
    // nobody; a new finger's do.
    rig.play({{5, TouchPhase::Began}, {6, TouchPhase::Began}});
    rig.host.gotoScene("all", kv::Effect::None, 0);
    rig.pad("all").seen.clear();
    rig.play({{6, TouchPhase::Moved},
              {7, TouchPhase::Began},
              {6, TouchPhase::Ended},
              {5, TouchPhase::Ended},
              {7, TouchPhase::Ended}});
    EXPECT_EQ(rig.pad("all").seen,
              (Phases{{7, TouchPhase::Began}, {5, TouchPhase::Ended}, {7, TouchPhase::Ended}}));
    EXPECT_EQ(rig.engine.fingersDown(), 0u);
    // The window lost with fingers down: each is cancelled.
    rig.pad("all").seen.clear();
    rig.play({{8, TouchPhase::Began}, {9, TouchPhase::Began}});
    rig.host.cancelTouch();
    EXPECT_EQ(rig.pad("all").seen, (Phases{{8, TouchPhase::Began},
                                           {9, TouchPhase::Began},
                                           {8, TouchPhase::Cancelled},
                                           {9, TouchPhase::Cancelled}}));
    EXPECT_EQ(rig.engine.fingersDown(), 0u);
}

TEST(Fingers, EveryScreenOfTheGameThatDoesNotAskSeesOneFingerAtATime) {
    kv::test::TestEngine rig(KORVELLA_ASSET_DIR);
    rig.host.start(
        [](kv::Engine& engine) -> std::shared_ptr<void> { return korvella::startGame(engine); });
    std::mt19937 random(7);
    for (const std::string& name : korvella::monkey::sceneNames()) {
        rig.host.gotoScene(name, kv::Effect::None, 0);
        rig.wait(100);
        for (int round = 0; round < 3; ++round) {
            for (const Phase& p : tenFingers(random)) {
                const kv::Point at{static_cast<double>(random() % 320),
                                   static_cast<double>(random() % 480)};
                rig.host.touch(p.finger, p.phase, at);
                const kv::Scene* on = rig.engine.module(rig.host.scenes().current());
                if (on && on->allFingers()) continue;
                ASSERT_LE(rig.engine.fingersDown(), 1u)
                    << name << ", now " << rig.host.scenes().current();
            }
            rig.wait(50);
        }
        rig.host.cancelTouch();
        rig.wait(2000);
    }
}

} // namespace
