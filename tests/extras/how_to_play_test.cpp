// How to play: five pages turned by the arrows or a swipe across the card,
// each line whole on its card; a touch on the card or an arrow stays on the
// screen, one outside them leads back to the menu.
#include "extras/info_screen.hpp"
#include "tests/support/game_rig.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

using korvella::HowToPlay;

struct Help : korvella::test::GameRig {
    Help() : GameRig(kv::LayoutSpace::Landscape) {
        go("howtoplay");
        pages = host.scenes().moduleAs<korvella::InfoScreen>("howtoplay")->pages();
    }
    void swipe(double x0, double x1, double y = 150) {
        touch(kv::TouchPhase::Began, x0, y);
        touch(kv::TouchPhase::Moved, (x0 + x1) / 2, y);
        touch(kv::TouchPhase::Ended, x1, y);
    }
    HowToPlay* pages = nullptr;
};

TEST(HowToPlay, ArrowsAndSwipesTurnThePagesWithinTheirEnds) {
    Help help;
    ASSERT_NE(help.pages, nullptr);
    const kv::Point next{452, 150}, previous{28, 150};
    // What is done, and the page shown after it (from 1).
    const struct {
        const char* what;
        int page;
    } steps[] = {
        {"next", 2},       {"next", 3},        {"swipe left", 4},  {"swipe left", 5},
        {"swipe left", 5}, {"short swipe", 5}, {"swipe right", 4}, {"previous", 3},
        {"previous", 2},   {"previous", 1},    {"swipe right", 1},
    };
    for (const auto& s : steps) {
        const std::string what = s.what;
        if (what == "next") help.tap(next);
        if (what == "previous") help.tap(previous);
        if (what == "swipe left") help.swipe(340, 200);
        if (what == "swipe right") help.swipe(140, 300);
        if (what == "short swipe") help.swipe(300, 260);
        help.wait(300);
        EXPECT_EQ(help.pages->page() + 1, s.page) << what;
        EXPECT_EQ(help.host.scenes().current(), "howtoplay") << what;
        for (int p = 1; p <= HowToPlay::pageCount; ++p)
            EXPECT_EQ(help.object("howPage" + std::to_string(p)).alpha, p == s.page ? 1 : 0);
        // No arrow shows where there is no page to turn to.
        EXPECT_EQ(help.object("howPrevious").alpha, s.page > 1 ? 1 : 0) << what;
        EXPECT_EQ(help.object("howNext").alpha, s.page < HowToPlay::pageCount ? 1 : 0) << what;
    }
    // A swipe that lifts outside the card is still the card's.
    help.swipe(300, 80);
    help.wait(300);
    EXPECT_EQ(help.pages->page() + 1, 2);
    EXPECT_EQ(help.host.scenes().current(), "howtoplay");
    // Outside the card and the arrows (the first page's hidden one
    // included): back to the menu, as the touch begins.
    help.swipe(140, 300);
    help.touch(kv::TouchPhase::Began, previous);
    EXPECT_EQ(help.host.scenes().current(), "menu");
}

TEST(HowToPlay, EveryPageHasAPictureATitleAndLinesWholeOnItsCard) {
    Help help;
    for (int p = 1; p <= HowToPlay::pageCount; ++p) {
        const auto& page = dynamic_cast<kv::Group&>(help.object("howPage" + std::to_string(p)));
        ASSERT_NE(page.find("howPicture"), nullptr) << p;
        for (const char* name : {"howTitle", "howLine1", "howLine2", "howLine3"}) {
            const auto* text = dynamic_cast<const kv::Text*>(page.find(name));
            ASSERT_NE(text, nullptr) << p << " " << name;
            EXPECT_FALSE(text->text().empty()) << p << " " << name;
            // Right of the picture, within the card's right edge.
            const double halfWidth = text->width() * text->xScale / 2;
            EXPECT_GE(text->x - halfWidth, -180 + 150) << p << " " << name;
            EXPECT_LE(text->x + halfWidth, 180 - 4) << p << " " << name;
        }
    }
}

} // namespace
