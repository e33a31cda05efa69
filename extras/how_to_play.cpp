/*
 * Builds the card with its pages, dots and arrows once, all pages lying in the same place, and
 * shows one of them by its alpha. The texts and pictures come from a table with a row for each
 * page. A swipe on the card or a touch on an arrow ends in turn(), which checks the range and
 * moves page_, and showPage() then brings pages, dots and arrows into line with it. build() has to
 * come before listen(), which does nothing while there is no card.
 */
#include "extras/how_to_play.hpp"

#include "game/sheet_icon.hpp"

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace korvella {

namespace {

constexpr double cardX = 240;
constexpr double cardY = 150;
constexpr double cardWidth = 360;
// Positions are of middles, so the card spans 60 to 420 across and 52 to 248 down.
constexpr double cardHeight = 196;
constexpr double pictureX = -105;
// The lines keep clear of the card's edge on the right and of the picture
// on the left.
constexpr double textX = 72;
// Centred on textX, a full line reaches from -20 to 164, which leaves 16 before the card's edge at
// 180 and stays clear of a picture 104 wide, whose right side is at -53.
constexpr double textRoom = 184;
// Taken to either side of cardX, this puts the arrows at 28 and 452. Being 40 wide, each leaves 12
// between itself and the card.
constexpr double arrowX = 212;
constexpr double dotsY = cardY + cardHeight / 2 + 14;

constexpr kv::Paint dotOff{{255, 255, 255}, 0.4};
constexpr kv::Paint dotOn{{255, 210, 70}, 1};

struct Page {
    const char* title;
    std::array<const char*, 3> lines;
    // The picture of each part of the game, from its own artwork, placed
    // from the card's middle.
    std::vector<kv::ImageDef> pictures;
};

// The size is pageCount, so a row too many does not compile, but a row too few does and leaves a
// page whose title is null. Change both together.
const std::array<Page, HowToPlay::pageCount> pageRows{{
    {"The menu",
     {"Let's Spin!!! picks a mode:", "Classic, Quick or Advised Mode.",
      "The small buttons lead further."},
     {{.file = "bk01.png", .x = pictureX, .width = 104, .height = 156, .name = "howPicture"}}},
    {"The spin",
     {"Tap the table: a random spin.",
      "Tap and hold a second to aim:", "the bottle points at your finger."},
     {{.file = "b1.png",
       .x = pictureX,
       .name = "howPicture",
       .rotation = 35,
       .xScale = 0.34,
       .yScale = 0.34}}},
    {"The party round",
     {"Advised Mode sets the players", "and a topic; the bottle picks",
      "who takes a truth or a dare."},
     {{.file = "wss.png",
       .x = pictureX,
       .y = 40,
       .name = "howPicture",
       .xScale = 0.5,
       .yScale = 0.5},
      {.file = "bot1.png",
       .x = pictureX,
       .y = -10,
       .name = "howBottle",
       .xScale = 0.24,
       .yScale = 0.24}}},
    {"Mini-games",
     {"More Games opens the levels:", "match the cards, answer sums,",
      "put all the toys in the box."},
     {{.file = "cib.png",
       .x = pictureX - 22,
       .name = "howPicture",
       .rotation = -10,
       .xScale = 0.8,
       .yScale = 0.8},
      {.file = "ci1.png",
       .x = pictureX + 22,
       .y = 6,
       .name = "howFace",
       .rotation = 8,
       .xScale = 0.8,
       .yScale = 0.8}}},
    {"The beach",
     {"Pick a beach on the map, Go.", "Spade on, tap: hot, warm, cold.",
      "On the spot, tap 30 times to dig."},
     {{.file = "map1.png", .x = pictureX, .name = "howPicture", .xScale = 0.28, .yScale = 0.28},
      {.file = "spade1.png", .x = pictureX + 50, .y = 30, .name = "howSpade", .rotation = -20}}},
}};

// The scale is rounded down to hundredths so that the text never ends up wider than its room: a
// width of 210 in a room of 184 gives 0.876, so 0.87 and 182.7 across, where 0.88 would give
// 184.8.
void fit(kv::Text& text, double room) {
    if (text.width() > room)
        text.xScale = text.yScale = std::floor(room / text.width() * 100) / 100;
}

// Page p (0 to pageCount - 1) on the card, shown only if it is the first.
kv::GroupRef buildPage(kv::Engine& engine, kv::Group& view, int p) {
    const Page& row = pageRows[static_cast<std::size_t>(p)];
    // The group stands at the card's middle, so everything on the page is placed from there, and
    // sliding the page means moving this one group.
    auto page = engine.newGroup(view, {.x = cardX,
                                       .y = cardY,
                                       .name = "howPage" + std::to_string(p + 1),
                                       .alpha = p == 0 ? 1.0 : 0.0});
    for (const kv::ImageDef& picture : row.pictures)
        engine.newImage(*page, picture);
    auto title = engine.newText(*page, {.text = row.title,
                                        .size = 20,
                                        .x = textX,
                                        .y = -52,
                                        .name = "howTitle",
                                        .bold = true,
                                        .colour = {150, 40, 80}});
    fit(*title, textRoom);
    // The three lines come at -12, 12 and 36 from the middle, below the title at -52.
    for (std::size_t i = 0; i < row.lines.size(); ++i) {
        auto line = engine.newText(*page, {.text = row.lines[i],
                                           .size = 13,
                                           .x = textX,
                                           .y = -12 + 24.0 * static_cast<double>(i),
                                           .name = "howLine" + std::to_string(i + 1),
                                           .bold = true,
                                           .colour = {70, 40, 20}});
        fit(*line, textRoom);
    }
    return page;
}

// `dx` is signed, from the card's middle: negative for the arrow on the left. The group is what
// takes the touches and is hidden by its alpha, with the disc and the icon inside it.
kv::GroupRef buildArrow(kv::Engine& engine, kv::Group& view, const char* name, double dx,
                        int sheetIcon) {
    auto arrow = engine.newGroup(view, {.x = cardX + dx, .y = cardY, .name = name});
    engine.newRect(*arrow, {.width = 40,
                            .height = 40,
                            .cornerRadius = 20,
                            .fill = {{255, 236, 150}, 0.95},
                            .stroke = {{120, 70, 10}, 1},
                            .strokeWidth = 2});
    newSheetIcon(engine, *arrow, sheetIcon, {0, 0}, 26, std::string(name) + "Icon");
    return arrow;
}

} // namespace

void HowToPlay::build(kv::Group& view) {
    card_ = engine_.newRect(view, {.width = cardWidth,
                                   .height = cardHeight,
                                   .cornerRadius = 18,
                                   .x = cardX,
                                   .y = cardY,
                                   .name = "howCard",
                                   .fill = {{255, 250, 235}, 0.94},
                                   .stroke = {{150, 90, 30}, 1},
                                   .strokeWidth = 3});
    for (int p = 0; p < pageCount; ++p)
        pages_[static_cast<std::size_t>(p)] = buildPage(engine_, view, p);
    // The row is centred under the card: with five pages the dots lie at 204, 222, 240, 258 and
    // 276. Dividing by 2.0 rather than 2 would keep an even number of pages centred too.
    for (int p = 0; p < pageCount; ++p)
        dots_[static_cast<std::size_t>(p)] =
            engine_.newRect(view, {.width = 9,
                                   .height = 9,
                                   .cornerRadius = 4.5,
                                   .x = cardX + (p - (pageCount - 1) / 2.0) * 18,
                                   .y = dotsY,
                                   .name = "howDot" + std::to_string(p + 1),
                                   .fill = p == 0 ? dotOn : dotOff});
    previous_ = buildArrow(engine_, view, "howPrevious", -arrowX, icon::back);
    next_ = buildArrow(engine_, view, "howNext", arrowX, icon::play);
    // Passing the current page as the one left means no slide. The call is still needed, for the
    // alphas of the arrows and for a page_ that is not 0 when the view is built again.
    showPage(page_);
}

// The listeners are made anew on each call, so removing one relies on its matching the one added
// by object and method; both branches have to name the same pairs.
void HowToPlay::listen(bool on) {
    if (!card_) return;
    const auto card = kv::TouchListener::method(this, &HowToPlay::cardTouch);
    const auto arrows = kv::TouchListener::method(this, &HowToPlay::arrowTouch);
    if (on) {
        card_->addTouchListener(card);
        previous_->addTouchListener(arrows);
        next_->addTouchListener(arrows);
    } else {
        card_->removeTouchListener(card);
        previous_->removeTouchListener(arrows);
        next_->removeTouchListener(arrows);
    }
}

void HowToPlay::turn(int by) {
    const int to = page_ + by;
    // There is no wrapping round: from page 4 a step of 1 gives 5 and changes nothing. The arrows
    // and swipes rely on this check and make none of their own.
    if (to < 0 || to >= pageCount) return;
    const int from = page_;
    page_ = to;
    showPage(from);
}

// `from` is the page just left, and serves only to choose the slide; what is shown follows page_
// alone.
void HowToPlay::showPage(int from) {
    if (!card_) return;
    for (int p = 0; p < pageCount; ++p) {
        const auto i = static_cast<std::size_t>(p);
        pages_[i]->alpha = p == page_ ? 1 : 0;
        dots_[i]->fill = p == page_ ? dotOn : dotOff;
    }
    // The new page slides in from the side it was turned towards.
    if (from != page_) {
        kv::Group& shown = *pages_[static_cast<std::size_t>(page_)];
        // Turning from page 1 to page 2 starts the new page at 280 and moves it to 240; turning
        // back starts it at 200. The page left does not slide, as its alpha is already 0.
        shown.x = cardX + (page_ > from ? 40 : -40);
        engine_.tween(pages_[static_cast<std::size_t>(page_)],
                      {.x = cardX, .time = 250, .easing = kv::Easing::OutExpo});
    }
    // An arrow with no page behind it is not shown, and takes no touch.
    previous_->alpha = page_ > 0 ? 1 : 0;
    next_->alpha = page_ < pageCount - 1 ? 1 : 0;
}

bool HowToPlay::cardTouch(const kv::TouchEvent& event) {
    switch (event.phase) {
    case kv::TouchPhase::Began:
        // The whole swipe is the card's, wherever the finger lifts.
        engine_.setFocus(event.target);
        swipeStartX_ = event.x;
        swiping_ = true;
        break;
    case kv::TouchPhase::Ended:
        // A lift without a touch that began here, or after a cancel, turns nothing and leaves the
        // focus alone.
        if (!swiping_) break;
        swiping_ = false;
        engine_.releaseFocus();
        // Dragged to the left, the next page comes in from the right.
        if (event.x - swipeStartX_ <= -swipeTravel) turn(1);
        // Travel is measured from start to lift only: from 200 to 150 is -50 and turns on, to 151
        // is not enough. At most one of the two tests can hold, as swipeTravel is above zero.
        if (event.x - swipeStartX_ >= swipeTravel) turn(-1);
        break;
    case kv::TouchPhase::Cancelled:
        if (swiping_) engine_.releaseFocus();
        swiping_ = false;
        break;
    case kv::TouchPhase::Moved:
        break;
    }
    return true;
}

bool HowToPlay::arrowTouch(const kv::TouchEvent& event) {
    // Both arrows share this listener, so the target tells them apart: any target but next_ turns
    // back. The page turns on the lift, and not while the target holds the focus.
    if (event.phase == kv::TouchPhase::Ended && !engine_.hasFocus(event.target))
        turn(event.target == next_.get() ? 1 : -1);
    return true;
}

} // namespace korvella
