#include "partybox/quick_hands.hpp"

#include "game/box_lists.hpp"

#include <algorithm>
#include <cmath>

namespace korvella::partybox {

namespace {

// What each sound means; the files can be swapped here alone.
constexpr std::array<SoundCue, 4> soundTable = {{
    {"ready", "themes/theme_1/snd_switch.mp3"},
    {"go", "go.wav"},
    {"win", "suc1.wav"},
    {"buzz", "falsestart.wav"},
}};

constexpr double padWidth = 600;
constexpr double padHeight = 380;
// Half 0 is the near end, half 1 the far end, turned to face its player.
constexpr std::array<double, 2> padY = {685, 285};
// After a round, a moment before a tap starts the next, so that a late tap
// of the round just played does not.
constexpr double restMs = 1000;

constexpr kv::Colour idle{110, 60, 200};
constexpr kv::Colour red{210, 40, 70};
constexpr kv::Colour green{40, 200, 90};

} // namespace

QuickHands::QuickHands(App& app) : app_(app), engine_(app.engine) {
    app.seedRandomOnce();
}

void QuickHands::created(kv::Group& view) {
    View& v = view_.emplace();
    const auto listener = kv::TouchListener::method(this, &QuickHands::touch);
    v.frame.build(engine_, view, {.title = "QUICK HANDS"}, listener);
    sounds_.load(engine_, soundTable);
    kv::Engine& e = engine_;
    for (int h = 0; h < 2; ++h) {
        Half& half = v.halves[static_cast<std::size_t>(h)];
        const std::string n = std::to_string(h + 1);
        half.group =
            e.newGroup(*v.frame.layers.inpGroup,
                       {.x = 320, .y = padY[static_cast<std::size_t>(h)], .name = "half" + n});
        half.group->rotation = h == 0 ? 0 : 180;
        e.newRect(*half.group, {.width = padWidth,
                                .height = padHeight,
                                .cornerRadius = 40,
                                .y = 8,
                                .fill = {{10, 0, 20}, 0.4}});
        half.pad = e.newRect(*half.group, {.width = padWidth,
                                           .height = padHeight,
                                           .cornerRadius = 40,
                                           .name = "pad" + n,
                                           .id = h == 0 ? nearTag : farTag,
                                           .fill = {idle, 1},
                                           .stroke = {boxColour::gold, 1},
                                           .strokeWidth = 4});
        half.pad->addTouchListener(listener);
        half.name = e.newText(
            *half.group,
            {.size = 32, .y = -140, .name = "name" + n, .bold = true, .colour = boxColour::white});
        half.score = e.newText(
            *half.group,
            {.size = 26, .y = -96, .name = "score" + n, .bold = true, .colour = boxColour::gold});
        half.say = e.newText(
            *half.group,
            {.size = 72, .y = 10, .name = "say" + n, .bold = true, .colour = boxColour::white});
        half.detail = e.newText(
            *half.group,
            {.size = 26, .y = 100, .name = "detail" + n, .bold = true, .colour = boxColour::cream});
    }
}

void QuickHands::entered() {
    const std::vector<std::string> seats = boxSeatNames(app_.run);
    const std::array<std::string, 2> names = {seats.at(0), seats.at(1)};
    // Other players: the score starts again.
    if (names != names_) {
        names_ = names;
        scores_ = {};
    }
    stage_ = Stage::Ready;
    winner_ = 0;
    show();
}

void QuickHands::exited() {
    engine_.cancelTimer(greenTimer_);
    stage_ = Stage::Ready;
}

void QuickHands::destroyed() {
    engine_.cancelTimer(greenTimer_);
    view_.reset();
}

void QuickHands::arm() {
    stage_ = Stage::Waiting;
    winner_ = 0;
    waitMs_ = engine_.random().range(quickMinWaitMs, quickMaxWaitMs);
    engine_.console().write("wait " + std::to_string(static_cast<int>(waitMs_)));
    sounds_.play("ready");
    greenTimer_ = engine_.after(waitMs_, [this] { turnGreen(); });
    show();
}

void QuickHands::turnGreen() {
    if (stage_ != Stage::Waiting) return;
    stage_ = Stage::Green;
    greenAt_ = engine_.now();
    engine_.console().write("green");
    sounds_.play("go");
    engine_.vibrate(40);
    show();
}

void QuickHands::tapped(int player) {
    switch (stage_) {
    case Stage::Ready:
        arm();
        break;
    case Stage::Waiting:
        // Too soon: the other player takes the round.
        engine_.cancelTimer(greenTimer_);
        engine_.console().write("too soon " + std::to_string(player));
        sounds_.play("buzz");
        tooSoon_ = true;
        settle(3 - player, name(player) + " was too soon!");
        break;
    case Stage::Green: {
        const int ms = static_cast<int>(std::lround(engine_.since(greenAt_)));
        engine_.console().write("first " + std::to_string(player) + " " + std::to_string(ms));
        sounds_.play("win");
        tooSoon_ = false;
        settle(player, std::to_string(ms) + " ms");
        break;
    }
    case Stage::Over:
        if (engine_.since(overAt_) >= restMs) arm();
        break;
    }
}

void QuickHands::settle(int winner, const std::string& why) {
    stage_ = Stage::Over;
    overAt_ = engine_.now();
    winner_ = winner;
    why_ = why;
    ++scores_[static_cast<std::size_t>(winner - 1)];
    engine_.console().write("score " + std::to_string(scores_[0]) + " " +
                            std::to_string(scores_[1]));
    show();
    if (view_) {
        auto& group = view_->halves[static_cast<std::size_t>(winner - 1)].group;
        group->xScale = group->yScale = 1.05;
        engine_.tween(group,
                      {.xScale = 1, .yScale = 1, .time = 300, .easing = kv::Easing::OutExpo});
    }
}

void QuickHands::show() {
    if (!view_) return;
    View& v = *view_;
    for (int h = 0; h < 2; ++h) {
        Half& half = v.halves[static_cast<std::size_t>(h)];
        const int player = h + 1;
        half.name->setText(name(player));
        fitText(*half.name, 32, padWidth - 60);
        half.score->setText(score(player) == 1 ? "1 win" : std::to_string(score(player)) + " wins");
        std::string say, detail;
        kv::Colour colour = idle;
        switch (stage_) {
        case Stage::Ready:
            say = "READY?";
            detail = "Tap to start, then wait for green";
            break;
        case Stage::Waiting:
            say = "WAIT\u2026";
            detail = "Not yet!";
            colour = red;
            break;
        case Stage::Green:
            say = "TAP!";
            colour = green;
            break;
        case Stage::Over:
            if (player == winner_) {
                say = "YOU WIN!";
                detail = why_ + "  \u00b7  tap for another";
                colour = green;
            } else {
                say = tooSoon_ ? "TOO SOON" : "TOO SLOW";
                detail = "Tap for another";
            }
            break;
        }
        half.say->setText(say);
        fitText(*half.say, 72, padWidth - 60);
        half.detail->setText(detail);
        fitText(*half.detail, 26, padWidth - 50);
        half.pad->fill = {colour, 1};
    }
    v.frame.setHint("");
}

bool QuickHands::touch(const kv::TouchEvent& event) {
    const int tag = kv::tagOf(event);
    if (event.phase == kv::TouchPhase::Began) {
        press_.begin(event, engine_.now());
        // The round goes to the finger that comes down first: a pad acts as
        // the touch begins, not as it ends.
        if (tag == nearTag || tag == farTag) tapped(tag == nearTag ? 1 : 2);
        return true;
    }
    if (event.phase == kv::TouchPhase::Cancelled) {
        press_.cancel();
        return true;
    }
    if (event.phase == kv::TouchPhase::Ended && press_.release(event) == boxMenuTag)
        goHomeFromBox(engine_);
    return true;
}

} // namespace korvella::partybox
