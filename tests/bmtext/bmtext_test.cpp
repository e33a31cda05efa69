#include "engine/bmtext/kit.hpp"
#include "engine/host.hpp"
#include "game/charsets.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using kv::bmtext::Align;
using kv::bmtext::BitmapText;
using kv::bmtext::TextDef;

// The test charset (tests/bmtext/test_glyphs): every glyph 20 by 40 except
// I and ! 10 wide, O 30, Ä 24 by 44, "," and "." 10 by 10, "-" 20 by 8,
// "'" 10 by 12 and @ 30 by 50, so its line height is 50. Blank width 30.
struct Rig {
    kv::RecordingConsole console;
    kv::Random random;
    kv::RecordingAudio audio;
    kv::FixedAccelerometer tilt;
    kv::Host host{{console, random, audio, tilt, KORVELLA_TEST_DATA "/bmtext", {}}};
    kv::Engine& engine = host.engine();
    kv::bmtext::Kit kit{engine};
    kv::GroupRef root = std::make_shared<kv::Group>();

    Rig() {
        kit.registerCharset("T", "test_glyphs", "test_glyphs.png", korvella::charsetOrder, 30);
    }
    void frame() { host.advanceTo(host.nextFrameMs()); }
};

struct Place {
    double x, y;
};

std::vector<Place> places(const BitmapText& text) {
    std::vector<Place> out;
    for (std::size_t k = 0; k < text.glyphCount(); ++k)
        out.push_back({text.glyph(k).x, text.glyph(k).y});
    return out;
}

void expectPlaces(const BitmapText& text, const std::vector<Place>& expected,
                  const std::string& label) {
    const auto got = places(text);
    ASSERT_EQ(got.size(), expected.size()) << label;
    for (std::size_t k = 0; k < got.size(); ++k) {
        EXPECT_DOUBLE_EQ(got[k].x, expected[k].x) << label << " glyph " << k;
        EXPECT_DOUBLE_EQ(got[k].y, expected[k].y) << label << " glyph " << k;
    }
}

TEST(BitmapTextLayout, PlacesGlyphCentresByTheCharsetRules) {
    const struct {
        const char* label;
        TextDef def;
        std::vector<Place> expected;
    } cases[] = {
        // Lines 60, 50 and 35 wide (spacing -5 between glyphs), each centred
        // on the widest; lines 50 - 4 apart; the block 60 by 142 centred.
        {"title",
         {.charset = "T",
          .text = "KOR|VEL|LA",
          .charSpacing = -5,
          .lineSpacing = -4,
          .align = Align::Centre,
          .wrapWidth = 400},
         {{-20, -46}, {0, -46}, {20, -46}, {-15, 0}, {0, 0}, {15, 0}, {-7.5, 46}, {7.5, 46}}},
        {"left aligned from the top-left corner",
         {.charset = "T",
          .text = "KOR|LA",
          .charSpacing = -5,
          .lineSpacing = -4,
          .anchorX = 0,
          .anchorY = 0},
         {{10, 25}, {30, 25}, {50, 25}, {10, 71}, {25, 71}}},
        {"right aligned",
         {.charset = "T",
          .text = "KOR|LA",
          .charSpacing = -5,
          .lineSpacing = -4,
          .anchorX = 0,
          .anchorY = 0,
          .align = Align::Right},
         {{10, 25}, {30, 25}, {50, 25}, {35, 71}, {50, 71}}},
        // Left end of the line, halfway up: the ticker's anchor.
        {"characters outside the order take no room",
         {.charset = "T", .text = "KxO\u01C4R\u00E4", .charSpacing = -5, .anchorX = 0},
         {{10, 0}, {30, 0}, {50, 0}}},
        {"a blank advances by the blank width",
         {.charset = "T", .text = "K OR", .charSpacing = -5, .anchorX = 0},
         {{10, 0}, {55, 0}, {75, 0}}},
        {"wrapped at the blank before the word that does not fit",
         {.charset = "T",
          .text = "KOR LA KOR",
          .charSpacing = -5,
          .lineSpacing = -4,
          .anchorX = 0,
          .anchorY = 0,
          .wrapWidth = 120},
         {{10, 25}, {30, 25}, {50, 25}, {90, 25}, {105, 25}, {10, 71}, {30, 71}, {50, 71}}},
    };
    for (const auto& c : cases) {
        Rig rig;
        const auto text = rig.kit.newText(*rig.root, c.def);
        expectPlaces(*text, c.expected, c.label);
    }
}

TEST(BitmapTextLayout, TitleBlockAndItsGlyphsFromOneImage) {
    Rig rig;
    const auto title = rig.kit.newText(*rig.root, {.charset = "T",
                                                   .text = "KOR|VEL|LA",
                                                   .charSpacing = -5,
                                                   .lineSpacing = -4,
                                                   .align = Align::Centre});
    EXPECT_DOUBLE_EQ(title->width(), 60);
    EXPECT_DOUBLE_EQ(title->height(), 142);
    for (std::size_t k = 0; k < title->glyphCount(); ++k) {
        EXPECT_EQ(title->glyph(k).source, title->glyph(0).source);
        EXPECT_FALSE(title->glyph(k).source->placeholder);
    }
}

