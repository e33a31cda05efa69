/*
 * Deals "most likely to" phrases and gives a point to the name the group taps. entered() loads the
 * phrases, takes over the seats and deals the first one; after that pick() scores a seat and sets
 * a timer that calls next(), while SKIP calls next() directly. seats_ and points_ run in parallel,
 * with seat n at index n - 1, and the seat buttons follow the same order. picking_ is set while a
 * choice is being shown and blocks further picks and skips until the next phrase.
 */
#include "partybox/most_likely.hpp"

#include <algorithm>
#include <array>
#include <numeric>

namespace korvella::partybox {

namespace {

// What each sound means; the files can be swapped here alone.
constexpr std::array<SoundCue, 3> soundTable = {{
    {"pick", "suc1.wav"},
    {"skip", "themes/theme_4/snd_switch.mp3"},
    {"results", "suc2.wav"},
}};

// The card spans 110 to 360 and the first row of names starts at 470 - 31 = 439. The band between
// them holds SKIP and the chosen name, so moving either edge can make them collide.
constexpr double cardY = 235;
constexpr double cardWidth = 580;
constexpr double cardHeight = 250;
constexpr double firstRowY = 470;
constexpr double rowStep = 74;
constexpr double seatWidth = 280;
constexpr double seatHeight = 62;
// How long the chosen name stays up before the next phrase; no other pick counts during this time.
constexpr double pickShownMs = 1000;

// One colour a seat, as the party round's seats have.
constexpr std::array<ButtonLook, 12> seatLooks = {{
    {{236, 70, 70}, {110, 20, 20}},
    {{246, 140, 30}, {120, 60, 0}},
    {{214, 170, 20}, {100, 70, 0}},
    {{80, 180, 60}, {20, 80, 10}},
    {{20, 170, 150}, {0, 80, 70}},
    {{50, 130, 240}, {10, 50, 120}},
    {{140, 96, 240}, {60, 30, 120}},
    {{226, 80, 186}, {110, 20, 80}},
    {{120, 120, 140}, {50, 50, 60}},
    {{170, 120, 70}, {80, 50, 20}},
    {{90, 110, 160}, {30, 40, 80}},
    {{206, 40, 110}, {100, 10, 50}},
}};

// Used when the phrase list yields nothing. They are stored ready to show, without the closing
// question mark, which next() adds.
const std::vector<std::string> standIns = {
    "laugh at the wrong moment", "forget their own birthday", "become famous",
    "eat the last slice",        "get lost on the way home",  "talk to animals",
};

} // namespace

// Returns seat numbers, counted from 1, with the highest points first. The stable sort keeps equal
// seats in table order: points of 2, 5, 5, 0 give seats 2, 3, 1, 4. An empty list gives an empty
// ranking.
std::vector<int> likelyRanking(const std::vector<int>& points) {
    std::vector<int> seats(points.size());
    std::iota(seats.begin(), seats.end(), 1);
    std::stable_sort(seats.begin(), seats.end(), [&](int a, int b) {
        return points[static_cast<std::size_t>(a - 1)] > points[static_cast<std::size_t>(b - 1)];
    });
    return seats;
}

// Places seats in two columns, odd ones on the left and even ones on the right. If the count is
// odd, the last seat has a row to itself and is centred: seat 5 of 5 falls in row 2, at x 320 and
// y 470 + 2 * 74 = 618. Seats count from 1.
kv::Point MostLikely::seatPlace(int seat, int seats) {
    const int row = (seat - 1) / 2;
    const bool alone = seat == seats && seats % 2 == 1;
    const double x = alone ? 320 : (seat % 2 == 1 ? 168 : 472);
    return {x, firstRowY + row * rowStep};
}

MostLikely::MostLikely(App& app) : app_(app), engine_(app.engine) {
    app.seedRandomOnce();
}

// Builds the fixed parts only. The seat group stays empty here because the names are not known
// until entered(), which calls buildSeats().
void MostLikely::created(kv::Group& view) {
    View& v = view_.emplace();
    const auto listener = kv::TouchListener::method(this, &MostLikely::touch);
    v.frame.build(engine_, view, {.title = "MOST LIKELY TO", .hint = "TAP the name that fits best"},
                  listener);
    sounds_.load(engine_, soundTable);
    kv::Engine& e = engine_;
    v.card = e.newGroup(*v.frame.layers.inpGroup, {.x = 320, .y = cardY, .name = "card"});
    e.newRect(*v.card, {.width = cardWidth,
                        .height = cardHeight,
                        .cornerRadius = 32,
                        .y = 8,
                        .fill = {{10, 0, 20}, 0.35}});
    e.newRect(*v.card, {.width = cardWidth,
                        .height = cardHeight,
                        .cornerRadius = 32,
                        .fill = {{255, 248, 234}, 1},
                        .stroke = {{130, 90, 40}, 1},
                        .strokeWidth = 3});
    e.newRect(*v.card, {.width = cardWidth - 36,
                        .height = 64,
                        .cornerRadius = 20,
                        .y = -cardHeight / 2 + 52,
                        .fill = {{140, 96, 240}, 1}});
    e.newText(*v.card, {.text = "WHO IS MOST LIKELY TO\u2026",
                        .size = 32,
                        .y = -cardHeight / 2 + 53,
                        .bold = true,
                        .colour = boxColour::white});
    // The text starts without a phrase and may shrink from 38 to 20 to fit three lines; next()
    // fills it.
    v.text.build(e, *v.card,
                 {.x = 0,
                  .y = 36,
                  .width = cardWidth - 60,
                  .maxLines = 3,
                  .size = 38,
                  .minSize = 20,
                  .bold = true,
                  .colour = boxColour::ink,
                  .name = "cardText"});
    v.skip = newBoxButton(e, *v.frame.layers.hudGroup,
                          {.caption = "SKIP \u25b6",
                           .x = 548,
                           .y = 395,
                           .width = 150,
                           .height = 50,
                           .tag = skipTag,
                           .name = "skip",
                           .look = buttonLook::violet,
                           .size = 22},
                          listener);
    v.results = newBoxButton(e, *v.frame.layers.hudGroup,
                             {.caption = "RESULTS",
                              .x = 560,
                              .y = 35,
                              .width = 150,
                              .height = 60,
                              .tag = resultsTag,
                              .name = "results",
                              .look = buttonLook::pink,
                              .size = 24},
                             listener);
    v.seatGroup = e.newGroup(*v.frame.layers.inpGroup, {.name = "seats"});
    buildResults(v, listener);
}

// Builds the results panel once, hidden, in the cover layer above the card and the names.
// showResults() later fills in its lines and switches the whole group.
void MostLikely::buildResults(View& v, const kv::TouchListener& listener) {
    kv::Engine& e = engine_;
    v.resultsPanel =
        e.newGroup(*v.frame.layers.covGroup, {.name = "resultsPanel", .visible = false});
    // A shade that takes every touch while the results show.
    auto shade =
        e.newRect(*v.resultsPanel,
                  {.width = 640, .height = 960, .x = 320, .y = 480, .fill = {{12, 2, 24}, 0.75}});
    shade->id = 0;
    shade->addTouchListener(listener);
    // Made fully opaque so that the names and the card do not shine through behind the ranking.
    newPanel(e, *v.resultsPanel, 320, 480, 580, 760)->fill.alpha = 1;
    e.newText(*v.resultsPanel, {.text = "MOST LIKELY TO EVERYTHING",
                                .size = 30,
                                .x = 320,
                                .y = 150,
                                .name = "resultsTitle",
                                .bold = true,
                                .colour = boxColour::gold});
    // Twelve lines are made in advance and left empty. Anchored at their left edge, they start at
    // x 90 whatever their length; the last one lies at 210 + 11 * 46 = 716, above the two buttons,
    // whose top edge is 755.
    for (int i = 0; i < 12; ++i)
        v.resultLines.push_back(
            e.newText(*v.resultsPanel, {.size = 28,
                                        .x = 90,
                                        .y = 210 + i * 46.0,
                                        .name = "result" + std::to_string(i + 1),
                                        .bold = true,
                                        .colour = boxColour::white,
                                        .anchorX = 0}));
    v.playOn = newBoxButton(e, *v.resultsPanel,
                            {.caption = "PLAY ON",
                             .x = 190,
                             .y = 790,
                             .width = 220,
                             .height = 70,
                             .tag = playOnTag,
                             .name = "playOn",
                             .look = buttonLook::green},
                            listener);
    v.newGame = newBoxButton(e, *v.resultsPanel,
                             {.caption = "NEW GAME",
                              .x = 450,
                              .y = 790,
                              .width = 220,
                              .height = 70,
                              .tag = newGameTag,
                              .name = "newGame",
                              .look = buttonLook::pink},
                             listener);
}

// Reads the phrases on the first entry and keeps them, so later visits go on with the same deck.
void MostLikely::load() {
    if (loaded_) return;
    loaded_ = true;
    phrases_ = readList(engine_.files(), likelyFile, standIns);
    for (std::string& line : phrases_)
        line = likelyPhrase(line);
    std::erase(phrases_, std::string());
    if (phrases_.empty()) phrases_ = standIns;
    deck_ = LineDeck(phrases_.size());
}

// Replaces the seat buttons with a fresh set for seats_. It needs a view, and points_ must already
// have one entry per seat, because showPoints() at the end reads one for each button.
void MostLikely::buildSeats() {
    View& v = *view_;
    // The group's children and the list of handles are cleared together; otherwise old buttons
    // would remain on screen under the new ones.
    v.seatGroup->clear();
    v.seats.clear();
    const auto listener = kv::TouchListener::method(this, &MostLikely::touch);
    const int count = static_cast<int>(seats_.size());
    for (int seat = 1; seat <= count; ++seat) {
        const kv::Point at = seatPlace(seat, count);
        SeatButton b;
        b.button =
            newBoxButton(engine_, *v.seatGroup,
                         {.caption = seats_[static_cast<std::size_t>(seat - 1)],
                          .x = at.x,
                          .y = at.y,
                          .width = seatWidth,
                          .height = seatHeight,
                          .tag = seatTagBase + seat,
                          .name = "seat" + std::to_string(seat),
                          .look = seatLooks[static_cast<std::size_t>(seat - 1) % seatLooks.size()],
                          .size = 26},
                         listener);
        // The caption keeps clear of the points badge at the right end.
        b.button.maxCaption = seatWidth - 90;
        // Set again because the caption was first laid out before maxCaption was narrowed. At 190
        // wide and shifted 18 to the left it reaches x 77, while the badge, centred at 106 with
        // radius 22, begins at 84.
        b.button.setCaption(seats_[static_cast<std::size_t>(seat - 1)]);
        b.button.caption->x = -18;
        b.badge =
            newDisc(engine_, *b.button.group, seatWidth / 2 - 34, 0, 22, {{255, 255, 255}, 0.95});
        b.points = engine_.newText(*b.button.group, {.size = 24,
                                                     .x = seatWidth / 2 - 34,
                                                     .y = 1,
                                                     .name = "points" + std::to_string(seat),
                                                     .bold = true,
                                                     .colour = boxColour::ink});
        v.seats.push_back(std::move(b));
    }
    showPoints();
}

// Prepares a visit. Points are resized before buildSeats() reads them, and next() comes last so
// that the new phrase appears on a view that is ready.
void MostLikely::entered() {
    load();
    const std::vector<std::string> seats = boxSeatNames(app_.run);
    // Other seats, or other names: a new game.
    if (seats != seats_) {
        // If the names and their order are unchanged, this is passed over and the points from the
        // last visit stand.
        seats_ = seats;
        points_.assign(seats_.size(), 0);
    }
    if (view_) buildSeats();
    showResults(false);
    next();
}

// The pending change of phrase is cancelled so that it cannot fire after leaving. With its timer
// gone nothing else would clear picking_, so that is done here too.
void MostLikely::exited() {
    press_.cancel();
    engine_.cancelTimer(nextTimer_);
    picking_ = false;
}

void MostLikely::destroyed() {
    engine_.cancelTimer(nextTimer_);
    view_.reset();
}

// The panel's own visibility is the record of whether results are open; without a view the answer
// is false.
bool MostLikely::resultsShown() const {
    return view_ && view_->resultsPanel->visible;
}

// Moves on to another phrase, whether called by the timer after a pick, by SKIP, by a new game or
// on entry. Clearing picking_ here is what lets names be tapped again.
void MostLikely::next() {
    picking_ = false;
    const std::size_t index = deck_.deal(engine_.random());
    phrase_ = phrases_.empty() ? std::string() : phrases_[index];
    engine_.console().write("likely " + std::to_string(index + 1));
    // The phrase is chosen and stored even without a view; only the display below needs one.
    if (!view_) return;
    view_->text.setText(phrase_ + "?");
    view_->frame.hideOutcome();
    view_->card->xScale = view_->card->yScale = 0.94;
    engine_.tween(view_->card,
                  {.xScale = 1, .yScale = 1, .time = 220, .easing = kv::Easing::OutExpo});
}

// Gives one point to a seat, counted from 1. A number outside the table is ignored, and so is a
// second tap while the last choice is still shown, so one phrase scores at most one point.
void MostLikely::pick(int seat) {
    if (picking_ || seat < 1 || seat > static_cast<int>(seats_.size())) return;
    picking_ = true;
    ++points_[static_cast<std::size_t>(seat - 1)];
    engine_.console().write("pick " + std::to_string(seat));
    sounds_.play("pick");
    showPoints();
    if (view_) {
        // Between the card and the names, over neither.
        view_->frame.showOutcome(seats_[static_cast<std::size_t>(seat - 1)] + "!", 392);
        auto& group = view_->seats[static_cast<std::size_t>(seat - 1)].button.group;
        group->xScale = group->yScale = 1.12;
        engine_.tween(group,
                      {.xScale = 1, .yScale = 1, .time = 300, .easing = kv::Easing::OutExpo});
    }
    // The handle is kept so that exited() and destroyed() can cancel the change.
    nextTimer_ = engine_.after(pickShownMs, [this] { next(); });
}

// Rewrites the badges and edges of all seats, not just the one that scored, since a new leader
// also takes the gold from the old one.
void MostLikely::showPoints() {
    if (!view_) return;
    const int best = points_.empty() ? 0 : *std::max_element(points_.begin(), points_.end());
    for (std::size_t i = 0; i < view_->seats.size(); ++i) {
        SeatButton& b = view_->seats[i];
        const int p = points_[i];
        // The best score must be above 0, so nobody wears gold at the start. Seats that tie for
        // the lead all do: with points 2, 5, 5 it is seats 2 and 3.
        b.points->setText(std::to_string(p));
        // The seats ahead wear a gold edge.
        const bool ahead = best > 0 && p == best;
        // The other branch restores the seat's own edge colour and thin stroke, which a former
        // leader needs.
        b.button.face->stroke = {ahead ? boxColour::gold : seatLooks[i % seatLooks.size()].edge, 1};
        b.button.face->strokeWidth = ahead ? 7 : 3;
    }
}

// Opens or closes the panel. The ranking is worked out anew at each opening, so the lines need no
// update while the panel is closed.
void MostLikely::showResults(bool shown) {
    if (!view_) return;
    View& v = *view_;
    v.resultsPanel->visible = shown;
    if (!shown) return;
    const std::vector<int> ranking = likelyRanking(points_);
    int place = 0;
    // No score can be -1, so the first line always starts place 1, even when its points are 0.
    int lastPoints = -1;
    for (std::size_t i = 0; i < v.resultLines.size(); ++i) {
        // Lines past the last seat are emptied, as they may still hold names from an earlier,
        // larger table.
        if (i >= ranking.size()) {
            v.resultLines[i]->setText("");
            continue;
        }
        const int seat = ranking[i];
        const int p = points_[static_cast<std::size_t>(seat - 1)];
        // Equal points share a place.
        if (p != lastPoints) place = static_cast<int>(i) + 1;
        lastPoints = p;
        v.resultLines[i]->setText(std::to_string(place) + ".  " +
                                  seats_[static_cast<std::size_t>(seat - 1)] + "  \u2014  " +
                                  std::to_string(p) + (p == 1 ? " point" : " points"));
        // Comes after the text is set, because the fitting depends on how wide the new line is.
        fitText(*v.resultLines[i], 28, 460);
        // Gold goes to everyone who shares first place, but not while the top score is still 0.
        v.resultLines[i]->colour = place == 1 && p > 0 ? boxColour::gold : boxColour::white;
    }
}

// Sorts a completed press by tag. The menu is checked first and so works with the results open;
// the other buttons of the game are then out of reach until the panel closes.
bool MostLikely::touch(const kv::TouchEvent& event) {
    const std::optional<int> released = press_.follow(event, engine_.now());
    if (!released) return true;
    const int tag = *released;
    if (tag == boxMenuTag) {
        goHomeFromBox(engine_);
    } else if (resultsShown()) {
        if (tag == playOnTag) {
            showResults(false);
        } else if (tag == newGameTag) {
            engine_.console().write("new game");
            // Sets the values to 0 but keeps the list's length, which must go on matching the
            // seats.
            std::fill(points_.begin(), points_.end(), 0);
            showPoints();
            showResults(false);
            next();
        }
    } else if (tag == resultsTag) {
        engine_.console().write("results");
        sounds_.play("results");
        // Opening the results leaves the points and the current phrase alone, so PLAY ON only has
        // to hide the panel.
        showResults(true);
    } else if (tag == skipTag && !picking_) {
        engine_.console().write("skip");
        sounds_.play("skip");
        next();
    } else if (tag > seatTagBase && tag <= seatTagBase + static_cast<int>(seats_.size())) {
        pick(tag - seatTagBase);
    }
    return true;
}

} // namespace korvella::partybox
