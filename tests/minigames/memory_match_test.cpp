#include "minigames/card_flip.hpp"
#include "minigames/memory_match.hpp"
#include "tests/minigames/minigame_rig.hpp"
#include "tests/support/test_engine.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

using korvella::MemoryMatch;
using minigame_test::Rig;

struct Scales {
    double backX, backY, faceX, faceY;
};

void expectScales(const kv::DisplayObject& back, const kv::DisplayObject& face, Scales want,
                  const std::string& where) {
    EXPECT_NEAR(back.xScale, want.backX, 1e-6) << where;
    EXPECT_NEAR(back.yScale, want.backY, 1e-6) << where;
    EXPECT_NEAR(face.xScale, want.faceX, 1e-6) << where;
    EXPECT_NEAR(face.yScale, want.faceY, 1e-6) << where;
}

TEST(Deal, EverySpotTakesOneCardAndEveryPlacementCanComeUp) {
    kv::Random random(1);
    std::set<std::vector<int>> seen;
    for (int deal = 0; deal < 7200; ++deal) {
        const auto spots = korvella::dealSpots(random);
        std::vector<int> sorted(spots.begin(), spots.end());
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6}));
        seen.emplace(spots.begin(), spots.end());
    }
    EXPECT_EQ(seen.size(), 720u);
}

TEST(Deal, EachCardLiesOnTheSpotItsLineNamesFaceDownAndTouchable) {
    for (const std::uint32_t seed : {1u, 2u, 99u}) {
        Rig rig(seed);
        rig.go("g1");
        auto& g1 = rig.module<MemoryMatch>("g1");
        ASSERT_EQ(rig.console.lines.size(), 6u);
        for (int k = 1; k <= 6; ++k) {
            const kv::Point spot = korvella::cardSpot(std::stoi(rig.console.lines[k - 1]));
            const auto* back = g1.back(k);
            const auto* face = g1.face(k);
            ASSERT_TRUE(back && face);
            EXPECT_EQ(back->x, spot.x);
            EXPECT_EQ(back->y, spot.y);
            EXPECT_EQ(face->x, spot.x);
            EXPECT_EQ(face->y, spot.y);
            EXPECT_EQ(back->kd, (k + 1) / 2);
            EXPECT_EQ(*back->id, 500 + k);
            EXPECT_TRUE(back->hasTouchListener());
            expectScales(*back, *face, {0.8, 0.8, 0.001, 0.8}, "dealt " + std::to_string(k));
        }
    }
}

TEST(CardFlip, StagesAtTheirTimesBothWays) {
    constexpr double swell = 0.8 + 0.1 * 2 / 3;
    constexpr double narrowing = 0.9 - 0.899 / 3;
    constexpr double widening = 0.001 + 0.899 * 2 / 3;
    // Frames fall every 1000/30 ms, so these times are frames.
    const struct {
        double at;
        Scales up, down;
    } cases[] = {
        // Stage 1 two thirds through; the hidden picture untouched.
        {100.0 / 3, {swell, swell, 0.001, 0.8}, {0.001, 0.9, swell, swell}},
        // Stage 2 a third through, from the swollen 0.9.
        {100, {narrowing, 0.9, 0.001, 0.8}, {0.001, 0.9, narrowing, 0.9}},
        // Stage 3 done, stage 4 two thirds through.
        {300, {0.001, 0.9, widening, 0.9}, {widening, 0.9, 0.001, 0.9}},
        {400, {0.001, 0.9, 0.8, 0.8}, {0.8, 0.8, 0.001, 0.9}},
    };
    for (const bool up : {true, false}) {
        kv::test::TestEngine t(KORVELLA_ASSET_DIR);
        auto group = std::make_shared<kv::Group>();
        auto face = t.engine.newImage(*group, {.file = "ci1.png"});
        auto back = t.engine.newImage(*group, {.file = "cib.png"});
        // Face down as dealt, or face up after a flip.
        back->xScale = up ? 0.8 : 0.001;
        back->yScale = up ? 0.8 : 0.9;
        face->xScale = up ? 0.001 : 0.8;
        face->yScale = 0.8;
        if (up)
            korvella::cardflip(t.engine, back, face);
        else
            korvella::cardflipback(t.engine, back, face);
        for (const auto& c : cases) {
            t.wait(c.at - t.clock.nowMs());
            expectScales(*back, *face, up ? c.up : c.down,
                         (up ? "flip at " : "flip back at ") + std::to_string(c.at));
        }
    }
}

