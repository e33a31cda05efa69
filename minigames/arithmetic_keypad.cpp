/*
 * Runs a sum quiz in which a touch on a key changes a typed value and enter compares that value
 * with the answer. Entering the scene draws a question, resets the entry and connects the keys;
 * enter disconnects them and shows the verdict; NEXT draws again and reconnects them. The
 * question, the answer and the entry live in the scene object, so they outlast the view, while
 * everything drawn hangs on the view and goes with it. The helpers that touch the screen therefore
 * return early when there is no view.
 */
#include "minigames/arithmetic_keypad.hpp"

#include "game/cheer.hpp"
#include "game/layer_stack.hpp"

#include <array>
#include <cmath>
#include <memory>
#include <numbers>

namespace korvella {

namespace {

constexpr double ax = 240;
constexpr double ay = 160;

// Key centres, by key number (the tag less 500): columns 70 apart, rows 35.
struct KeyPlace {
    double x, y;
};
constexpr KeyPlace keyPlaces[keyCount] = {
    {290, 285},                         // 0
    {290, 250}, {360, 250}, {430, 250}, // 1 2 3
    {290, 215}, {360, 215}, {430, 215}, // 4 5 6
    {290, 180}, {360, 180}, {430, 180}, // 7 8 9
    {430, 145},                         // clear
    {430, 285},                         // enter
    {360, 285},                         // point
};

constexpr double questionX = 118;
constexpr double que1Top = 180;
constexpr double que2Top = 240;
// Counter-clockwise.
constexpr double questionTilt = -5;

constexpr double keyScale = 0.8;
// A key held down sinks a little and darkens.
constexpr double pressedScale = 0.74;
constexpr kv::Colour pressedTint{200, 206, 222};
constexpr kv::Colour rightColour{20, 130, 40};
constexpr kv::Colour wrongColour{200, 30, 40};

} // namespace

QuestionDraws drawQuestion(kv::Random& random) {
    QuestionDraws d;
    d.n1 = random.range(1, 40);
    d.n2 = random.range(2, 3);
    d.n3 = random.range(1, 40);
    d.n4 = random.range(1, 30);
    d.n5 = random.range(1, 30);
    d.n6 = random.range(2, 3);
    d.rann = random.range(0, 1000);
    return d;
}

// The loop ends because only the first form can go below zero: 1 x 2 - 40 gives -38 and is drawn
// again, while the second form adds and multiplies positive numbers and passes at once. Each retry
// takes seven more numbers from the generator, so the count used per question varies.
QuestionDraws drawAnswerableQuestion(kv::Random& random) {
    for (;;) {
        const QuestionDraws d = drawQuestion(random);
        if (buildQuestion(d).n7 >= 0) return d;
    }
}

Question buildQuestion(const QuestionDraws& d) {
    using std::to_string;
    // The text and the answer are built from the same draws, so they must change together. With
    // rann 500, n1 12, n2 3 and n3 6 the line reads 12 x 3 - 6 and the answer is 30; with rann
    // 501, n4 4, n5 5 and n6 2 it reads ( 4 + 5 ) x 2 and the answer is 18.
    if (d.rann <= 500)
        return {to_string(d.n1) + "  x  " + to_string(d.n2) + "  -  " + to_string(d.n3),
                d.n1 * d.n2 - d.n3};
    return {"( " + to_string(d.n4) + " + " + to_string(d.n5) + " ) x " + to_string(d.n6),
            (d.n4 + d.n5) * d.n6};
}

std::optional<std::string> KeypadEntry::press(int tag) {
    if (tag >= keyTagBase && tag <= keyTagBase + 9) {
        const int digit = tag - keyTagBase;
        // Typing 1, 2, point, 5, 3 goes 1, 12, then 12 + 5/10 = 12.5 with ct moving to 2, then
        // 12.5 + 3/100 = 12.53. The value is a double, so a long run of digits loses exactness
        // rather than overflowing as an int would.
        if (!dot) {
            ppas = ppas * 10 + digit;
        } else {
            ppas = ppas + digit / std::pow(10.0, ct);
            ++ct;
        }
        return kv::numberText(ppas);
    }
    if (tag == pointKeyTag) {
        if (dot) return std::nullopt;
        dot = true;
        // Clear leaves ct as it was, so the count has to start again here; otherwise the first
        // decimal of a new number could land in the hundredths or beyond.
        ct = 1;
        return kv::numberText(ppas) + ".";
    }
    if (tag == clearKeyTag) {
        dot = false;
        ppas = 0;
        return "0";
    }
    return std::nullopt;
}

struct ArithmeticKeypad::View {
    LayerStack layers;
    std::shared_ptr<kv::Image> background;
    std::shared_ptr<kv::Image> plate;
    std::shared_ptr<kv::Text> que1;
    std::shared_ptr<kv::Text> que2;
    std::shared_ptr<kv::Text> ctxt;
    std::array<std::shared_ptr<kv::Image>, keyCount> butn2{};
    // Points at one of the keys in butn2 without owning it, or is null when no key is down. It
    // sits in the view so that it cannot outlive those keys.
    kv::Image* pressed = nullptr;
    kv::GroupRef verdict;
    std::shared_ptr<kv::RoundedRect> verdictPlate;
    std::shared_ptr<kv::Text> verdictText;
    std::shared_ptr<kv::Image> nextKey;
    Cheer cheer;
};

// Keeps references to the engine and to the run's wins, so both must outlive the scene. Seeding
// comes here, ahead of the first question drawn on entering.
ArithmeticKeypad::ArithmeticKeypad(App& app) : engine_(app.engine), wins_(app.run.wins) {
    app.seedRandomOnce();
}

// Defined here rather than in the header because the unique_ptr needs the complete View type to
// delete it.
ArithmeticKeypad::~ArithmeticKeypad() = default;

const kv::Image* ArithmeticKeypad::pressedKey() const {
    return view_ ? view_->pressed : nullptr;
}

// Builds the picture with empty question lines and keys that do not yet listen; newQuestion fills
// in the first and connects the second. Within a group the order of creation matters, as later
// objects lie over earlier ones: plate, then keys, and the display's digits between its label and
// the veil.
void ArithmeticKeypad::created(kv::Group& view) {
    view_ = std::make_unique<View>();
    View& v = *view_;
    v.layers = LayerStack::build(engine_, view);

    v.background = engine_.newImage(*v.layers.backGroup,
                                    {.file = "tabe1.png", .x = ax, .y = ay, .name = "tabe1"});
    v.background->addTouchListener(kv::TouchListener::method(this, &ArithmeticKeypad::offKeys));

    engine_.newImage(*v.layers.msgGroup, {.file = "notepsd.png",
                                          .x = 133,
                                          .y = 214,
                                          .name = "notepsd",
                                          .xScale = 0.9,
                                          .yScale = 0.9,
                                          .alpha = 0.5});
    engine_.newImage(
        *v.layers.msgGroup,
        {.file = "notep.png", .x = 120, .y = 210, .name = "notep", .xScale = 0.9, .yScale = 0.9});

    v.que1 = engine_.newText(*v.layers.msgGroup, {.text = "", .size = 25, .name = "que1"});
    v.que2 = engine_.newText(*v.layers.msgGroup, {.text = "", .size = 32, .name = "que2"});
    for (kv::Text* line : {v.que1.get(), v.que2.get()}) {
        line->colour = {0, 0, 0};
        line->anchorX = 0.5;
        line->anchorY = 0;
        line->rotation = questionTilt;
    }
    placeTilted(*v.que1, que1Top);
    placeTilted(*v.que2, que2Top);

    v.plate = engine_.newImage(
        *v.layers.inpGroup,
        {.file = "zpb.png", .x = 360, .y = 212, .name = "zpb", .xScale = 0.7, .yScale = 0.75});
    v.plate->addTouchListener(kv::TouchListener::method(this, &ArithmeticKeypad::offKeys));

    for (int i = 0; i < keyCount; ++i)
        v.butn2[i] =
            engine_.newImage(*v.layers.inpGroup, {.file = "zp" + std::to_string(i) + ".png",
                                                  .x = keyPlaces[i].x,
                                                  .y = keyPlaces[i].y,
                                                  .name = "butn2_" + std::to_string(i),
                                                  .id = keyTagBase + i,
                                                  .xScale = keyScale,
                                                  .yScale = keyScale});

    engine_.newImage(
        *v.layers.inpGroup,
        {.file = "lab4.png", .x = 325, .y = 146, .name = "lab4", .xScale = 0.8, .yScale = 0.8});
    v.ctxt = engine_.newText(
        *v.layers.inpGroup,
        {.text = "0", .size = 23, .x = 325, .y = 146, .name = "ctxt", .colour = {0, 0, 0}});
    engine_.newImage(*v.layers.inpGroup, {.file = "lab4.png",
                                          .x = 325,
                                          .y = 146,
                                          .name = "veil",
                                          .xScale = 0.8,
                                          .yScale = 0.8,
                                          .alpha = 0.4});

    // The verdict is stamped across the notepad's top corner; NEXT sits
    // below the question, clear of every key.
    v.verdict =
        engine_.newGroup(*v.layers.msgGroup, {.x = 168, .y = 146, .name = "verdict", .alpha = 0});
    v.verdict->rotation = -12;
    v.verdictPlate = engine_.newRect(*v.verdict, {.width = 118,
                                                  .height = 38,
                                                  .cornerRadius = 8,
                                                  .name = "verdictPlate",
                                                  .fill = {{255, 255, 255}, 0.9},
                                                  .strokeWidth = 3});
    v.verdictText = engine_.newText(*v.verdict, {.size = 24, .name = "verdictText", .bold = true});
    v.nextKey = engine_.newImage(*v.layers.msgGroup, {.file = "zpnext.png",
                                                      .x = 118,
                                                      .y = 296,
                                                      .name = "nextKey",
                                                      .id = nextKeyTag,
                                                      .alpha = 0});
    v.nextKey->addTouchListener(kv::TouchListener::method(this, &ArithmeticKeypad::nextTouch));
    v.cheer.build(engine_, *v.layers.covGroup, {ax, 82}, "cheer", cheers_);
}

void ArithmeticKeypad::placeTilted(kv::Text& line, double top) {
    // The line's point is its top edge's middle; turning about the centre
    // instead carries that point along a circle of half the line's height.
    const double half = line.height() / 2;
    const double rad = questionTilt * std::numbers::pi / 180;
    line.x = questionX + half * std::sin(rad);
    line.y = top + half - half * std::cos(rad);
}

void ArithmeticKeypad::entered() {
    newQuestion();
}

void ArithmeticKeypad::newQuestion() {
    drawn_ = drawAnswerableQuestion(engine_.random());
    const Question question = buildQuestion(drawn_);
    // Set before the view is checked, so the answer and the entry stay in step with the drawn
    // question even when nothing is on screen.
    n7 = question.n7;
    // A new question, a new entry: what was typed for the last one, and its
    // point, would run on into this answer.
    entry_ = {};
    if (!view_) return;
    View& v = *view_;
    hideVerdict();
    v.ctxt->setText("0");
    v.que1->setText(question.que1);
    v.que2->setText("=  ?");
    placeTilted(*v.que1, que1Top);
    placeTilted(*v.que2, que2Top);
    cadd();
}

void ArithmeticKeypad::destroyed() {
    view_.reset();
}

void ArithmeticKeypad::cadd() {
    if (!view_) return;
    for (const auto& key : view_->butn2)
        key->addTouchListener(kv::TouchListener::method(this, &ArithmeticKeypad::touch2));
}

// The listener is matched by object and method, so this must name the same pair as cadd. The
// pressed key is raised first, since without its listener it would get no further touch to raise
// it.
void ArithmeticKeypad::cremove() {
    if (!view_) return;
    press(nullptr);
    for (const auto& key : view_->butn2)
        key->removeTouchListener(kv::TouchListener::method(this, &ArithmeticKeypad::touch2));
}

void ArithmeticKeypad::checkmatch(double expected, double typed) {
    // Exact comparison works because whole answers of this size are exact in a double: 30 and 30.0
    // both match an answer of 30, and 30.5 does not. Enter with nothing typed counts as 0, which
    // is right for a question such as 10 x 2 - 20.
    const bool right = expected == typed;
    engine_.console().write(right ? "Win" : "Lost");
    // The win is recorded before any drawing, so it counts even if the view is gone.
    if (right) wins_.add("g2");
    showVerdict(right);
}

void ArithmeticKeypad::showVerdict(bool right) {
    if (!view_) return;
    View& v = *view_;
    const kv::Colour colour = right ? rightColour : wrongColour;
    v.verdictText->setText(right ? "RIGHT!" : "WRONG");
    v.verdictText->colour = colour;
    v.verdictPlate->stroke = {colour, 1};
    v.verdict->alpha = 1;
    // Stamped: it lands from a little larger.
    v.verdict->xScale = v.verdict->yScale = 1.6;
    engine_.tween(v.verdict,
                  {.xScale = 1, .yScale = 1, .time = 250, .easing = kv::Easing::OutExpo});
    // The answer in place of the question mark.
    v.que2->setText("=  " + std::to_string(n7));
    v.que2->colour = colour;
    placeTilted(*v.que2, que2Top);
    v.nextKey->alpha = 1;
    if (right) v.cheer.show("Well done!", 1400);
}

void ArithmeticKeypad::hideVerdict() {
    if (!view_) return;
    View& v = *view_;
    v.verdict->alpha = 0;
    v.nextKey->alpha = 0;
    v.que2->colour = {0, 0, 0};
    v.cheer.hide();
}

void ArithmeticKeypad::press(kv::Image* key) {
    if (!view_) return;
    // A reference to the view's pointer, so the assignment below updates the view itself. The old
    // key is restored before the new one sinks, which keeps at most one key down, and repeated
    // moves over the same key change nothing.
    kv::Image*& pressed = view_->pressed;
    if (key == pressed) return;
    if (pressed) {
        pressed->xScale = pressed->yScale = keyScale;
        pressed->tint = {};
    }
    pressed = key;
    if (pressed) {
        pressed->xScale = pressed->yScale = pressedScale;
        pressed->tint = pressedTint;
    }
}

bool ArithmeticKeypad::offKeys(const kv::TouchEvent& event) {
    if (event.phase != kv::TouchPhase::Began) press(nullptr);
    return true;
}

bool ArithmeticKeypad::nextTouch(const kv::TouchEvent& event) {
    if (event.phase == kv::TouchPhase::Ended && !engine_.hasFocus(event.target)) newQuestion();
    return true;
}

bool ArithmeticKeypad::touch2(const kv::TouchEvent& event) {
    // The key under the finger looks pressed until the finger lifts or
    // slides off the keys.
    auto* key = dynamic_cast<kv::Image*>(event.target);
    if (event.phase == kv::TouchPhase::Began || event.phase == kv::TouchPhase::Moved) press(key);
    if (event.phase == kv::TouchPhase::Cancelled) press(nullptr);
    if (event.phase == kv::TouchPhase::Began) return true;
    if (engine_.hasFocus(event.target)) return true;
    if (event.phase != kv::TouchPhase::Ended) return true;
    press(nullptr);
    // The tag is read when the touch ends, so a finger that comes down on 4 and slides to 5 types
    // 5.
    const int tag = kv::tagOf(event);
    if (tag == enterKeyTag) {
        // The keys are disconnected before the entry is judged, so a second enter cannot score the
        // same question again. They stay silent until newQuestion calls cadd.
        cremove();
        engine_.console().write(entry_.ppas);
        checkmatch(n7, entry_.ppas);
        return true;
    }
    if (tag >= keyTagBase && tag <= keyTagBase + 9) engine_.console().write("ck");
    // An empty result means the display keeps its text, as for a second point; the entry itself is
    // updated whether or not there is a view.
    if (const auto shown = entry_.press(tag); shown && view_) view_->ctxt->setText(*shown);
    return true;
}

} // namespace korvella
