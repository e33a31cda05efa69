/*
 * Runs a two-player reaction game as a small state machine, one half of the screen to a player. A
 * press enters at touched, which moves the half to another seat or hands the tap to tapped, where
 * the stage decides its meaning. Ready leads to Waiting, Green and Over, or from Waiting straight
 * to Over on an early tap. The wait before green and the rest after an outcome share one timer
 * handle, which exited cancels. The state lives in the scene, and show redraws both halves from
 * it.
 */
#include "partybox/quick_hands.hpp"

#include "game/sheet_icon.hpp"
#include "partybox/finger_frame.hpp"

#include <cmath>
#include <string>

namespace korvella::partybox {

namespace {

constexpr double halfWidth = kv::contentWidth;
constexpr double halfHeight = kv::contentHeight / 2;
constexpr double bandHeight = 40;
constexpr double plateWidth = 200;
constexpr double plateHeight = 32;
constexpr double trophyY = -74;
constexpr double wordY = -34;
constexpr double lineY = 2;
constexpr double scoreY = 28;
constexpr double nextY = 54;
constexpr double wordRoom = 290;
constexpr double nameRoom = 160;
// The themes' sheet's round arrow: the name can change.
constexpr int changeIcon = 23;
constexpr int winBuzzMs = 60;

constexpr kv::Colour idle{48, 56, 96};
constexpr kv::Colour set{72, 100, 176};
constexpr kv::Colour red{168, 32, 56};
constexpr kv::Colour green{30, 178, 84};
constexpr kv::Colour won{196, 132, 18};
constexpr kv::Colour lost{66, 40, 62};

// Sets the full size first, so a text shrunk for a long name grows back for a short one. Words 400
// wide at size 30 in a room of 290 come down to 21.75. An empty text is no wider than the room, so
// the division is skipped.
void fit(kv::Text& text, const std::string& words, double size, double room) {
    text.setText(words);
    text.setSize(size);
    if (text.width() > room) text.setSize(size * room / text.width());
}

} // namespace

struct QuickHands::View {
    struct Half {
        kv::GroupRef group;
        std::shared_ptr<kv::RoundedRect> panel;
        std::shared_ptr<kv::Text> word, line, score, next, name;
        std::shared_ptr<kv::Image> change, trophy;
    };
    std::array<Half, 2> halves;
};

// Both sides start at seat 1 by default, so the second is moved to 2: the halves must hold
// different seats.
QuickHands::QuickHands(App& app) : app_(app), engine_(app.engine) {
    app_.seedRandomOnce();
    sides_[1].seat = 2;
}

// Defined here, where View is complete: the unique_ptr in the class can't delete a type that is
// merely declared.
QuickHands::~QuickHands() = default;

void QuickHands::created(kv::Group& group) {
    view_ = std::make_unique<View>();
    // Loaded ahead: the browser decodes a sound while the game goes on, and
    // one asked for before it is ready stays silent.
    goSound_ = engine_.loadSound("go.wav");
    falseStartSound_ = engine_.loadSound("falsestart.wav");
    buildSide(group, 1, quickHandsHalf1, 0);
    buildSide(group, 2, quickHandsHalf2, 180);
    kv::Engine& e = engine_;
    const double ax = kv::contentWidth / 2;
    const double ay = kv::contentHeight / 2;
    // Between the halves, without a listener: a touch on it is the half's
    // beneath.
    e.newRect(group, {.width = kv::contentWidth,
                      .height = bandHeight,
                      .x = ax,
                      .y = ay,
                      .name = "quickBand",
                      .fill = {{18, 6, 30}, 1},
                      .stroke = {gold, 0.6},
                      .strokeWidth = 1.5});
    e.newText(group, {.text = "Quick hands",
                      .size = 17,
                      .x = 130,
                      .y = ay,
                      .name = "quickTitle",
                      .bold = true,
                      .colour = gold});
    newMenuButton(e, group, {272, ay}, "quickMenu", 80, 28);
}

// Places things from the half's centre, so a turned group is enough to face player 2. The plate at
// 88 lands at 360 + 88 = 448 for player 1 and at 120 - 88 = 32 for player 2.
void QuickHands::buildSide(kv::Group& view, int player, kv::Point at, double rotation) {
    kv::Engine& e = engine_;
    View::Half& h = view_->halves[static_cast<std::size_t>(player - 1)];
    const std::string n = std::to_string(player);
    h.group =
        e.newGroup(view, {.x = at.x, .y = at.y, .name = "quickHalf" + n, .rotation = rotation});
    h.panel = e.newRect(*h.group, {.width = halfWidth,
                                   .height = halfHeight,
                                   .name = "quickPanel" + n,
                                   .id = player,
                                   .fill = {idle, 1}});
    h.panel->addTouchListener(kv::TouchListener::method(this, &QuickHands::touched));
    h.word = e.newText(
        *h.group, {.size = 30, .y = wordY, .name = "quickWord" + n, .bold = true, .colour = white});
    h.line =
        e.newText(*h.group, {.size = 14, .y = lineY, .name = "quickLine" + n, .colour = white});
    h.score = e.newText(
        *h.group,
        {.size = 14, .y = scoreY, .name = "quickScore" + n, .bold = true, .colour = white});
    h.next =
        e.newText(*h.group, {.size = 13, .y = nextY, .name = "quickNext" + n, .colour = white});
    h.trophy = newSheetIcon(e, *h.group, icon::trophy, {0, trophyY}, 38, "quickTrophy" + n);
    e.newRect(*h.group, {.width = plateWidth,
                         .height = plateHeight,
                         .cornerRadius = plateHeight / 2,
                         .y = quickHandsPlateY,
                         .fill = {{0, 0, 0}, 0.25},
                         .stroke = {white, 0.35},
                         .strokeWidth = 1});
    h.name = e.newText(*h.group, {.size = 17,
                                  .y = quickHandsPlateY,
                                  .name = "quickName" + n,
                                  .bold = true,
                                  .colour = white});
    h.change = newSheetIcon(e, *h.group, changeIcon, {plateWidth / 2 - 18, quickHandsPlateY}, 20,
                            "quickChange" + n);
}

// Clears the tally but tries to keep the seats. They fall back to 1 and 2 without a round, when a
// smaller round lacks one of them, or when both are the same: seats 2 and 5 stay in a round of
// six, not in one of four.
void QuickHands::entered() {
    const int seats = roundSeats(app_);
    Side& one = side(1);
    Side& two = side(2);
    // Seats chosen on an earlier visit stay while the round has them.
    if (seats == 0 || one.seat > seats || two.seat > seats || one.seat == two.seat) {
        one.seat = 1;
        two.seat = 2;
    }
    for (Side& s : sides_) {
        s.ready = false;
        s.wins = 0;
    }
    stage_ = Stage::Ready;
    winner_ = 0;
    reactionMs_.reset();
    show();
}

// Without the cancel, turnGreen or the redraw after an outcome could run once the scene is left.
// An empty handle means no timer is pending.
void QuickHands::exited() {
    if (timer_) engine_.cancelTimer(*timer_);
    timer_.reset();
    stage_ = Stage::Ready;
}

void QuickHands::destroyed() {
    view_.reset();
}

// With two seats the other half already holds the one left. nextSeat counts on this check, because
// it takes the remainder by the number of seats and loops until it finds one the other half
// doesn't hold.
bool QuickHands::seatsToChoose() const {
    return roundSeats(app_) > 2 && (stage_ == Stage::Ready || stage_ == Stage::Over);
}

bool QuickHands::touched(const kv::TouchEvent& event) {
    // A press counts at once: the first finger down is the quickest.
    if (event.phase != kv::TouchPhase::Began || event.sceneLeft) return true;
    const int player = kv::tagOf(event);
    if (player != 1 && player != 2) return true;
    // The plate covers x from -100 to 100 and y from 72 to 104. While seats can't be chosen, a
    // press there is a tap like one elsewhere on the half.
    const bool onPlate = std::abs(event.localX) <= plateWidth / 2 &&
                         std::abs(event.localY - quickHandsPlateY) <= plateHeight / 2;
    if (onPlate && seatsToChoose())
        nextSeat(player);
    else
        tapped(player);
    return true;
}

void QuickHands::tapped(int player) {
    switch (stage_) {
    case Stage::Ready:
        if (!side(player).ready) getReady(player);
        break;
    case Stage::Waiting:
        falseStart(player);
        break;
    // The first tap to arrive wins: win sets the stage to Over, so the other player's tap a moment
    // later falls into the rest below.
    case Stage::Green:
        win(player, engine_.since(greenAt_));
        break;
    case Stage::Over:
        // A tap in the moment after the outcome is the last game's.
        if (engine_.since(overAt_) < quickHandsRestMs) break;
        // Both flags are still true from the last game. Cleared first, they make the other player
        // tap again too before the next wait starts.
        for (Side& s : sides_)
            s.ready = false;
        stage_ = Stage::Ready;
        getReady(player);
        break;
    }
}

void QuickHands::getReady(int player) {
    side(player).ready = true;
    engine_.console().write("ready " + std::to_string(player));
    if (side(1).ready && side(2).ready)
        startWait();
    else
        show();
}

void QuickHands::startWait() {
    stage_ = Stage::Waiting;
    winner_ = 0;
    reactionMs_.reset();
    engine_.console().write("wait");
    // Drawn anew for each game, so the moment of green can't be learnt. The handle is kept so that
    // a false start can stop it.
    const int waitMs = engine_.random().range(quickHandsShortestWaitMs, quickHandsLongestWaitMs);
    timer_ = engine_.after(waitMs, [this] { turnGreen(); });
    show();
}

void QuickHands::turnGreen() {
    timer_.reset();
    stage_ = Stage::Green;
    greenAt_ = engine_.now();
    engine_.console().write("green");
    engine_.audio().play(goSound_, quickHandsGoChannel);
    show();
}

// Without the cancel, turnGreen would still fire and turn a decided game green. The winner is the
// other player: 3 - 1 is 2, 3 - 2 is 1. Passing no reaction time is what tells showSide that this
// was a false start.
void QuickHands::falseStart(int player) {
    if (timer_) engine_.cancelTimer(*timer_);
    timer_.reset();
    engine_.console().write("false start " + std::to_string(player));
    engine_.audio().play(falseStartSound_, quickHandsFalseStartChannel);
    win(3 - player, std::nullopt);
}

// turnGreen and falseStart have both emptied timer_ before a win, so the rest timer can take the
// handle over.
void QuickHands::win(int player, std::optional<double> reactionMs) {
    stage_ = Stage::Over;
    winner_ = player;
    ++side(player).wins;
    reactionMs_ = reactionMs;
    overAt_ = engine_.now();
    engine_.console().write("win " + std::to_string(player));
    if (reactionMs) engine_.console().write("reaction " + std::to_string(std::lround(*reactionMs)));
    engine_.vibrate(winBuzzMs);
    // Then the halves say a tap plays again.
    timer_ = engine_.after(quickHandsRestMs, [this] {
        timer_.reset();
        show();
    });
    show();
}

// Wraps after the last seat and passes over the other half's. In a round of four, from seat 4 with
// the other at 1: 4 % 4 + 1 is 1, which is taken, then 1 % 4 + 1 is 2.
void QuickHands::nextSeat(int player) {
    const int seats = roundSeats(app_);
    Side& me = side(player);
    const int other = side(3 - player).seat;
    do {
        me.seat = me.seat % seats + 1;
    } while (me.seat == other);
    // A new pair starts the tally again.
    for (Side& s : sides_)
        s.wins = 0;
    engine_.console().write("player " + std::to_string(player) + " seat " +
                            std::to_string(me.seat));
    show();
}

void QuickHands::show() {
    if (!view_) return;
    showSide(1);
    showSide(2);
}

// Works out the whole look from the state before it changes the display, so nothing lingers from
// the stage before. In Over, an empty reactionMs_ means the loser tapped too soon.
void QuickHands::showSide(int player) {
    View::Half& h = view_->halves[static_cast<std::size_t>(player - 1)];
    const Side& me = side(player);
    const std::string them = playerName(app_, side(3 - player).seat);
    std::string word, line, next;
    double wordSize = 30;
    kv::Colour colour = idle;
    switch (stage_) {
    case Stage::Ready:
        if (me.ready) {
            word = "Ready!";
            line = "Waiting for " + them;
            colour = set;
        } else {
            word = "Tap when ready";
            line = "Then wait for green, and tap first";
        }
        break;
    case Stage::Waiting:
        word = "Wait...";
        line = "Tap when it turns green";
        colour = red;
        break;
    case Stage::Green:
        word = "TAP!";
        wordSize = 48;
        colour = green;
        break;
    case Stage::Over: {
        const bool mine = winner_ == player;
        const std::string time =
            reactionMs_ ? std::to_string(std::lround(*reactionMs_)) + " ms" : std::string();
        if (mine) {
            word = "You win!";
            line = reactionMs_ ? time : them + " tapped too soon";
            colour = won;
        } else {
            word = reactionMs_ ? "Too slow" : "Too soon!";
            line = reactionMs_ ? them + " took " + time : "Wait for green next time";
            colour = lost;
        }
        // The same limit as in tapped, so the invitation appears when a tap would count. The timer
        // set in win brings the redraw that shows it.
        if (engine_.since(overAt_) >= quickHandsRestMs) next = "Tap to play again";
        break;
    }
    }
    h.panel->fill = {colour, 1};
    fit(*h.word, word, wordSize, wordRoom);
    h.trophy->visible = stage_ == Stage::Over && winner_ == player;
    fit(*h.line, line, 14, wordRoom);
    h.score->setText("Wins " + std::to_string(me.wins));
    h.next->setText(next);
    fit(*h.name, playerName(app_, me.seat), 17, nameRoom);
    h.change->visible = seatsToChoose();
}

} // namespace korvella::partybox
