/*
 * Checks a keypad arithmetic game at three levels: key tags pressed straight into an entry,
 * questions built from fixed or seeded draws, and the whole scene tapped through on a rig. Scene
 * tests spell their input as characters, which become tags and then taps on the key objects, so
 * the scene must be entered before anything is pressed. Where the answer matters, a search first
 * finds a seed with a suitable question, and the rig is built on that seed to draw the same one.
 */
#include "minigames/arithmetic_keypad.hpp"
#include "tests/minigames/keypad_box_rig.hpp"

#include <cctype>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using keypad_box_test::Rig;
using korvella::ArithmeticKeypad;
using korvella::KeypadEntry;

// '0' to '9', '.' for the point, 'C' for clear, 'E' for enter.
int tagOf(char key) {
    if (key == '.') return korvella::pointKeyTag;
    if (key == 'C') return korvella::clearKeyTag;
    if (key == 'E') return korvella::enterKeyTag;
    // C++ guarantees consecutive digits, so '7' gives keyTagBase + 7. Characters outside the
    // listed set are not caught.
    return korvella::keyTagBase + (key - '0');
}

TEST(KeypadEntry, KeySequencesShowTheirEntry) {
    const struct {
        const char* keys;
        const char* display;
        double ppas;
    } cases[] = {
        {"1.05", "1.05", 1.05},
        // The point shows only until a digit follows it.
        {"1.0", "1", 1},
        {"12.0", "12", 12},
        {".", "0.", 0},
        {".5", "0.5", 0.5},
        {"1..", "1.", 1},
        {"1..5", "1.5", 1.5},
        {"4.5C", "0", 0},
        {"4.5C7", "7", 7},
        {"4.5C.25", "0.25", 0.25},
        {"C.", "0.", 0},
        {"907", "907", 907},
        {"123456789012345", "1.2345678901234e+14", 123456789012345},
        {".00001", "1e-05", 0.00001},
    };
    for (const auto& c : cases) {
        KeypadEntry entry;
        // When press returns no text the last one stands, starting from this 0.
        std::string shown = "0";
        for (const char* k = c.keys; *k; ++k)
            if (const auto text = entry.press(tagOf(*k))) shown = *text;
        // Text and number are checked apart because they can differ: 1. keeps its point while ppas
        // is 1, and fifteen digits are shown rounded to fourteen while ppas holds them all.
        EXPECT_EQ(shown, c.display) << c.keys;
        EXPECT_DOUBLE_EQ(entry.ppas, c.ppas) << c.keys;
    }
}

TEST(Question, FormFollowsTheDrawUpTo500AndAbove) {
    const struct {
        int rann;
        const char* que1;
        int n7;
    } cases[] = {
        {0, "6  x  3  -  5", 13},
        {500, "6  x  3  -  5", 13},
        {501, "( 4 + 5 ) x 2", 18},
        {1000, "( 4 + 5 ) x 2", 18},
    };
    for (const auto& c : cases) {
        // Only rann varies between the rows, so it alone decides the form: 6 x 3 - 5 = 13 up to
        // 500, (4 + 5) x 2 = 18 from 501.
        const auto q = korvella::buildQuestion({6, 3, 5, 4, 5, 2, c.rann});
        EXPECT_EQ(q.que1, c.que1) << c.rann;
        EXPECT_EQ(q.n7, c.n7) << c.rann;
    }
    // Taking away more than the product: an answer no key can type.
    EXPECT_EQ(korvella::buildQuestion({1, 2, 40, 1, 1, 2, 7}).n7, -38);
}

struct Keypad : Rig {
    using Rig::Rig;
    void press(const std::string& keys) {
        for (const char k : keys) {
            // Key objects are named by their tag less 500, so '7' taps butn2_7.
            const kv::DisplayObject& key = object("butn2_" + std::to_string(tagOf(k) - 500));
            tap(key.x, key.y);
        }
    }
    // The module's pointer is dereferenced at once, so enter g2 first.
    ArithmeticKeypad& scene() { return *host.scenes().moduleAs<ArithmeticKeypad>("g2"); }
};

// The first seed from 1 on whose first question has that answer.
std::uint32_t seedAnswering(bool (*wanted)(int n7)) {
    // A seed found here suits a rig only as long as the scene's first question comes from the same
    // first draws.
    for (std::uint32_t seed = 1; seed < 1'000'000; ++seed) {
        kv::Random random(seed);
        if (wanted(korvella::buildQuestion(korvella::drawQuestion(random)).n7)) return seed;
    }
    // The fatal macros cannot be used in a function that returns a value, so this marks the
    // failure and the 1 lets the caller go on.
    ADD_FAILURE() << "no seed";
    return 1;
}

