/*
 * Runs the coin game: a tap draws the result at once, and the frames after it only play a flight
 * that ends on that side. touch starts flip, step moves the coin along flipPose for each frame,
 * and land settles the coin, counts the result and renews the history. The side, totals and
 * history live outside the view, so they outlast it and a newly created view is filled from them.
 * flipping_ ties the parts together: it holds off further taps, lets step run and tells exited
 * whether a coin is still to land.
 */
#include "partybox/coin.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace korvella::partybox {

namespace {

// What each sound means; the files can be swapped here alone.
constexpr std::array<SoundCue, 2> soundTable = {{
    {"coin", "coinflip.wav"},
    {"land", "coinland.wav"},
}};

constexpr double coinX = 320;
// The centre of the coin at rest; the shadow is placed from it too.
constexpr double restY = 470;
// The rise at the top of the flight: y grows downwards, so the coin peaks at 470 - 250 = 220.
constexpr double riseUnits = 250;
constexpr double coinRadius = 145;
constexpr double historyY = 790;
constexpr kv::Colour gold{246, 196, 64};
constexpr kv::Colour goldDark{170, 110, 20};
constexpr kv::Colour goldLight{255, 230, 140};

const char* sideName(Side side) {
    return side == Side::Heads ? "heads" : "tails";
}

} // namespace

FlipPose flipPose(double t, Side from, int halfTurns) {
    t = std::clamp(t, 0.0, 1.0);
    // A parabola: 0 at both ends and 1 at t = 0.5.
    const double height = 4 * t * (1 - t);
    // It turns fast as it leaves the hand and slows as it falls.
    const double turned = halfTurns * (1 - (1 - t) * (1 - t));
    // A half turn is pi. With 12 half turns, t = 0.5 has already done 12 * 0.75 = 9 of them.
    const double phase = turned * std::numbers::pi;
    // Edge on at each odd quarter turn: past it, the other side is up.
    const int over = static_cast<int>(std::floor(turned + 0.5));
    const bool flipped = over % 2 == 1;
    const Side side = flipped ? (from == Side::Heads ? Side::Tails : Side::Heads) : from;
    return {height, std::abs(std::cos(phase)), side};
}

Coin::Coin(App& app) : engine_(app.engine) {
    app.seedRandomOnce();
}

// Everything is placed around the group's own centre, so moving or squashing the coin carries both
// faces along.
kv::GroupRef Coin::buildFace(kv::Group& coin, const std::string& name, const std::string& mark,
                             const std::string& word) {
    kv::Engine& e = engine_;
    auto face = e.newGroup(coin, {.name = name});
    auto rim = newDisc(e, *face, 0, 0, coinRadius, {gold, 1});
    rim->stroke = {goldDark, 1};
    rim->strokeWidth = 8;
    auto ring = newDisc(e, *face, 0, 0, coinRadius - 22, {{250, 208, 90}, 1});
    ring->stroke = {goldDark, 0.8};
    ring->strokeWidth = 4;
    newDisc(e, *face, -38, -48, 40, {{255, 255, 255}, 0.22});
    // Struck into the metal: a dark mark with a light edge below it.
    for (const bool edge : {true, false})
        e.newText(*face, {.text = mark,
                          .size = 130,
                          .x = edge ? 2.0 : 0.0,
                          .y = edge ? -8.0 : -12.0,
                          .bold = true,
                          .colour = edge ? goldLight : goldDark});
    e.newText(*face, {.text = word, .size = 30, .y = 72, .bold = true, .colour = goldDark});
    return face;
}

void Coin::created(kv::Group& view) {
    View& v = view_.emplace();
    const auto listener = kv::TouchListener::method(this, &Coin::touch);
    // The frame comes first, as the coin, shadow and history all go into its layers.
    v.frame.build(engine_, view, {.title = "COIN", .hint = "TAP to flip the coin"}, listener);
    sounds_.load(engine_, soundTable);
    kv::Engine& e = engine_;
    v.shadow = e.newRect(*v.frame.layers.inpGroup, {.width = 2 * coinRadius,
                                                    .height = 60,
                                                    .cornerRadius = 30,
                                                    .x = coinX,
                                                    .y = restY + coinRadius + 30,
                                                    .name = "coinShadow",
                                                    .fill = {{10, 0, 20}, 0.45}});
    v.coin = e.newGroup(*v.frame.layers.inpGroup, {.x = coinX, .y = restY, .name = "coin"});
    // Both faces share one spot in the coin; showSide lets just one of them be seen.
    v.headsFace = buildFace(*v.coin, "headsFace", "\u2605", "HEADS");
    v.tailsFace = buildFace(*v.coin, "tailsFace", "1", "TAILS");

    newPanel(e, *v.frame.layers.msgGroup, 320, historyY + 26, 600, 150, "historyPanel");
    e.newText(*v.frame.layers.msgGroup, {.text = "LAST TEN FLIPS",
                                         .size = 20,
                                         .x = 320,
                                         .y = historyY - 28,
                                         .bold = true,
                                         .colour = boxColour::gold});
    // Ten marks 58 apart run from 59 to 581, which centres the row on 320. They start hidden until
    // there is a flip to show.
    for (std::size_t i = 0; i < coinHistory; ++i) {
        auto mark = e.newGroup(*v.frame.layers.msgGroup, {.x = 59 + i * 58.0,
                                                          .y = historyY + 14,
                                                          .name = "flip" + std::to_string(i + 1),
                                                          .visible = false});
        auto disc = newDisc(e, *mark, 0, 0, 24, {gold, 1});
        disc->stroke = {goldDark, 1};
        disc->strokeWidth = 3;
        // The letter must stay the mark's last child: showHistory finds it there and casts it to a
        // text.
        e.newText(*mark, {.size = 24, .y = 1, .bold = true, .colour = goldDark});
        v.history.push_back(mark);
    }
    v.counts = e.newText(*v.frame.layers.msgGroup, {.size = 24,
                                                    .x = 320,
                                                    .y = historyY + 66,
                                                    .name = "counts",
                                                    .bold = true,
                                                    .colour = boxColour::cream});
    // The view may be built after flips were made, so it takes over the side and history already
    // held.
    showSide(side_);
    showHistory();
}

