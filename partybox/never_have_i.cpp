/*
 * Deals statements from a shuffled deck one card at a time and lets a swipe turn the card.
 * Entering the scene picks the list for the chosen pack and deals a first card without a flight.
 * From then on touch moves the card with the finger and, on release, either deals the next one or
 * lets it spring back. The card's place is set both by the finger and by cardTween_, so the tween
 * is cancelled before anything else takes the card over. A second card, the ghost, carries the old
 * statement off while the real one already shows the new.
 */
#include "partybox/never_have_i.hpp"

#include <algorithm>
#include <cmath>

namespace korvella::partybox {

namespace {

// What each sound means; the files can be swapped here alone.
constexpr std::array<SoundCue, 2> soundTable = {{
    {"swipe", "themes/theme_4/snd_switch.mp3"},
    {"shuffle", "suc2.wav"},
}};

// The card's centre at rest: dragging, springing back and dealing all measure from this point.
constexpr double cardX = 320;
constexpr double cardY = 470;
constexpr double cardWidth = 560;
constexpr double cardHeight = 660;
constexpr kv::Colour paper{255, 248, 234};

// For a list that cannot be read: a few for any group.
const std::vector<std::string> allStandIns = {
    "been on a plane.",    "eaten a whole pizza by myself.", "fallen asleep in a cinema.",
    "sung in the shower.", "forgotten a friend's birthday.", "laughed so hard that I cried.",
    "built a snowman.",    "stayed up all night.",
};
const std::vector<std::string> adultStandIns = {
    "sent a message to the wrong person.", "lied about my age.",
    "kissed someone on a first date.",     "pretended to be ill to skip work.",
    "had a crush on a friend's partner.",  "danced on a table.",
};

} // namespace

// The deck is dealt with the engine's random numbers, so the seeding is asked for here, before
// entered can deal.
NeverHaveI::NeverHaveI(App& app) : app_(app), engine_(app.engine) {
    app.seedRandomOnce();
}

// Builds the same card for the top one and the ghost. The parts lie around the group's own origin
// at the card's centre, so moving, turning or fading the group takes them all along. They are
// added from the back to the front: shadow, paper, heading band, texts. The band, for one, is
// centred at -330 + 76 = -254, which leaves 28 units of paper above it.
NeverHaveI::Card NeverHaveI::buildCard(kv::Group& layer, const std::string& name) {
    kv::Engine& e = engine_;
    Card card;
    card.group = e.newGroup(layer, {.x = cardX, .y = cardY, .name = name});
    e.newRect(*card.group, {.width = cardWidth,
                            .height = cardHeight,
                            .cornerRadius = 36,
                            .y = 10,
                            .fill = {{10, 0, 20}, 0.35}});
    e.newRect(*card.group, {.width = cardWidth,
                            .height = cardHeight,
                            .cornerRadius = 36,
                            .fill = {paper, 1},
                            .stroke = {{130, 90, 40}, 1},
                            .strokeWidth = 3});
    e.newRect(*card.group, {.width = cardWidth - 40,
                            .height = 96,
                            .cornerRadius = 26,
                            .y = -cardHeight / 2 + 76,
                            .fill = {{236, 70, 150}, 1}});
    e.newText(*card.group, {.text = "NEVER HAVE I EVER\u2026",
                            .size = 38,
                            .y = -cardHeight / 2 + 78,
                            .bold = true,
                            .colour = boxColour::white});
    card.text.build(e, *card.group,
                    {.x = 0,
                     .y = 20,
                     .width = cardWidth - 80,
                     .maxLines = 7,
                     .size = 44,
                     .minSize = 22,
                     .lineStep = 1.3,
                     .bold = true,
                     .colour = boxColour::ink,
                     .name = name + "Text"});
    card.count = e.newText(
        *card.group,
        {.size = 22, .y = cardHeight / 2 - 40, .name = name + "Count", .colour = {150, 110, 130}});
    return card;
}

void NeverHaveI::created(kv::Group& view) {
    View& v = view_.emplace();
    const auto listener = kv::TouchListener::method(this, &NeverHaveI::touch);
    v.frame.build(engine_, view,
                  {.title = "NEVER HAVE I EVER", .hint = "SWIPE the card for the next one"},
                  listener);
    fitText(*v.frame.title, 26, 270);
    sounds_.load(engine_, soundTable);
    kv::Engine& e = engine_;
    kv::Group& layer = *v.frame.layers.inpGroup;
    // The rest of the pile beneath.
    for (const double turn : {-5.0, 3.5}) {
        // Each of these is shifted by twice its turn, so the two centres lie at 310 and 327 and a
        // corner shows on either side. No handle is kept, as they never move.
        e.newRect(layer, {.width = cardWidth,
                          .height = cardHeight,
                          .cornerRadius = 36,
                          .x = cardX + turn * 2,
                          .y = cardY + 6,
                          .fill = {{236, 226, 208}, 1},
                          .stroke = {{130, 90, 40}, 1},
                          .strokeWidth = 3,
                          .rotation = turn});
    }
    v.card = buildCard(layer, "card");
    v.card.group->id = cardTag;
    v.card.group->addTouchListener(listener);
    // The ghost lies in another layer and gets neither tag nor listener; it stays hidden until the
    // first swipe.
    v.ghost = buildCard(*v.frame.layers.aniGroup, "ghost");
    v.ghost.group->visible = false;
}

void NeverHaveI::load() {
    const bool adult = adultPack(app_.run.roundSetup.pack);
    // loadedAdult_ is empty before the first load, and an empty optional equals neither true nor
    // false, so the first call gets past this. Later calls with the same pack stop here, which
    // keeps the deck's place in its round when the game is entered again.
    if (loadedAdult_ == adult) return;
    loadedAdult_ = adult;
    adult_ = adult;
    statements_ = readList(engine_.files(), adult ? neverAdultFile : neverAllFile,
                           adult ? adultStandIns : allStandIns);
    for (std::string& line : statements_)
        line = neverStatement(line);
    // The deck deals indexes into statements_, so it must be made anew whenever the list changes.
    deck_ = LineDeck(statements_.size());
}

// The order matters: load sets adult_ for the badge and the deck for next, and the count is zeroed
// first so that the first card is number 1.
void NeverHaveI::entered() {
    load();
    shown_ = 0;
    if (view_) view_->frame.setBadge(adult_ ? "Adults" : "All ages");
    next(0);
}

void NeverHaveI::exited() {
    press_.cancel();
    springBack();
}

// The tweens are stopped before the view that holds their groups is dropped.
void NeverHaveI::destroyed() {
    engine_.cancelTween(cardTween_);
    engine_.cancelTween(ghostTween_);
    view_.reset();
}

// Without a view nothing is dealt, so no card of the round is lost.
void NeverHaveI::next(int direction) {
    if (!view_) return;
    View& v = *view_;
    if (direction != 0) {
        // The card swiped away flies off from where the finger left it.
        v.ghost.text.setText(v.card.text.text());
        v.ghost.count->setText(v.card.count->text());
        v.ghost.group->visible = true;
        v.ghost.group->alpha = 1;
        v.ghost.group->x = v.card.group->x;
        v.ghost.group->y = v.card.group->y;
        v.ghost.group->rotation = v.card.group->rotation;
        // There is one ghost for all swipes: a swipe within 260 ms of the last takes it over, and
        // the old flight must not go on pulling at it.
        engine_.cancelTween(ghostTween_);
        // The end points are x = -440 on the left and 1080 on the right, far enough for the tilted
        // card to leave the canvas.
        ghostTween_ = engine_.tween(v.ghost.group, {.x = cardX + direction * 760.0,
                                                    .y = cardY + 60,
                                                    .alpha = 0,
                                                    .rotation = direction * 28.0,
                                                    .time = 260});
        sounds_.play("swipe");
        engine_.console().write(direction < 0 ? "swipe left" : "swipe right");
    }
    // This has to be asked before the deal, which moves the count on. So the round is called over
    // by the deal after its last card, not when that card appears. The size check keeps an empty
    // deck, where 0 == 0, from counting as a finished round.
    const bool roundOver = deck_.size() > 0 && deck_.dealtThisRound() == deck_.size();
    const std::size_t index = deck_.deal(engine_.random());
    statement_ = statements_.empty() ? std::string() : statements_[index];
    ++shown_;
    engine_.console().write("card " + std::to_string(shown_));
    engine_.console().write("never " + std::to_string(index + 1));
    v.card.text.setText(statement_);
    // Read again after the deal, so that the count includes the card now on show.
    const std::size_t inRound = deck_.dealtThisRound();
    v.card.count->setText(std::to_string(inRound) + " / " + std::to_string(deck_.size()));
    engine_.cancelTween(cardTween_);
    v.card.group->x = cardX;
    v.card.group->y = cardY;
    v.card.group->rotation = 0;
    if (direction != 0) {
        v.card.group->xScale = v.card.group->yScale = 0.92;
        cardTween_ = engine_.tween(
            v.card.group, {.xScale = 1, .yScale = 1, .time = 220, .easing = kv::Easing::OutExpo});
    }
    if (roundOver) {
        // Every card of the set has been played: the pile is shuffled anew.
        engine_.console().write("shuffled");
        sounds_.play("shuffle");
        v.frame.showOutcome("All " + std::to_string(deck_.size()) + " played!", 850);
        engine_.tween(view_->frame.layers.covGroup->children().back(),
                      {.alpha = 0, .time = 400, .delay = 1400});
    } else {
        v.frame.hideOutcome();
    }
}

// Brings the card back to rest after a short swipe, a cancelled touch or leaving the game.
void NeverHaveI::springBack() {
    if (!view_) return;
    engine_.cancelTween(cardTween_);
    cardTween_ = engine_.tween(
        view_->card.group,
        {.x = cardX, .y = cardY, .rotation = 0, .time = 200, .easing = kv::Easing::OutExpo});
}

bool NeverHaveI::touch(const kv::TouchEvent& event) {
    if (event.phase == kv::TouchPhase::Began) {
        press_.begin(event, engine_.now());
        if (view_) {
            // The finger takes the card as it is, grown to its full size.
            engine_.cancelTween(cardTween_);
            // Stopping the tween may catch the card part way between 0.92 and 1, so the full size
            // is set by hand.
            view_->card.group->xScale = view_->card.group->yScale = 1;
        }
        return true;
    }
    // Worked out before press_.release is called below. A press on the background counts too, so a
    // swipe may start beside the card.
    const bool dragging = press_.down && (press_.tag == cardTag || press_.tag == boxBackgroundTag);
    const double dx = event.x - press_.at.x;
    const double dy = event.y - press_.at.y;
    if (event.phase == kv::TouchPhase::Moved) {
        // The card follows the finger across, leaning the way it goes.
        if (dragging && view_) {
            // With the finger 120 to the right and 40 down, the card stands at 440, 480 and leans
            // by 5 degrees.
            view_->card.group->x = cardX + dx;
            view_->card.group->y = cardY + dy * 0.25;
            view_->card.group->rotation = dx / 24;
        }
        return true;
    }
    if (event.phase == kv::TouchPhase::Cancelled) {
        press_.cancel();
        springBack();
        return true;
    }
    const int released = press_.release(event);
    if (released == boxMenuTag) {
        goHomeFromBox(engine_);
    } else if (dragging && std::abs(dx) >= swipeUnits && std::abs(dx) > std::abs(dy)) {
        // A release at dx -100, dy 60 gets here and turns the card to the left; dx 100, dy 120 is
        // more down than across and springs back.
        next(dx < 0 ? -1 : 1);
    } else {
        springBack();
    }
    return true;
}

} // namespace korvella::partybox
