// The arithmetic keypad g2: a question on a notepad, a keypad of thirteen
// image keys and a display to type the answer on; enter writes the entry and
// "Win" or "Lost" to the console, stamps the notepad right or wrong with the
// answer, and offers NEXT for a new question.
#pragma once

#include "game/app.hpp"

#include <memory>
#include <optional>
#include <string>

namespace korvella {

// Key tags: 500 plus the digit for 0 to 9, then clear, enter and the point.
inline constexpr int keyTagBase = 500;
inline constexpr int clearKeyTag = 510;
inline constexpr int enterKeyTag = 511;
inline constexpr int pointKeyTag = 512;
inline constexpr int keyCount = 13;
// On the notepad once a question is answered.
inline constexpr int nextKeyTag = 513;

// The seven numbers drawn for one question, in the order they are drawn.
struct QuestionDraws {
    int n1 = 0, n2 = 0, n3 = 0, n4 = 0, n5 = 0, n6 = 0, rann = 0;
};

struct Question {
    std::string que1;
    // The expected answer.
    int n7 = 0;
};

// All seven are drawn every time, whichever form the question takes.
QuestionDraws drawQuestion(kv::Random& random);
// The first of the drawings above whose answer the keys can type: the keypad
// has no minus key, so a drawing with a negative answer is drawn again.
QuestionDraws drawAnswerableQuestion(kv::Random& random);
// rann up to 500: n1 x n2 - n3; above: (n4 + n5) x n6.
Question buildQuestion(const QuestionDraws& drawn);

// What has been typed: the value, and where the next digit goes once the
// point is in.
struct KeypadEntry {
    double ppas = 0;
    bool dot = false;
    // Decimal place of the next digit after the point: 1 for tenths.
    int ct = 0;

    // A digit, clear or point key; the display's new text, or none when the
    // display stays as it is (a second point).
    std::optional<std::string> press(int tag);
};

class ArithmeticKeypad final : public kv::Scene {
  public:
    explicit ArithmeticKeypad(App& app);
    ~ArithmeticKeypad() override;
    kv::LayoutSpace space() const override { return kv::LayoutSpace::Landscape; }
    void created(kv::Group& view) override;
    void entered() override;
    void destroyed() override;

    // The keypad's handler: acts when a touch ends on a key.
    bool touch2(const kv::TouchEvent& event);
    // On the background and the plate: a finger sliding off the keys lets
    // the key it left rise again.
    bool offKeys(const kv::TouchEvent& event);
    bool nextTouch(const kv::TouchEvent& event);

    const KeypadEntry& entry() const { return entry_; }
    // The key drawn pressed, or null.
    const kv::Image* pressedKey() const;
    int expectedAnswer() const { return n7; }

  private:
    void cadd();
    void cremove();
    void checkmatch(double expected, double typed);
    void newQuestion();
    // The verdict on the notepad, the answer in place of the question mark
    // and the NEXT key, or none of them.
    void showVerdict(bool right);
    void hideVerdict();
    void press(kv::Image* key);
    // Keeps a question line's top edge at its place with the line tilted
    // about its own centre.
    void placeTilted(kv::Text& line, double top);

    // What created builds, dropped in one step by destroyed.
    struct View;

    kv::Engine& engine_;
    Wins& wins_;

    // Module state, kept for the run.
    KeypadEntry entry_;
    QuestionDraws drawn_;
    int n7 = 0;
    // The cheers played in the run; their two sounds take turns by it.
    int cheers_ = 0;

    std::unique_ptr<View> view_;
};

} // namespace korvella