void Coin::entered() {
    // Leaving the game does not remove the frame handler, so a second entry must not add another.
    if (!stepping_) {
        stepping_ = true;
        frame_ = engine_.onFrame([this] { step(); });
    }
    showHistory();
}

void Coin::exited() {
    // A press begun before leaving must not count as a tap later.
    press_.cancel();
    // A coin in the air as the game is left lands at once.
    if (flipping_) land(false);
}

void Coin::destroyed() {
    // The handler captures `this`, so it is taken off when the view goes. A flip still running
    // here is dropped without being counted.
    if (stepping_) engine_.removeFrame(frame_);
    stepping_ = false;
    flipping_ = false;
    view_.reset();
}

void Coin::showSide(Side side) {
    // Stored even without a view, so that created can show it later.
    side_ = side;
    if (!view_) return;
    view_->headsFace->visible = side == Side::Heads;
    view_->tailsFace->visible = side == Side::Tails;
}

void Coin::flip() {
    // The result is settled before the coin moves; the number of half turns is then chosen to fit
    // it, 12 from heads to heads and 13 from heads to tails.
    result_ = engine_.random().range(0, 1) == 0 ? Side::Heads : Side::Tails;
    from_ = side_;
    // An even number of half turns keeps the side, an odd one turns it.
    halfTurns_ = 12 + (result_ == from_ ? 0 : 1);
    flipping_ = true;
    flippedAt_ = engine_.now();
    engine_.console().write("flip");
    sounds_.play("coin");
    engine_.vibrate(20);
    if (view_) view_->frame.hideOutcome();
}

void Coin::step() {
    // Called on every frame from the first entry on, also while the coin lies still.
    if (!flipping_ || !view_) return;
    const double t = engine_.since(flippedAt_) / flipMs;
    // The landing sets the final pose itself, so a late frame that jumps past the end does no
    // harm.
    if (t >= 1) {
        land();
        return;
    }
    const FlipPose pose = flipPose(t, from_, halfTurns_);
    View& v = *view_;
    v.coin->y = restY - riseUnits * pose.height;
    // Never quite edge on: a sliver of the rim always shows.
    v.coin->yScale = std::max(0.06, pose.scale);
    // This changes side_ during the flight, which is why the pose is reckoned from from_, fixed at
    // the start of the flip.
    showSide(pose.side);
    // The shadow shrinks and fades with height: at the top it has 0.55 of its width and 0.4 of its
    // alpha.
    v.shadow->xScale = 1 - 0.45 * pose.height;
    v.shadow->alpha = 1 - 0.6 * pose.height;
}

void Coin::land(bool aloud) {
    flipping_ = false;
    // Sets the drawn side outright, as a flight cut short may be showing the other one.
    showSide(result_);
    (result_ == Side::Heads ? heads_ : tails_) += 1;
    // The newest flip goes to the back and the oldest leaves at the front. The totals are not cut,
    // so they can exceed the flips shown.
    history_.push_back(result_);
    while (history_.size() > coinHistory)
        history_.pop_front();
    // Leaving in mid-flight still counts the flip, but without the console line and the sound.
    if (aloud) {
        engine_.console().write(sideName(result_));
        sounds_.play("land");
    }
    if (!view_) return;
    View& v = *view_;
    v.coin->y = restY;
    v.coin->yScale = 1;
    // A slight widening that eases back to 1 over the tween, as the bump of the landing.
    v.coin->xScale = 1.08;
    engine_.tween(v.coin, {.xScale = 1, .time = 200});
    v.shadow->xScale = 1;
    v.shadow->alpha = 1;
    v.frame.showOutcome(result_ == Side::Heads ? "HEADS!" : "TAILS!", 160);
    showHistory();
}

void Coin::showHistory() {
    if (!view_) return;
    View& v = *view_;
    for (std::size_t i = 0; i < v.history.size(); ++i) {
        kv::Group& mark = *v.history[i];
        // Marks fill from the left, oldest flip first; those beyond the history stay hidden and
        // their letters untouched.
        mark.visible = i < history_.size();
        if (!mark.visible) continue;
        auto& letter = static_cast<kv::Text&>(*mark.children().back());
        letter.setText(history_[i] == Side::Heads ? "H" : "T");
    }
    v.counts->setText("Heads " + std::to_string(heads_) + " \u00b7 Tails " +
                      std::to_string(tails_));
}

bool Coin::touch(const kv::TouchEvent& event) {
    const std::optional<int> released = press_.follow(event, engine_.now());
    // No value means that no press has been completed by this event, so there is nothing to act on
    // yet.
    if (!released) return true;
    const int tag = *released;
    if (tag == boxMenuTag) {
        goHomeFromBox(engine_);
    } else if (tag == boxBackgroundTag && !flipping_) {
        // Reached only with the coin at rest: a second flip in the air would draw a new result and
        // the first would never be counted.
        flip();
    }
    return true;
}

} // namespace korvella::partybox