TEST(BitmapTextLayout, MatchesUtf8TextByItsIso88591Character) {
    Rig rig;
    // Ä is the twelfth frame: 24 by 44 at (0, 42) on the test image.
    const auto text = rig.kit.newText(*rig.root, {.charset = "T", .text = "Ä", .anchorX = 0});
    ASSERT_EQ(text->glyphCount(), 1u);
    const kv::Image& glyph = text->glyph(0);
    EXPECT_DOUBLE_EQ(glyph.width, 24);
    EXPECT_DOUBLE_EQ(glyph.height, 44);
    ASSERT_TRUE(glyph.sourceRect);
    EXPECT_DOUBLE_EQ(glyph.sourceRect->x0, 0);
    EXPECT_DOUBLE_EQ(glyph.sourceRect->y0, 42);
    EXPECT_DOUBLE_EQ(glyph.sourceRect->x1, 24);
    EXPECT_DOUBLE_EQ(glyph.sourceRect->y1, 86);
}

TEST(Charsets, GameOffsetsMoveGlyphsFromTheMiddleOfTheLine) {
    Rig rig;
    testing::internal::CaptureStderr();
    korvella::registerCharsets(rig.kit);
    // Registered once: a second call (a menu built again) keeps them.
    korvella::registerCharsets(rig.kit);
    const std::string errors = testing::internal::GetCapturedStderr();
    // The game's glyph data is not in the test folder: placeholders, named.
    EXPECT_NE(errors.find("font_LED_Big_Orange"), std::string::npos);

    const struct {
        const char* charset;
        const char* character;
        double offset;
    } cases[] = {
        {"FONT2", ",", 37}, {"FONT2", ".", 35}, {"FONT2", "-", 20}, {"FONT2", "'", -4},
        {"FONT2", ":", 10}, {"FONT2", "A", 0},  {"FONT1", "_", 14}, {"FONT1", "'", -4},
    };
    for (const auto& c : cases) {
        const auto text =
            rig.kit.newText(*rig.root, {.charset = c.charset, .text = c.character, .anchorX = 0});
        ASSERT_EQ(text->glyphCount(), 1u);
        EXPECT_DOUBLE_EQ(text->glyph(0).y, c.offset) << c.charset << " " << c.character;
    }
}

TEST(Charsets, BadGlyphDataIsNamedAndTheCharsetStillDraws) {
    Rig rig;
    testing::internal::CaptureStderr();
    rig.kit.registerCharset("BAD", "bad_glyphs", "test_glyphs.png", korvella::charsetOrder, 30);
    rig.kit.registerCharset("NONE", "no_such_glyphs", "test_glyphs.png", korvella::charsetOrder,
                            30);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("bad_glyphs"), std::string::npos);
    EXPECT_NE(errors.find("no_such_glyphs"), std::string::npos);

    // In bad_glyphs the frame of 5 is not four numbers and that of 6 lies
    // off the image; 7 is good.
    const auto bad = rig.kit.newText(*rig.root, {.charset = "BAD", .text = "567"});
    const auto none = rig.kit.newText(*rig.root, {.charset = "NONE", .text = "567"});
    ASSERT_EQ(bad->glyphCount(), 3u);
    ASSERT_EQ(none->glyphCount(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        const bool good = k == 2;
        EXPECT_EQ(bad->glyph(k).width, good ? 20 : 30) << k;
        EXPECT_EQ(bad->glyph(k).source->placeholder, !good) << k;
        EXPECT_EQ(none->glyph(k).width, 30);
        EXPECT_EQ(none->glyph(k).height, 40);
        EXPECT_TRUE(none->glyph(k).source->placeholder);
    }
}

const char* const spinText = "SPIN IT ! SPIN IT !! SPIN IT !!! ";

TEST(Ticker, StepsThroughItsTextOneCharacterAtATime) {
    Rig rig;
    const auto text = rig.kit.newText(
        *rig.root, {.charset = "T", .text = spinText, .charSpacing = -5, .anchorX = 0});
    rig.kit.startTicker(text, 15, 5);
    EXPECT_EQ(text->window(), "SPIN IT ! SPIN ");
    // One glyph picture for each place of the window, no more.
    EXPECT_EQ(text->size(), 15u);

    // S advances 20 - 5: the row has moved more than that after 4 frames
    // (20 units) and moves back by 15, P's centre 10 from its left end.
    std::vector<std::string> windows{text->window()};
    int frames = 0;
    while (windows.size() < 34 && frames < 1000) {
        rig.frame();
        ++frames;
        if (text->window() != windows.back()) windows.push_back(text->window());
        if (windows.size() == 2 && frames == 4) {
            EXPECT_DOUBLE_EQ(text->rowX(), -5);
            EXPECT_DOUBLE_EQ(text->glyph(0).x, 5);
        }
    }
    ASSERT_EQ(windows.size(), 34u);
    EXPECT_EQ(windows[1], "PIN IT ! SPIN I");
    EXPECT_EQ(windows[33], "SPIN IT ! SPIN ");
    // Every step moved the band by exactly one character.
    const std::string band = std::string(spinText) + spinText;
    for (std::size_t n = 0; n < windows.size(); ++n)
        EXPECT_EQ(windows[n], band.substr(n % 33, 15)) << n;
}

