/*
 * Builds and runs a screen of information from the texts and switches it is given: a title, a body
 * or the how-to-play pages, a hint, and if asked for the vault's panes and a samples button.
 * created() makes the parts and keeps those needed later in View. entered() fills in the finds and
 * attaches the listeners, exited() detaches them, and destroyed() lets the parts go. A touch on
 * the background leads to the menu, and the samples button to its own scene.
 */
#include "extras/info_screen.hpp"

#include "game/beaches.hpp"
#include "game/new_menu.hpp"

#include <cmath>
#include <memory>
#include <optional>

namespace korvella {

namespace {

constexpr double spaceWidth = kv::spaceSize(kv::LayoutSpace::Landscape).width;
constexpr double spaceHeight = kv::spaceSize(kv::LayoutSpace::Landscape).height;
// Room kept free at either side of a line.
constexpr double sideMargin = 16;
constexpr kv::Colour white{255, 255, 255};
constexpr kv::Colour gold{255, 215, 90};
constexpr kv::Colour pale{200, 215, 255};

// A line wider than its room is drawn smaller, whole, still on one line.
void fitWidth(kv::Text& text, double room) {
    // Rounded down to hundredths, since rounding up could pass the room: 500 wide in 448 gives
    // 0.896, so 0.89 and 445 across, where 0.9 would give 450.
    if (text.width() > room)
        text.xScale = text.yScale = std::floor(room / text.width() * 100) / 100;
}

// The vault: the equipment on the left, the treasures on the right, each on
// its pane of glass between the body and the hint.
constexpr double panesTop = 66;
constexpr double panesHeight = 188;
// Positions are of middles: 160 here, for panes that run from 66 to 254.
constexpr double panesY = panesTop + panesHeight / 2;
constexpr double headingY = panesTop + 17;
constexpr double equipmentX = 76;
constexpr double equipmentWidth = 124;
constexpr double treasuresX = 306;
// The equipment pane spans 14 to 138 and this one 144 to 468, so there are 6 between them. A
// change to one width or middle has to leave that gap.
constexpr double treasuresWidth = 324;
// The finds, two to a row in the order of the hunt, four rows for the seven.
constexpr double findWidth = 150;
constexpr double findHeight = 34;
// 3 more than the height of a find, which is the gap between rows. Four rows then have their
// middles at 116, 153, 190 and 227, and the last ends at 244, inside the pane's 254.
constexpr double findStep = 37;
constexpr double findsTop = panesTop + 50;
// `place` counts from 0, even on the left and odd on the right: middles at 228 and 384. With finds
// 150 wide, the 3 added on each side leaves 6 between the columns.
constexpr double findX(int place) {
    return treasuresX + (place % 2 == 0 ? -1 : 1) * (findWidth / 2 + 3);
}
// The division is of whole numbers on purpose, so both finds of a row get the same height: places
// 4 and 5 both give row 2, at 190.
constexpr double findY(int place) {
    return findsTop + findStep * (place / 2);
}
constexpr kv::Paint pane{{10, 10, 40}, 0.5};
constexpr kv::Paint paneEdge{{255, 215, 90}, 0.6};

} // namespace

// What the screen must reach again after building it. The parts a screen does not ask for stay
// empty, and the code tests for that rather than looking at the texts again.
struct InfoScreen::View {
    std::shared_ptr<kv::Image> background;
    kv::GroupRef samplesButton;
    std::optional<HowToPlay> pages;
    // The vault's: its finds, and the notes that stand for those missing.
    kv::GroupRef finds;
    kv::GroupRef emptyNote;
    std::shared_ptr<kv::Text> moreNote;
    std::shared_ptr<kv::Text> findCount;
};

InfoScreen::InfoScreen(App& app, InfoTexts texts)
    : engine_(app.engine), hunt_(app.run.hunt), texts_(texts) {}

// Defined here, where View is complete, because deleting a View needs its full type.
InfoScreen::~InfoScreen() = default;

// Null before created(), after destroyed() and on a screen without the pages. The pointer is into
// view_ and must not be kept past destroyed().
HowToPlay* InfoScreen::pages() const {
    return view_ && view_->pages ? &*view_->pages : nullptr;
}

void InfoScreen::created(kv::Group& view) {
    view_ = std::make_unique<View>();
    View& v = *view_;
    // The picture is drawn upright for the menu frame; turned, it fills the
    // landscape frame.
    v.background = engine_.newImage(view, {.file = "bg.jpg",
                                           .x = spaceWidth / 2,
                                           .y = spaceHeight / 2,
                                           .name = "background",
                                           .rotation = 90});

    const auto line = [&](const char* name, const char* text, double size, double y) {
        auto label = engine_.newText(view, {.text = text,
                                            .size = size,
                                            .x = spaceWidth / 2,
                                            .y = y,
                                            .name = name,
                                            .bold = true,
                                            .colour = white});
        // The vault's body is wider than the screen.
        fitWidth(*label, spaceWidth - 2 * sideMargin);
    };
    line("title", texts_.title, 24, texts_.titleY);
    // The pages take the place of the body, so with them texts_.body is not shown. They live in
    // View and start again at the first page when the view is made anew.
    if (texts_.howToPlayPages)
        v.pages.emplace(engine_).build(view);
    else
        line("body", texts_.body, 16, texts_.bodyY);
    if (texts_.vaultContents) buildVault(v, view);
    line("hint", texts_.hint, 18, texts_.hintY);

    if (texts_.samplesButton) {
        // In the manner of the menu's small buttons, in the corner clear of
        // the texts.
        v.samplesButton = engine_.newGroup(view);
        v.samplesButton->name = "samplesButton";
        // Measured from the far corner, so the button follows the size of the space: 80 by 30
        // around this middle leaves 12 to the right edge and 11 to the bottom.
        v.samplesButton->x = spaceWidth - 52;
        v.samplesButton->y = spaceHeight - 26;
        engine_.newRect(*v.samplesButton, {.width = 80,
                                           .height = 30,
                                           .cornerRadius = 10,
                                           .fill = {{255, 236, 150}, 0.92},
                                           .stroke = {{120, 70, 10}, 1},
                                           .strokeWidth = 1.5});
        engine_.newText(*v.samplesButton,
                        {.text = "SAMPLES", .size = 11, .bold = true, .colour = {90, 40, 0}});
    }
}

// Lays out what does not change: panes, headings, the spade and the notes. The finds, their count
// and which note is visible are left to showFinds(), which has to run before the vault is seen, or
// both notes would show at once.
void InfoScreen::buildVault(View& v, kv::Group& view) {
    const auto glassPane = [&](double x, double width) {
        engine_.newRect(view, {.width = width,
                               .height = panesHeight,
                               .cornerRadius = 14,
                               .x = x,
                               .y = panesY,
                               .fill = pane,
                               .stroke = paneEdge,
                               .strokeWidth = 1.5});
    };
    // The definition is taken by value so that bold can be set on it here, and no caller has to.
    const auto text = [&](kv::Group& parent, kv::TextDef def) {
        def.bold = true;
        return engine_.newText(parent, def);
    };

    glassPane(equipmentX, equipmentWidth);
    text(view, {.text = "Equipment", .size = 14, .x = equipmentX, .y = headingY, .colour = gold});
    // The spade as the beach views hold it up for a dig.
    engine_.newImage(view, {.file = "spade1.png",
                            .x = equipmentX,
                            .y = panesY - 12,
                            .name = "spade",
                            .rotation = -20,
                            .xScale = 1.2,
                            .yScale = 1.2});
    text(view, {.text = "Spade", .size = 15, .x = equipmentX, .y = panesY + 50, .colour = white});
    text(view, {.text = "Digs up treasure",
                .size = 10,
                .x = equipmentX,
                .y = panesY + 68,
                .colour = pale});

    glassPane(treasuresX, treasuresWidth);
    // 16 in from each side of the pane: 160 on the left and 452 on the right.
    const double treasuresLeft = treasuresX - treasuresWidth / 2 + 16;
    const double treasuresRight = treasuresX + treasuresWidth / 2 - 16;
    text(view, {.text = "Treasures",
                .size = 14,
                .x = treasuresLeft,
                .y = headingY,
                .colour = gold,
                .anchorX = 0});
    // Anchored at its right end, so it keeps to the pane's edge however long the count becomes.
    v.findCount = text(view, {.text = "",
                              .size = 12,
                              .x = treasuresRight,
                              .y = headingY,
                              .name = "findCount",
                              .colour = pale,
                              .anchorX = 1});
    // Made only for the vault, so entered() takes its presence as the sign that there are finds to
    // show.
    v.finds = engine_.newGroup(view, {.name = "finds"});
    // Under the finds, while some are still to be dug up; the seventh find
    // takes its place.
    v.moreNote = text(view, {.text = "More are buried on the beaches of the MAP.",
                             .size = 12,
                             .x = treasuresX,
                             .y = findY(6),
                             .name = "moreNote",
                             .colour = pale});
    // The same 16 at either side, so 292 is the room.
    fitWidth(*v.moreNote, treasuresWidth - 32);

    // Where the finds will lie, while there are none: how to get some.
    v.emptyNote = engine_.newGroup(view, {.x = treasuresX, .y = panesY, .name = "emptyNote"});
    auto chest = engine_.newImage(
        *v.emptyNote, {.file = "ts1.png", .y = -28, .xScale = 0.42, .yScale = 0.42, .alpha = 0.8});
    chest->tint = {70, 60, 50};
    text(*v.emptyNote, {.text = "No treasures yet", .size = 16, .y = 20, .colour = white});
    text(*v.emptyNote,
         {.text = "Open the MAP and choose a beach,", .size = 12, .y = 43, .colour = pale});
    text(*v.emptyNote,
         {.text = "then dig there with the spade.", .size = 12, .y = 61, .colour = pale});
}

void InfoScreen::showFinds() {
    View& v = *view_;
    // Everything is built again from the hunt, so without this a second visit would lay the finds
    // over the earlier ones.
    v.finds->clear();
    int place = 0;
    for (const Treasure& treasure : hunt_.treasures) {
        // `place` moves on only for a treasure that was found, so the finds close up: if only the
        // first and fourth are found, they take places 0 and 1, named find1 and find2.
        if (!treasure.found) continue;
        const std::string n = std::to_string(place + 1);
        auto find =
            engine_.newGroup(*v.finds, {.x = findX(place), .y = findY(place), .name = "find" + n});
        engine_.newRect(*find, {.width = findWidth,
                                .height = findHeight,
                                .cornerRadius = 9,
                                .fill = {{255, 230, 160}, 0.16},
                                .stroke = paneEdge,
                                .strokeWidth = 1});
        engine_.newImage(
            *find, {.file = "ts1.png", .x = -findWidth / 2 + 22, .xScale = 0.2, .yScale = 0.2});
        // The beach as its view calls it, and the country the map gives it.
        const double textX = -findWidth / 2 + 44;
        // Counted from the find's middle: the text starts at -31 and the right edge is at 75, so
        // 100 remain once 6 are kept free.
        const double room = findWidth / 2 - textX - 6;
        auto where = engine_.newText(*find, {.text = treasure.place,
                                             .size = 12,
                                             .x = textX,
                                             .y = -7,
                                             .name = "findBeach" + n,
                                             .bold = true,
                                             .colour = white,
                                             .anchorX = 0});
        fitWidth(*where, room);
        // Beaches are numbered from 1 and the records from 0. A beach of 0 would become a huge
        // index after the cast, so each treasure must carry a number from 1 to the number of
        // records.
        engine_.newText(
            *find, {.text = beachRecords()[static_cast<std::size_t>(treasure.beach - 1)].info[1],
                    .size = 10,
                    .x = textX,
                    .y = 8,
                    .name = "findCountry" + n,
                    .colour = gold,
                    .anchorX = 0});
        ++place;
    }
    // One note at most is visible: with 0 of 7 found the empty note, with 1 to 6 the other, and
    // with all 7 neither, as the last find then lies where that note was.
    v.emptyNote->alpha = place == 0 ? 1 : 0;
    v.moreNote->alpha = place > 0 && place < static_cast<int>(hunt_.treasures.size()) ? 1 : 0;
    v.findCount->setText(std::to_string(place) + " of " + std::to_string(hunt_.treasures.size()) +
                         " found");
}

void InfoScreen::entered() {
    View& v = *view_;
    // Done on each entry and not in created(), so that treasures dug up since the view was made
    // are shown.
    if (v.finds) showFinds();
    v.background->addTouchListener(kv::TouchListener::method(this, &InfoScreen::onTouch));
    if (v.samplesButton)
        v.samplesButton->addTouchListener(
            kv::TouchListener::method(this, &InfoScreen::samplesTouch));
    if (v.pages) v.pages->listen(true);
}

// Undoes entered() listener for listener; one added there has to be removed here too. Both
// functions use view_ without a test, so they may run only between created() and destroyed().
void InfoScreen::exited() {
    View& v = *view_;
    v.background->removeTouchListener(kv::TouchListener::method(this, &InfoScreen::onTouch));
    if (v.samplesButton)
        v.samplesButton->removeTouchListener(
            kv::TouchListener::method(this, &InfoScreen::samplesTouch));
    if (v.pages) v.pages->listen(false);
}

void InfoScreen::destroyed() {
    // The pages go with it, so pages() gives null from here on.
    view_.reset();
}

bool InfoScreen::onTouch(const kv::TouchEvent& event) {
    // Leaves as soon as the finger comes down; the later phases of that touch are not taken.
    if (event.phase != kv::TouchPhase::Began) return false;
    goToNewMenu(engine_, kv::Effect::Fade, 800);
    return true;
}

bool InfoScreen::samplesTouch(const kv::TouchEvent& event) {
    // Unlike the background, the button acts on the lift. It answers true to every phase, the
    // first included, so that pressing it does not count as a touch on the background.
    if (event.phase == kv::TouchPhase::Ended && !engine_.hasFocus(event.target))
        engine_.gotoScene("scene1", kv::Effect::CrossFade, 800);
    return true;
}

} // namespace korvella