// The memory match on screen after the deal, with the console emptied.
struct Game {
    Rig rig;
    MemoryMatch* g1 = nullptr;
    Game() {
        rig.go("g1");
        g1 = &rig.module<MemoryMatch>("g1");
        rig.console.lines.clear();
    }
    void tapCard(int k) {
        const auto* back = g1->back(k);
        rig.tap({back->x, back->y});
    }
    // The cards whose backs take touches.
    std::vector<int> touchable() const {
        std::vector<int> cards;
        for (int k = 1; k <= 6; ++k)
            if (g1->back(k)->hasTouchListener()) cards.push_back(k);
        return cards;
    }
    std::vector<std::string> lines() {
        auto written = rig.console.lines;
        rig.console.lines.clear();
        return written;
    }
};

TEST(Turn, TheFirstCardUpTakesNoSecondTouch) {
    Game game;
    game.tapCard(3);
    game.tapCard(3);
    EXPECT_EQ(game.lines(), (std::vector<std::string>{"Clicked 503"}));
    EXPECT_EQ(game.g1->faceupCount(), 1);
    EXPECT_EQ(game.touchable(), (std::vector<int>{1, 2, 4, 5, 6}));
}

TEST(Turn, AnUnequalPairLocksEveryCardFor1001MsAndIsDownOneMsBefore) {
    Game game;
    game.tapCard(1);
    game.rig.waitUntil(100);
    // Judged at once, while the first card is still turning.
    game.tapCard(3);
    EXPECT_EQ(game.lines(), (std::vector<std::string>{"Clicked 501", "Clicked 503"}));
    EXPECT_EQ(game.g1->faceupCount(), 0);

    const struct {
        double at;
        std::vector<int> touchable;
        std::vector<std::string> lines;
    } timeline[] = {
        {500, {}, {}},
        {700, {}, {"here"}},
        {1100, {}, {}},
        {1101, {1, 2, 3, 4, 5, 6}, {}},
    };
    for (const auto& moment : timeline) {
        game.rig.frameAt(moment.at);
        // Up to 1101 this touch on a card of no part in the turn is lost.
        if (moment.at < 1101) game.tapCard(5);
        EXPECT_EQ(game.touchable(), moment.touchable) << moment.at;
        EXPECT_EQ(game.lines(), moment.lines) << moment.at;
    }
    // Turned back down 400 ms after 700 started them, 1 ms before the unlock.
    for (const int k : {1, 3})
        expectScales(*game.g1->back(k), *game.g1->face(k), {0.8, 0.8, 0.001, 0.9},
                     "card " + std::to_string(k));
    game.tapCard(5);
    EXPECT_EQ(game.lines(), (std::vector<std::string>{"Clicked 505"}));
}

TEST(Turn, AMatchThatIsNotTheThirdLeavesTheOtherCardsTouchable) {
    Game game;
    game.tapCard(1);
    game.tapCard(2);
    EXPECT_EQ(game.g1->matches(), 1);
    EXPECT_EQ(game.g1->back(1)->done, 1);
    EXPECT_EQ(game.g1->back(2)->done, 1);
    EXPECT_EQ(game.touchable(), (std::vector<int>{3, 4, 5, 6}));
    game.tapCard(4);
    EXPECT_EQ(game.lines(),
              (std::vector<std::string>{"Clicked 501", "Clicked 502", "Clicked 504"}));
    EXPECT_EQ(game.g1->faceupCount(), 1);
}