TEST(KeypadScene, EnterWritesTheEntryThenTheVerdict) {
    const struct {
        const char* typed;
        std::string entry;
        const char* verdict;
    } cases[] = {
        {"", "", "Win"},
        // A trailing point and zero leave the number as it was.
        {".0", "", "Win"},
        {".5", ".5", "Lost"},
        {"1", "1", "Lost"},
    };
    // The last row needs a positive answer: 1 typed after 13 gives 131, but after 0 it would show
    // 1, not 01.
    const std::uint32_t seed = seedAnswering([](int n7) { return n7 > 0; });
    for (const auto& c : cases) {
        Keypad rig(seed);
        rig.go("g2");
        const std::string answer = std::to_string(rig.scene().expectedAnswer());
        EXPECT_EQ(rig.text("que2"), "=  ?");
        const std::string keys = answer + c.typed;
        rig.press(keys + "E");
        std::vector<std::string> lines;
        // Each digit logs ck and the point logs nothing. With an answer of 13 and .5 typed after
        // it, the lines are ck, ck, ck, 13.5, Lost.
        for (const char k : keys)
            if (std::isdigit(static_cast<unsigned char>(k))) lines.push_back("ck");
        lines.push_back(answer + c.entry);
        lines.push_back(c.verdict);
        EXPECT_EQ(rig.console.lines, lines) << c.typed;
    }
}

TEST(KeypadScene, EnterWithNothingTypedWinsWhenTheAnswerIsZero) {
    Keypad rig(seedAnswering([](int n7) { return n7 == 0; }));
    rig.go("g2");
    // No digit is pressed, so no ck comes first, and the untouched entry counts as 0.
    rig.press("E");
    EXPECT_EQ(rig.console.lines, (std::vector<std::string>{"0", "Win"}));
}

TEST(KeypadScene, AfterEnterTheKeysTakeNoTouchesUntilEnteredAgain) {
    Keypad rig;
    rig.go("g2");
    const std::string question = rig.text("que1");
    rig.press("7E");
    rig.console.lines.clear();
    rig.press("5.E");
    EXPECT_TRUE(rig.console.lines.empty());
    EXPECT_EQ(rig.text("ctxt"), "7");
    EXPECT_EQ(rig.text("que1"), question);
}

TEST(KeypadScene, ANewQuestionStartsWithAnEmptyEntry) {
    Keypad rig;
    rig.go("g2");
    // Left with a point in the entry, and left before enter.
    for (const char* typed : {"13.0E", "4.2"}) {
        rig.press(typed);
        rig.go("g3");
        rig.go("g2");
        EXPECT_EQ(rig.text("ctxt"), "0") << typed;
        rig.console.lines.clear();
        rig.press("7E");
        EXPECT_EQ(rig.console.lines[1], "7") << typed;
        EXPECT_DOUBLE_EQ(rig.scene().entry().ppas, 7) << typed;
    }
}

TEST(Question, EveryQuestionDrawnHasAnAnswerTheKeysCanType) {
    int drawnAgain = 0;
    for (std::uint32_t seed = 1; seed <= 2000; ++seed) {
        // Two generators on one seed give the same numbers, so firstOnly repeats the first drawing
        // made from random.
        kv::Random random(seed), firstOnly(seed);
        const korvella::QuestionDraws d = korvella::drawAnswerableQuestion(random);
        EXPECT_GE(korvella::buildQuestion(d).n7, 0) << seed;
        EXPECT_TRUE(d.n1 >= 1 && d.n1 <= 40 && d.n3 >= 1 && d.n3 <= 40 && d.rann >= 0 &&
                    d.rann <= 1000)
            << seed;
        // A drawing that can be answered is the question as drawn.
        const korvella::QuestionDraws first = korvella::drawQuestion(firstOnly);
        if (korvella::buildQuestion(first).n7 >= 0)
            EXPECT_EQ(korvella::buildQuestion(d).que1, korvella::buildQuestion(first).que1);
        else
            ++drawnAgain;
    }
    // Had no first drawing been unanswerable, the loop would pass without ever trying a second
    // one.
    EXPECT_GT(drawnAgain, 0);
}

TEST(KeypadScene, QuestionLinesTurnAboutTheirCentres) {
    Rig rig;
    rig.go("g2");
    for (const auto& [name, top] : {std::pair{"que1", 180.0}, std::pair{"que2", 240.0}}) {
        const auto& line = dynamic_cast<kv::Text&>(rig.object(name));
        EXPECT_EQ(line.rotation, -5);
        const kv::Point centre = line.localTransform().apply({0, line.height() / 2});
        EXPECT_NEAR(centre.x, 118, 1e-9) << name;
        EXPECT_NEAR(centre.y, top + line.height() / 2, 1e-9) << name;
    }
}

} // namespace