TEST(Ticker, WaitsForTheBlankWidthLessTheSpacingOnABlank) {
    Rig rig;
    const auto text = rig.kit.newText(
        *rig.root, {.charset = "T", .text = spinText, .charSpacing = -5, .anchorX = 0});
    // One unit a frame; a start shift moves the whole row right.
    rig.kit.startTicker(text, 15, 1, 7);
    EXPECT_DOUBLE_EQ(text->glyph(0).x, 17);
    int frames = 0;
    while (text->window()[0] != ' ' && frames < 1000) {
        rig.frame();
        ++frames;
    }
    // S, P, I, N went by, advancing 15, 15, 5 and 15: a step comes when
    // the row has moved more than the advance, and the unit past it carries.
    EXPECT_EQ(frames, 16 + 15 + 5 + 15);
    // The step left 1 unit of movement; the blank goes after more than 25.
    int wait = 0;
    while (text->window()[0] == ' ' && wait < 1000) {
        rig.frame();
        ++wait;
    }
    EXPECT_EQ(wait, 25);
}

TEST(Ticker, SettingTheTextStartsTheWindowAgain) {
    Rig rig;
    const auto text = rig.kit.newText(
        *rig.root, {.charset = "T", .text = spinText, .charSpacing = -5, .anchorX = 0});
    rig.kit.startTicker(text, 5, 5);
    for (int i = 0; i < 10; ++i)
        rig.frame();
    text->setText("AB|CD");
    EXPECT_EQ(text->window(), "ABCDA");
    rig.frame();
    EXPECT_DOUBLE_EQ(text->rowX(), -5);
}

TEST(Wobble, TurnsGlyphsInDrawingOrderSkippingBlanks) {
    const struct {
        const char* text;
        std::size_t glyphs;
    } cases[] = {{"KOR|VEL|LA", 8}, {"K OR", 3}};
    for (const auto& c : cases) {
        Rig rig;
        const auto title = rig.kit.newText(*rig.root, {.charset = "T", .text = c.text});
        rig.kit.startWobble(title, 500, 25);
        for (int i = 0; i < 7; ++i)
            rig.frame();
        const double t = rig.host.nowMs();
        ASSERT_EQ(title->glyphCount(), c.glyphs) << c.text;
        for (std::size_t k = 0; k < c.glyphs; ++k)
            EXPECT_NEAR(title->glyph(k).rotation, 25 * std::sin(t / 500 + double(k + 1)), 1e-9)
                << c.text << " glyph " << k + 1;
    }
}

TEST(Wobble, GoesOnOnTheNewGlyphsWhenTheTextIsSet) {
    Rig rig;
    const auto title = rig.kit.newText(*rig.root, {.charset = "T", .text = "KOR"});
    rig.kit.startWobble(title);
    rig.frame();
    title->setText("LA");
    rig.frame();
    const double t = rig.host.nowMs();
    ASSERT_EQ(title->glyphCount(), 2u);
    EXPECT_NEAR(title->glyph(1).rotation, 25 * std::sin(t / 500 + 2), 1e-9);
}

TEST(KitMotions, EndWithTheirTextOrWhenStoppedForAGroup) {
    Rig rig;
    auto view = std::make_shared<kv::Group>();
    rig.root->insert(view);
    auto layer = std::make_shared<kv::Group>();
    view->insert(layer);
    const TextDef def{.charset = "T", .text = spinText, .charSpacing = -5, .anchorX = 0};
    const auto kept = rig.kit.newText(*layer, def);
    auto dropped = rig.kit.newText(*rig.root, def);
    const auto other = rig.kit.newText(*rig.root, def);
    for (const auto& text : {kept, dropped, other}) {
        rig.kit.startTicker(text, 15, 5);
        rig.kit.startWobble(text);
    }
    EXPECT_EQ(rig.kit.running(), 6u);

    // A text no one holds any more just drops out.
    dropped->removeSelf();
    dropped.reset();
    rig.frame();
    EXPECT_EQ(rig.kit.running(), 4u);

    // A scene that keeps its texts stops them through its view.
    rig.kit.stopAnimationsOf(*view);
    EXPECT_EQ(rig.kit.running(), 2u);
    const std::string window = kept->window();
    const double rotation = kept->glyph(0).rotation;
    for (int i = 0; i < 10; ++i)
        rig.frame();
    EXPECT_EQ(kept->window(), window);
    EXPECT_EQ(kept->glyph(0).rotation, rotation);
    EXPECT_NE(other->window(), window);
}

} // namespace
