/*
 * Runs a two-choice card game where each tap on a panel adds a vote and a split bar shows the
 * balance. The objects are built in created; entered then loads the cards and deals one. From
 * there touch drives the scene, turning a finished press into a vote, a new card or the way home.
 * The bar, percentages and gold edge all derive from votes_, and showVotes redraws them after each
 * change. Dealing, voting and redrawing check for a view first, so the counts can change without
 * one.
 */
#include "partybox/would_rather.hpp"

#include <algorithm>
#include <cmath>

namespace korvella::partybox {

namespace {

// What each sound means; the files can be swapped here alone.
constexpr std::array<SoundCue, 2> soundTable = {{
    {"vote", "themes/theme_5/snd_button.mp3"},
    {"next", "themes/theme_4/snd_switch.mp3"},
}};

constexpr double sideWidth = 580;
constexpr double sideHeight = 250;
// Panel centres: at a height of 250 they cover 175 to 425 and 515 to 765. That leaves a gap of 90
// for the "OR" disc at 470, midway, and the bar at 800 clears the lower panel. Change these values
// together.
constexpr std::array<double, 2> sideY = {300, 640};
constexpr double orY = 470;
constexpr double barY = 800;
constexpr double barWidth = 560;
constexpr double barHeight = 40;
// Least sideways travel between press and release that turns the card; touch also wants it to
// exceed the vertical travel.
constexpr double swipeUnits = 80;

// Indexed by side, 0 for A and 1 for B, like votes_. The same look colours a panel, its half of
// the bar and the edge showVotes restores when the side is not ahead.
constexpr std::array<ButtonLook, 2> sideLooks = {buttonLook::blue, buttonLook::orange};

// Used when the list gives no card, so that there is at least one to deal after load.
const std::vector<Choices> standIns = {
    {"be able to fly", "be able to breathe under water"},
    {"always be ten minutes late", "always be an hour early"},
    {"have a pet dragon", "have a pet unicorn"},
    {"only eat pizza for a year", "never eat pizza again"},
    {"speak every language", "play every instrument"},
    {"live on the beach", "live in the mountains"},
};

} // namespace

// The cast comes before the division to keep the fraction: 3 votes to 1 gives 0.75, where whole
// numbers would give 0. With no votes it returns 0.5 instead of dividing by zero.
double ratherShare(int votesA, int votesB) {
    const int all = votesA + votesB;
    return all > 0 ? static_cast<double>(votesA) / all : 0.5;
}

WouldRather::WouldRather(App& app) : engine_(app.engine) {
    app.seedRandomOnce();
}

void WouldRather::created(kv::Group& view) {
    View& v = view_.emplace();
    // One listener serves the frame, both panels and NEXT; touch tells them apart by the tag the
    // release returns.
    const auto listener = kv::TouchListener::method(this, &WouldRather::touch);
    v.frame.build(engine_, view,
                  {.title = "WOULD YOU RATHER", .hint = "TAP your choice \u00b7 one tap, one vote"},
                  listener);
    fitText(*v.frame.title, 28, 270);
    sounds_.load(engine_, soundTable);
    kv::Engine& e = engine_;
    kv::Group& layer = *v.frame.layers.inpGroup;
    for (int s = 0; s < 2; ++s) {
        Side& side = v.sides[static_cast<std::size_t>(s)];
        const ButtonLook& look = sideLooks[static_cast<std::size_t>(s)];
        const std::string name = s == 0 ? "sideA" : "sideB";
        side.group =
            e.newGroup(layer, {.x = 320, .y = sideY[static_cast<std::size_t>(s)], .name = name});
        side.group->id = s == 0 ? sideATag : sideBTag;
        side.group->addTouchListener(listener);
        e.newRect(*side.group, {.width = sideWidth,
                                .height = sideHeight,
                                .cornerRadius = 34,
                                .y = 8,
                                .fill = {{10, 0, 20}, 0.4}});
        // Kept in the view because showVotes changes its stroke as the lead passes from side to
        // side.
        side.face = e.newRect(*side.group, {.width = sideWidth,
                                            .height = sideHeight,
                                            .cornerRadius = 34,
                                            .name = name + "Face",
                                            .fill = {look.face, 1},
                                            .stroke = {look.edge, 1},
                                            .strokeWidth = 4});
        e.newRect(*side.group, {.width = sideWidth - 30,
                                .height = sideHeight * 0.3,
                                .cornerRadius = 26,
                                .y = -sideHeight * 0.31,
                                .fill = {{255, 255, 255}, 0.1}});
        side.text.build(e, *side.group,
                        {.x = 0,
                         .y = -10,
                         .width = sideWidth - 60,
                         .maxLines = 4,
                         .size = 38,
                         .minSize = 20,
                         .bold = true,
                         .colour = boxColour::white,
                         .name = name + "Text"});
        // Anchored at its right end, 30 units inside the panel's edge, so a longer count grows
        // leftwards and stays on the panel.
        side.count = e.newText(*side.group, {.size = 24,
                                             .x = sideWidth / 2 - 30,
                                             .y = sideHeight / 2 - 28,
                                             .name = name + "Votes",
                                             .bold = true,
                                             .colour = boxColour::white,
                                             .anchorX = 1});
    }
    // "OR" between the two sides.
    auto orDisc = newDisc(e, layer, 320, orY, 46, {boxColour::gold, 1}, "or");
    orDisc->stroke = {{130, 70, 10}, 1};
    orDisc->strokeWidth = 4;
    e.newText(
        layer,
        {.text = "OR", .size = 34, .x = 320, .y = orY + 1, .bold = true, .colour = {120, 30, 60}});

    kv::Group& hud = *v.frame.layers.msgGroup;
    e.newRect(hud, {.width = barWidth + 12,
                    .height = barHeight + 12,
                    .cornerRadius = 26,
                    .x = 320,
                    .y = barY,
                    .name = "barFrame",
                    .fill = {boxColour::panel, 0.9},
                    .stroke = {boxColour::gold, 0.9},
                    .strokeWidth = 3});
    // Each half is anchored at its outer end, x 40 for A and 600 for B. showVotes therefore only
    // sets widths, and the halves meet wherever the split falls.
    v.barA = e.newRect(hud, {.width = barWidth / 2,
                             .height = barHeight,
                             .cornerRadius = 20,
                             .x = 320 - barWidth / 2,
                             .y = barY,
                             .name = "barA",
                             .fill = {sideLooks[0].face, 1},
                             .anchorX = 0});
    v.barB = e.newRect(hud, {.width = barWidth / 2,
                             .height = barHeight,
                             .cornerRadius = 20,
                             .x = 320 + barWidth / 2,
                             .y = barY,
                             .name = "barB",
                             .fill = {sideLooks[1].face, 1},
                             .anchorX = 1});
    for (int s = 0; s < 2; ++s)
        v.sides[static_cast<std::size_t>(s)].percent =
            e.newText(hud, {.size = 26,
                            .x = s == 0 ? 320 - barWidth / 2 + 16 : 320 + barWidth / 2 - 16,
                            .y = barY + 1,
                            .name = s == 0 ? "percentA" : "percentB",
                            .bold = true,
                            .colour = boxColour::white,
                            .anchorX = s == 0 ? 0.0 : 1.0});
    v.next = newBoxButton(e, *v.frame.layers.hudGroup,
                          {.caption = "NEXT \u25b6",
                           .x = 560,
                           .y = 35,
                           .width = 150,
                           .height = 60,
                           .tag = nextTag,
                           .name = "next",
                           .look = buttonLook::pink,
                           .size = 26},
                          listener);
}

void WouldRather::load() {
    if (loaded_) return;
    loaded_ = true;
    const std::vector<std::string> lines = readList(engine_.files(), ratherFile, {});
    cards_ = choicesOf(lines, engine_.log(), ratherFile);
    if (cards_.empty()) cards_ = standIns;
    deck_ = LineDeck(cards_.size());
}

// The cards must be loaded before the first deal. Each entry deals again, so coming back shows a
// newly dealt card with no votes.
void WouldRather::entered() {
    load();
    next();
}

// Drops a press still under way, so it cannot finish as a tap or swipe after the scene is left.
void WouldRather::exited() {
    press_.cancel();
}

void WouldRather::destroyed() {
    view_.reset();
}

// Deals a card, clears both counts and, if there is a view, slides the panels in from opposite
// sides: A from x 260, B from x 380 and 60 ms later. The console number is one-based, so index 0
// is written as "rather 1".
void WouldRather::next() {
    const std::size_t index = deck_.deal(engine_.random());
    card_ = cards_.empty() ? Choices{} : cards_[index];
    votes_ = {};
    engine_.console().write("rather " + std::to_string(index + 1));
    if (!view_) return;
    View& v = *view_;
    v.sides[0].text.setText(card_.a);
    v.sides[1].text.setText(card_.b);
    for (int s = 0; s < 2; ++s) {
        kv::Group& group = *v.sides[static_cast<std::size_t>(s)].group;
        // Never wholly clear on the way in, so that a quick vote still lands.
        group.x = 320 + (s == 0 ? -1 : 1) * 60.0;
        group.alpha = 0.3;
        engine_.tween(
            v.sides[static_cast<std::size_t>(s)].group,
            {.x = 320, .alpha = 1, .time = 260, .delay = s * 60.0, .easing = kv::Easing::OutExpo});
    }
    showVotes();
}

// The side must be 0 or 1, as it indexes the arrays unchecked. The count goes up first, so the
// console and the bar both show the new total. The panel jumps to 1.04 of its size and shrinks
// back as an answer to the tap.
void WouldRather::vote(int side) {
    ++votes_[static_cast<std::size_t>(side)];
    engine_.console().write(std::string("vote ") + (side == 0 ? "A " : "B ") +
                            std::to_string(votes_[static_cast<std::size_t>(side)]));
    sounds_.play("vote");
    if (!view_) return;
    auto& group = view_->sides[static_cast<std::size_t>(side)].group;
    group->xScale = group->yScale = 1.04;
    engine_.tween(group, {.xScale = 1, .yScale = 1, .time = 160});
    showVotes();
}

void WouldRather::showVotes() {
    if (!view_) return;
    View& v = *view_;
    const double share = ratherShare(votes_[0], votes_[1]);
    const int all = votes_[0] + votes_[1];
    // Each side keeps room for its rounded end, even with no vote of its own.
    const double least = barHeight;
    // The two clamps mirror each other, so the widths still add up to 560. At 3 votes to 1 they
    // are 420 and 140; at 5 to 0 they are 520 and 40 rather than 560 and 0.
    v.barA->width = std::clamp(barWidth * share, least, barWidth - least);
    v.barB->width = std::clamp(barWidth * (1 - share), least, barWidth - least);
    // A side without votes fades only once the other has some; on a fresh card both halves stay
    // bright.
    v.barA->alpha = all > 0 && votes_[0] == 0 ? 0.25 : 1;
    v.barB->alpha = all > 0 && votes_[1] == 0 ? 0.25 : 1;
    // Only A's share is rounded and B gets the rest, so the pair adds up to 100. At 1 vote to 7,
    // 12.5 becomes 13 and B shows 87; rounding both would give 13 and 88.
    const int percentA = static_cast<int>(std::lround(share * 100));
    for (int s = 0; s < 2; ++s) {
        Side& side = v.sides[static_cast<std::size_t>(s)];
        const int count = votes_[static_cast<std::size_t>(s)];
        // The side ahead wears a gold edge.
        const bool ahead = count > votes_[static_cast<std::size_t>(1 - s)];
        side.face->stroke = {ahead ? boxColour::gold : sideLooks[static_cast<std::size_t>(s)].edge,
                             1};
        side.face->strokeWidth = ahead ? 8 : 4;
        side.count->setText(count == 1 ? "1 vote" : std::to_string(count) + " votes");
        side.percent->setText(all == 0 ? ""
                                       : std::to_string(s == 0 ? percentA : 100 - percentA) + "%");
    }
}

bool WouldRather::touch(const kv::TouchEvent& event) {
    if (event.phase == kv::TouchPhase::Began) {
        press_.begin(event, engine_.now());
        return true;
    }
    if (event.phase == kv::TouchPhase::Moved) return true;
    if (event.phase == kv::TouchPhase::Cancelled) {
        press_.cancel();
        return true;
    }
    // Read before the release, which ends the press. Without a press begun here the distances mean
    // nothing, so the swipe test below also asks for began.
    const bool began = press_.down;
    const double dx = event.x - press_.at.x;
    const double dy = event.y - press_.at.y;
    const int released = press_.release(event);
    // The order decides between overlapping meanings: the menu button comes first, then a swipe,
    // then NEXT and the panels. A swipe across a panel thus turns the card and casts no vote.
    // Either direction counts: dx -100 with dy 40 turns it, dx 90 with dy -120 does not.
    if (released == boxMenuTag) {
        goHomeFromBox(engine_);
    } else if (began && std::abs(dx) >= swipeUnits && std::abs(dx) > std::abs(dy)) {
        engine_.console().write("next");
        sounds_.play("next");
        next();
    } else if (released == nextTag) {
        engine_.console().write("next");
        sounds_.play("next");
        next();
    } else if (released == sideATag || released == sideBTag) {
        vote(released == sideATag ? 0 : 1);
    }
    return true;
}

} // namespace korvella::partybox