namespace {

TEST(KeypadScene, EnterStampsTheVerdictWithTheAnswerAndNextDrawsANewQuestion) {
    const std::uint32_t seed = seedAnswering([](int n7) { return n7 > 0; });
    // Typed: the answer itself, or one more than it.
    for (const bool right : {true, false}) {
        // The same seed both times puts the right and the wrong entry to the same question.
        Keypad rig(seed);
        rig.go("g2");
        const int answer = rig.scene().expectedAnswer();
        const std::string question = rig.text("que1");
        EXPECT_EQ(rig.object("verdict").alpha, 0);
        EXPECT_EQ(rig.object("nextKey").alpha, 0);
        rig.press(std::to_string(right ? answer : answer + 1) + "E");
        EXPECT_EQ(rig.console.lines.back(), right ? "Win" : "Lost");
        EXPECT_EQ(rig.object("verdict").alpha, 1);
        EXPECT_EQ(rig.text("verdictText"), right ? "RIGHT!" : "WRONG");
        // The answer replaces the question mark after a wrong entry too.
        EXPECT_EQ(rig.text("que2"), "=  " + std::to_string(answer));
        EXPECT_EQ(rig.app.run.wins.of("g2"), right ? 1 : 0);

        // NEXT, below the question and clear of every key.
        const kv::DisplayObject& next = rig.object("nextKey");
        EXPECT_EQ(next.alpha, 1);
        rig.console.lines.clear();
        rig.tap(next.x, next.y);
        EXPECT_TRUE(rig.console.lines.empty());
        EXPECT_NE(rig.text("que1"), question);
        EXPECT_EQ(rig.text("que2"), "=  ?");
        EXPECT_EQ(rig.text("ctxt"), "0");
        EXPECT_EQ(rig.object("verdict").alpha, 0);
        EXPECT_EQ(rig.object("nextKey").alpha, 0);
        // Hidden, NEXT takes no touch; the keys take touches again.
        const std::string drawn = rig.text("que1");
        rig.tap(next.x, next.y);
        EXPECT_EQ(rig.text("que1"), drawn);
        // The answer is read again, as it now belongs to the new question.
        rig.press(std::to_string(rig.scene().expectedAnswer()) + "E");
        EXPECT_EQ(rig.console.lines.back(), "Win");
    }
}

TEST(KeypadScene, AKeyLooksPressedWhileTheFingerIsOnIt) {
    Keypad rig;
    rig.go("g2");
    const auto& seven = dynamic_cast<kv::Image&>(rig.object("butn2_7"));
    const auto& eight = dynamic_cast<kv::Image&>(rig.object("butn2_8"));
    const kv::Point onSeven{seven.x, seven.y}, onEight{eight.x, eight.y};
    // Phase, where, and the key that then looks pressed (0 for none).
    const struct {
        kv::TouchPhase phase;
        kv::Point at;
        const kv::Image* pressed;
    } steps[] = {
        {kv::TouchPhase::Began, onSeven, &seven},
        {kv::TouchPhase::Moved, onEight, &eight},
        // Off the keys, onto the plate and the table.
        {kv::TouchPhase::Moved, {360, 150}, nullptr},
        {kv::TouchPhase::Moved, {200, 60}, nullptr},
        {kv::TouchPhase::Moved, onSeven, &seven},
        {kv::TouchPhase::Ended, onSeven, nullptr},
        {kv::TouchPhase::Began, onEight, &eight},
        {kv::TouchPhase::Ended, {200, 60}, nullptr},
    };
    // The first touch slides off seven and back and types where it ends; the second lifts off the
    // keys and types nothing. Looks are checked after each step, so a key the finger leaves must
    // recover at once.
    for (const auto& s : steps) {
        rig.touch(s.phase, s.at);
        EXPECT_EQ(rig.scene().pressedKey(), s.pressed) << s.at.x << " " << s.at.y;
        for (const kv::Image* key : {&seven, &eight}) {
            EXPECT_EQ(key->xScale, key == s.pressed ? 0.74 : 0.8) << key->name;
            // A default colour means no tint, expected exactly when the key is not the pressed
            // one.
            EXPECT_EQ(key->tint == kv::Colour{}, key != s.pressed) << key->name;
        }
    }
    // Only the touch that ended on seven typed.
    EXPECT_EQ(rig.text("ctxt"), "7");
}

} // namespace
