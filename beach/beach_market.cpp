/*
 * Draws the row of bottle cards once and repaints it from the hunt each time the scene is entered.
 * created lays out the fixed parts and leaves the state words, the wallet and the line below the
 * row empty; show then fills them from the number of treasures found, so a view is complete only
 * after entered has run. The scene reads the hunt and does not change it. entered and exited put
 * the touch listener on the way-out button and take it off again, and onTouch leads to the menu.
 */
#include "beach/beach_market.hpp"

#include "game/new_menu.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

namespace korvella::beach {

namespace {

constexpr double spaceWidth = kv::spaceSize(kv::LayoutSpace::Landscape).width;

// The row of cards stands over the stalls, one place for each bottle.
constexpr double cardWidth = 70;
constexpr double cardHeight = 132;
constexpr double cardGap = 8;
constexpr double cardsY = 150;
// Bottles count from 1, and 3.5 is the middle of 1 to 6, so the row is centred only for six cards.
// The step is 70 + 8 = 78: bottle 1 lies 2.5 * 78 = 195 left of the middle and bottle 6 as far to
// the right, 460 from edge to edge.
constexpr double cardX(int bottle) {
    return spaceWidth / 2 + (bottle - 3.5) * (cardWidth + cardGap);
}

struct StateLook {
    const char* caption;
    kv::Colour ink;
    kv::Paint plate;
    kv::Colour bottleTint;
};

// Open and Unlocked share plate and bottle tint and differ only in word and ink. Locked leaves the
// switch for the return at the end, which gives the function a result on every path.
constexpr StateLook lookOf(BottleState state) {
    switch (state) {
    case BottleState::Open:
        return {"OPEN", {30, 100, 190}, {{255, 248, 225}, 0.94}, {255, 255, 255}};
    case BottleState::Unlocked:
        return {"UNLOCKED", {30, 130, 55}, {{255, 248, 225}, 0.94}, {255, 255, 255}};
    case BottleState::Locked:
        break;
    }
    // Locked: a dim card and a darkened bottle behind the lock.
    return {"LOCKED", {110, 95, 85}, {{215, 205, 190}, 0.85}, {95, 90, 100}};
}

// Dark glass keeps white text readable over the stalls' colours.
constexpr kv::Paint glass{{30, 20, 50}, 0.5};
constexpr kv::Colour white{255, 255, 255};
constexpr kv::Colour ink{90, 40, 0};

} // namespace

// Keeps the parts that show repaints and the button that entered and exited need. The card of a
// bottle is at index bottle - 1.
struct BeachMarket::View {
    std::shared_ptr<kv::Image> background;
    std::array<Card, marketBottleCount> cards{};
    std::shared_ptr<kv::Text> wallet;
    std::shared_ptr<kv::Text> rule;
    std::shared_ptr<kv::RoundedRect> back;
};

BeachMarket::BeachMarket(App& app) : engine_(app.engine), hunt_(app.run.hunt) {}

BeachMarket::~BeachMarket() = default;

void BeachMarket::created(kv::Group& view) {
    view_ = std::make_unique<View>();
    View& v = *view_;
    v.background = engine_.newImage(view, {.file = "beachmarket.png",
                                           .x = spaceWidth / 2,
                                           .y = kv::spaceSize(space()).height / 2,
                                           .name = "background"});

    // A pane of glass with its line on it, bold and white.
    const auto onGlass = [&](const char* name, const char* text, double size, double y,
                             double paneWidth, double paneHeight, double paneY) {
        // The pane is added before its text, so that the text lies on top. Its height is placed
        // apart from the text's: the title at 25 sits high on a pane reaching from 7 to 69, which
        // leaves room for the wallet at 53. The corner is half the height up to a limit of 20, so
        // the 62 high pane gets 20 and the 22 high one gets 11, fully round ends.
        engine_.newRect(view, {.width = paneWidth,
                               .height = paneHeight,
                               .cornerRadius = std::min(paneHeight / 2, 20.0),
                               .x = spaceWidth / 2,
                               .y = paneY,
                               .fill = glass});
        return engine_.newText(view, {.text = text,
                                      .size = size,
                                      .x = spaceWidth / 2,
                                      .y = y,
                                      .name = name,
                                      .bold = true,
                                      .colour = white});
    };
    onGlass("title", "Bottle Market", 24, 25, 330, 62, 38);
    // What the player has: the chest of the dig, and the count beside it.
    engine_.newImage(
        view,
        {.file = "ts1.png", .x = spaceWidth / 2 - 74, .y = 53, .xScale = 0.16, .yScale = 0.16});
    // Anchored at its left edge, so that a longer count grows to the right and does not run into
    // the chest.
    v.wallet = engine_.newText(view, {.text = "",
                                      .size = 14,
                                      .x = spaceWidth / 2 - 58,
                                      .y = 53,
                                      .name = "wallet",
                                      .bold = true,
                                      .colour = {255, 225, 120},
                                      .anchorX = 0});

    for (int bottle = 1; bottle <= marketBottleCount; ++bottle)
        v.cards[static_cast<std::size_t>(bottle - 1)] = buildCard(view, bottle);

    // The pane spans 220 to 242, between the cards, which end at 216, and the button, which starts
    // at 243. Its words depend on the hunt and come from show.
    v.rule = onGlass("rule", "", 12, 231, 400, 22, 231);

    // The way out: a raised button, the only thing on the screen that takes
    // a touch.
    v.back = engine_.newRect(view, {.width = 212,
                                    .height = 30,
                                    .cornerRadius = 15,
                                    .x = spaceWidth / 2,
                                    .y = 258,
                                    .name = "backButton",
                                    .fill = {{255, 226, 120}, 1},
                                    .stroke = {{120, 70, 10}, 1},
                                    .strokeWidth = 2});
    // A pale strip over the upper half of the button makes it look raised. Like the text after it,
    // it has no listener; only the plate below is given one.
    engine_.newRect(view, {.width = 190,
                           .height = 10,
                           .cornerRadius = 5,
                           .x = spaceWidth / 2,
                           .y = 250,
                           .fill = {{255, 255, 255}, 0.4}});
    engine_.newText(view, {.text = "Touch to go back.",
                           .size = 18,
                           .x = spaceWidth / 2,
                           .y = 257,
                           .name = "hint",
                           .bold = true,
                           .colour = ink});
}

// Positions inside a card count from its centre, since the group stands there. The plate gets no
// fill and the state no word here, because both depend on the hunt; the price does not, so it is
// written once.
BeachMarket::Card BeachMarket::buildCard(kv::Group& view, int bottle) {
    const std::string n = std::to_string(bottle);
    Card card;
    card.group = engine_.newGroup(view, {.x = cardX(bottle), .y = cardsY, .name = "card" + n});
    kv::Group& g = *card.group;
    card.plate = engine_.newRect(g, {.width = cardWidth,
                                     .height = cardHeight,
                                     .cornerRadius = 10,
                                     .stroke = {{150, 95, 20}, 1},
                                     .strokeWidth = 1.5});
    card.bottle = engine_.newImage(g, {.file = "bot" + n + ".png",
                                       .y = -22,
                                       .name = "bottle" + n,
                                       .xScale = 0.15,
                                       .yScale = 0.15});
    // Built for every bottle, after the bottle so that it lies over it. show then decides by its
    // alpha whether it is seen, so a state can change without building the card again.
    card.lock = engine_.newImage(
        g, {.file = "botlock.png", .y = -14, .name = "lock" + n, .xScale = 0.5, .yScale = 0.5});

    // The price: free for the first, else that many treasures, with the
    // chest that stands for one.
    const int price = bottlePrice(bottle);
    if (price == 0) {
        engine_.newText(g, {.text = "FREE",
                            .size = 13,
                            .y = 35,
                            .name = "price" + n,
                            .bold = true,
                            .colour = ink});
    } else {
        // The number stands a little left of the centre and the chest a little right of it, so
        // that the two read as one price.
        engine_.newText(g, {.text = std::to_string(price),
                            .size = 15,
                            .x = -8,
                            .y = 35,
                            .name = "price" + n,
                            .bold = true,
                            .colour = ink});
        engine_.newImage(g, {.file = "ts1.png", .x = 11, .y = 35, .xScale = 0.14, .yScale = 0.14});
    }

    // The state as a label: a rule across the card and the word under it.
    engine_.newRect(g,
                    {.width = cardWidth - 18, .height = 1, .y = 45, .fill = {{150, 95, 20}, 0.5}});
    card.state =
        engine_.newText(g, {.text = "", .size = 10, .y = 54, .name = "state" + n, .bold = true});
    return card;
}

void BeachMarket::show() {
    View& v = *view_;
    // Read once, so that the cards, the wallet and the line below all describe the same count.
    const int finds = hunt_.foundCount();
    for (int bottle = 1; bottle <= marketBottleCount; ++bottle) {
        Card& card = v.cards[static_cast<std::size_t>(bottle - 1)];
        const BottleState state = bottleState(bottle, finds);
        const StateLook look = lookOf(state);
        card.plate->fill = look.plate;
        card.bottle->tint = look.bottleTint;
        card.lock->alpha = state == BottleState::Locked ? 1 : 0;
        card.state->colour = look.ink;
        card.state->setText(look.caption);
    }
    const int treasures = static_cast<int>(hunt_.treasures.size());
    v.wallet->setText("Your treasures: " + std::to_string(finds) + " of " +
                      std::to_string(treasures));
    // The line changes only when the number of open bottles reaches the whole row; up to then it
    // tells how the next one is opened.
    v.rule->setText(bottlesOpen(finds) == marketBottleCount
                        ? "Every bottle is open: pick yours in Advised Mode."
                        : "Each treasure you dig up opens the next bottle.");
}

// Repaints before the button goes live. It uses view_ unchecked, so created must have run; exited
// takes off the same listener, so entering again does not attach it twice.
void BeachMarket::entered() {
    show();
    view_->back->addTouchListener(kv::TouchListener::method(this, &BeachMarket::onTouch));
}

void BeachMarket::exited() {
    view_->back->removeTouchListener(kv::TouchListener::method(this, &BeachMarket::onTouch));
}

void BeachMarket::destroyed() {
    view_.reset();
}

bool BeachMarket::onTouch(const kv::TouchEvent& event) {
    // Other phases return false and are left unhandled. The map's touch1 differs: it waits for the
    // end of a touch and reports all phases as handled.
    if (event.phase != kv::TouchPhase::Began) return false;
    goToNewMenu(engine_, kv::Effect::Fade, 800);
    return true;
}

} // namespace korvella::beach