TEST(Turn, TheThirdMatchWinsAndCrossFadesToG2In800) {
    Game game;
    for (const int k : {1, 2, 4, 3, 6, 5})
        game.tapCard(k);
    const std::vector<std::string> won = {"Clicked 501", "Clicked 502", "Clicked 504",
                                          "Clicked 503", "Clicked 506", "Clicked 505",
                                          "Win"};
    EXPECT_EQ(game.lines(), won);
    EXPECT_EQ(game.touchable(), std::vector<int>{});
    ASSERT_NE(game.rig.g2, nullptr);

    // Both views show at once: the new one fading in over the old one,
    // which stays whole beneath it.
    game.rig.waitUntil(400);
    const double out = game.rig.host.scenes().view("g1")->parent()->alpha;
    const double in = game.rig.host.scenes().view("g2")->parent()->alpha;
    EXPECT_TRUE(game.rig.host.scenes().view("g1")->parent()->visible);
    EXPECT_EQ(out, 1);
    EXPECT_GT(in, 0.3);
    EXPECT_LT(in, 0.7);
    // The last card keeps turning during the fade.
    EXPECT_NEAR(game.g1->face(5)->xScale, 0.8, 1e-6);

    game.rig.waitUntil(790);
    EXPECT_EQ(game.rig.g2->entries, 0);
    game.rig.waitUntil(810);
    EXPECT_EQ(game.rig.g2->entries, 1);

    // Back again: a new game, dealt as the change starts so that the fade
    // shows it, in place of the won board.
    game.rig.engine.gotoScene("g1", kv::Effect::CrossFade, 800);
    std::vector<std::string> spots = game.lines();
    std::sort(spots.begin(), spots.end());
    EXPECT_EQ(spots, (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(game.g1->matches(), 0);
    EXPECT_EQ(game.g1->faceupCount(), 0);
    EXPECT_EQ(game.touchable(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    for (int k = 1; k <= 6; ++k)
        expectScales(*game.g1->back(k), *game.g1->face(k), {0.8, 0.8, 0.001, 0.8},
                     "dealt again " + std::to_string(k));
    const auto* inp = dynamic_cast<const kv::Group*>(game.rig.find("inpGroup"));
    ASSERT_NE(inp, nullptr);
    EXPECT_EQ(inp->size(), 12u);

    game.rig.wait(900);
    for (const int k : {1, 2, 4, 3, 6, 5})
        game.tapCard(k);
    EXPECT_EQ(game.lines(), won);
}

TEST(Turn, ACardTouchedDuringThePauseShakesAndTurnsNot) {
    Game game;
    game.tapCard(1);
    game.tapCard(3);
    game.lines();
    ASSERT_TRUE(game.g1->locked());
    game.rig.waitUntil(200);
    game.tapCard(5);
    // Within the shake, both sides of the touched card are turned a little;
    // the others keep still.
    game.rig.waitUntil(240);
    EXPECT_NE(game.g1->back(5)->rotation, 0);
    EXPECT_NE(game.g1->face(5)->rotation, 0);
    EXPECT_EQ(game.g1->back(6)->rotation, 0);
    EXPECT_TRUE(game.lines().empty());
    EXPECT_EQ(game.touchable(), std::vector<int>{});
    EXPECT_EQ(game.g1->faceupCount(), 0);
    // Upright again once shaken, and the pause ends as before.
    game.rig.waitUntil(400);
    EXPECT_EQ(game.g1->back(5)->rotation, 0);
    game.rig.frameAt(1101);
    EXPECT_FALSE(game.g1->locked());
    game.tapCard(5);
    EXPECT_EQ(game.lines(), (std::vector<std::string>{"here", "Clicked 505"}));
}

TEST(Turn, TheThirdMatchIsCheeredDuringTheCrossFadeAndCountsAsAWin) {
    Game game;
    EXPECT_FALSE(game.g1->cheering());
    for (const int k : {1, 2, 4, 3, 6, 5})
        game.tapCard(k);
    EXPECT_TRUE(game.g1->cheering());
    EXPECT_EQ(game.rig.app.run.wins.of("g1"), 1);
    ASSERT_FALSE(game.rig.audio.played.empty());
    EXPECT_EQ(
        game.rig.audio.played.back().path.substr(game.rig.audio.played.back().path.size() - 8),
        "suc1.wav");
    // Seen on the board as it fades out.
    game.rig.waitUntil(400);
    EXPECT_TRUE(game.g1->cheering());
    EXPECT_GT(game.rig.host.scenes().view("g1")->parent()->alpha, 0.3);
    game.rig.waitUntil(900);
    // A new game comes back without it.
    game.rig.engine.gotoScene("g1", kv::Effect::CrossFade, 800);
    EXPECT_FALSE(game.g1->cheering());
}

} // namespace
