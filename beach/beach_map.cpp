/*
 * Runs the map as a set of states told apart by which objects hold the shared touch listener.
 * created builds all the parts, hidden where they belong to a later step; entered shows how the
 * hunt stands and then brings in either the banner or the live markers and bar. From there touch1
 * reads the id of the object touched and moves between closed map, open panel and next scene,
 * swapping listeners as it goes. The beach chosen is kept in banow_, which the panel's text is
 * filled from. The objects go with View, while the scene's own fields carry over to a view built
 * again.
 */
#include "beach/beach_map.hpp"

#include "game/beaches.hpp"
#include "game/cheer.hpp"
#include "game/layer_stack.hpp"
#include "game/new_menu.hpp"
#include "game/sheet_icon.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

namespace korvella::beach {

namespace {

constexpr double ax = 240;
constexpr double ay = 160;

constexpr kv::Point markerPoints[5] = {{20, 120}, {128, 110}, {183, 190}, {252, 86}, {377, 144}};

// Placed for the left panel; the right one lies 240 further right.
struct LineLayout {
    double x, y, size;
};
// The index is shared with the info lines of a beach record, so both orders must agree. Entries 2
// to 6 are the lines showLines swaps; 7 and 8, and 9 and 10, are rows of a label and its value.
constexpr LineLayout lineLayouts[11] = {
    {120, 55, 18},  {120, 82, 17}, {120, 110, 14}, {120, 130, 14}, {120, 150, 14}, {120, 170, 14},
    {120, 190, 14}, {80, 215, 15}, {160, 215, 15}, {80, 235, 15},  {160, 235, 15},
};
constexpr double buttonYs[4] = {100, 142, 184, 100};

// Beaches 4 and 5 have no views yet: their stars in the bottom bar stay dim.
constexpr int beachesWithViews = 3;
constexpr kv::Colour withoutViews{120, 110, 130};
constexpr double finaleShowsMs = 4500;

std::string viewsText(int views) {
    return views == 1 ? "One beach view" : std::to_string(views) + " beach views to explore";
}

} // namespace

struct BeachMap::View {
    LayerStack layers;
    std::array<std::shared_ptr<kv::Image>, 5> belo;
    std::array<std::shared_ptr<kv::Image>, 6> mapm;
    std::shared_ptr<kv::Image> hlab1;
    Panel lGroup;
    Panel rGroup;
    bool huntFactsShown = false;
    std::array<std::shared_ptr<kv::Image>, 5> foundBadges{};
    std::array<std::shared_ptr<kv::Image>, 5> barStars{};
    kv::GroupRef finale;
    std::shared_ptr<kv::Image> finaleTreasure;
    std::optional<kv::TweenHandle> finaleFade;
    Cheer cheer;
    NoteBubble starNote;
};

BeachMap::BeachMap(App& app) : engine_(app.engine), hunt_(app.run.hunt) {}

// Defined here and not in the header, because unique_ptr needs the complete View to delete it.
BeachMap::~BeachMap() = default;

void BeachMap::created(kv::Group& view) {
    view_ = std::make_unique<View>();
    View& v = *view_;
    v.layers = LayerStack::build(engine_, view);

    engine_.newImage(*v.layers.backGroup, {.file = "map1.png", .x = ax, .y = ay, .name = "map1"});

    for (int n = 1; n <= 5; ++n) {
        const kv::Point at = markerPoints[n - 1];
        // Two images make one marker. Only the upper one has an id and is kept in belo, so it
        // alone gets the listener, and its id is the beach number touch1 reads.
        auto lower = engine_.newImage(*v.layers.inpGroup,
                                      {.file = "conf.png", .name = "conf" + std::to_string(n)});
        auto upper = engine_.newImage(
            *v.layers.inpGroup, {.file = "conn.png", .name = "belo" + std::to_string(n), .id = n});
        for (kv::Image* image : {lower.get(), upper.get()}) {
            image->x = at.x;
            image->y = at.y;
            image->xScale = image->yScale = 0.25;
        }
        v.belo[n - 1] = upper;
    }
    // A treasure chest by each beach whose treasures are all found; above the
    // markers and without a listener, so a touch on it is the marker's.
    for (int n = 1; n <= 5; ++n) {
        const kv::Point at = markerPoints[n - 1];
        v.foundBadges[n - 1] =
            newSheetIcon(engine_, *v.layers.inpGroup, icon::chest, {at.x + 12, at.y - 20}, 22,
                         "found" + std::to_string(n));
        v.foundBadges[n - 1]->alpha = 0;
    }

    // Button p stands at x = 40 + 80 * (p - 1), so the six run from 40 to 440, with ids 301 to
    // 306. The sixth has no star: it leads to the menu.
    for (int p = 1; p <= 6; ++p) {
        auto button =
            engine_.newImage(*v.layers.hudGroup, {.file = p < 6 ? "labse.png" : "labme.png",
                                                  .x = 40.0 + 80 * (p - 1),
                                                  .y = 302,
                                                  .name = "mapm" + std::to_string(p),
                                                  .id = 300 + p});
        v.mapm[p - 1] = button;
        if (p < 6) {
            // Star p stands for beach p: filled once its treasures are found.
            v.barStars[p - 1] =
                engine_.newImage(*v.layers.hudGroup, {.file = "labst.png",
                                                      .x = button->x,
                                                      .y = button->y,
                                                      .name = "mapstar" + std::to_string(p),
                                                      .alpha = 0});
            if (p > beachesWithViews) {
                // Nothing to find there yet: dim and locked, not a button.
                button->tint = withoutViews;
                newSheetIcon(engine_, *v.layers.hudGroup, icon::lock, {button->x + 22, button->y},
                             16, "maplock" + std::to_string(p));
            }
        }
    }
    // Above the bar, pointing down at the star touched.
    v.starNote.build(engine_, *v.layers.hudGroup, "mapstarNote", 2 * ax);

    v.hlab1 = engine_.newImage(
        *v.layers.covGroup, {.file = "hlab3.png", .x = ax, .y = -160, .name = "hlab1", .id = 420});

    // The buttons do not shift by dx as the text does: they stand on the side towards the middle,
    // at 295 for the left panel and 185 for the right. Both panels hold the same parts, and
    // showinfo reveals one of them.
    v.lGroup = buildPanel(view, "lGroup", 0, 295);
    v.rGroup = buildPanel(view, "rGroup", 240, 185);

    // Under the panels, over everything else: the whole map is its stage.
    v.finale = engine_.newGroup(*v.layers.covGroup, {.name = "finale", .alpha = 0});
    auto veil = engine_.newRect(*v.finale, {.width = 480,
                                            .height = 320,
                                            .x = ax,
                                            .y = ay,
                                            .name = "finaleVeil",
                                            .fill = {{20, 10, 40}, 0.6}});
    veil->addTouchListener(kv::TouchListener::method(this, &BeachMap::finaleTouch));
    v.finaleTreasure = engine_.newImage(
        *v.finale, {.file = "ts1.png", .x = ax, .y = ay - 40, .name = "finaleTreasure"});
    v.cheer.build(engine_, *v.finale, {ax, ay + 62}, "finaleCheer", cheers_);
    engine_.newText(*v.finale, {.text = "Every beach's treasure is yours",
                                .size = 15,
                                .x = ax,
                                .y = ay + 112,
                                .name = "finaleLine",
                                .bold = true});
}

BeachMap::Panel BeachMap::buildPanel(kv::Group& view, const char* name, double dx, double buttonX) {
    Panel panel;
    panel.group = engine_.newGroup(view);
    panel.group->name = name;
    panel.group->alpha = 0;
    const std::string side = dx > 0 ? "r" : "l";

    auto back = engine_.newImage(*panel.group, {.file = "bein.png", .name = side + "bein"});
    // The right panel mirrors the left one about the frame's middle.
    back->x = dx > 0 ? 352 : 128;
    back->y = ay - 15;
    back->xScale = back->yScale = 0.9;

    for (int i = 0; i < 11; ++i) {
        const LineLayout& layout = lineLayouts[i];
        const char* atStart = i == 7 ? "Local Time: " : i == 9 ? "Ticket Price: " : "";
        auto line = engine_.newText(*panel.group, {.text = atStart,
                                                   .size = layout.size,
                                                   .x = layout.x + dx,
                                                   .y = layout.y,
                                                   .name = side + "tif" + std::to_string(i + 1),
                                                   .bold = true,
                                                   .colour = {0, 0, 0}});
        panel.lines[i] = line;
    }

    // Ids run from 401 to 404. The fourth button has the height of the first, 100, and is added
    // later, so it covers Go; mapbtadd gives it no listener.
    for (int k = 1; k <= 4; ++k) {
        auto button = engine_.newImage(*panel.group, {.file = "mapbt" + std::to_string(k) + ".png",
                                                      .x = buttonX,
                                                      .y = buttonYs[k - 1],
                                                      .name = side + "mapbt" + std::to_string(k),
                                                      .id = 400 + k});
        panel.buttons[k - 1] = button;
    }
    // Stamped on the free row below the description, over no button.
    panel.soon = engine_.newText(*panel.group, {.text = "Coming soon",
                                                .size = 18,
                                                .x = 120 + dx,
                                                .y = 197,
                                                .name = side + "soon",
                                                .bold = true,
                                                .colour = {200, 40, 60},
                                                .alpha = 0});
    panel.soon->rotation = -6;
    return panel;
}

// The badges are brought up to date first, since treasures may have been found in another scene.
// Until Go has been pressed the method stops after starting the banner: adding the marker and bar
// listeners here too would let the player pass it by.
void BeachMap::entered() {
    showHunt();
    if (hunt_.allFound() && !hunt_.finalePlayed) playFinale();
    if (firsttime_) {
        ftc();
        return;
    }
    lobtadd();
    mapmadd();
}

void BeachMap::exited() {
    lobtremove();
    mapmremove();
}

void BeachMap::destroyed() {
    view_.reset();
}

// One handler serves them all, told apart by id: 1 to 5 for a marker, 301 to 306 for the bar, 401
// to 403 for a panel, 420 for the banner. It acts only when a touch ends and returns true in every
// case, also for 304 and 305, which have no branch and so do nothing.
bool BeachMap::touch1(const kv::TouchEvent& event) {
    if (event.phase != kv::TouchPhase::Ended || engine_.hasFocus(event.target)) return true;
    const int tag = kv::tagOf(event);
    if (tag >= 1 && tag <= 200) {
        // The markers go dead while a panel is open, so no second beach can be chosen behind it;
        // the bar stays live. banow_ must be set before showinfo, which looks up the record by it.
        lobtremove();
        mapbtadd();
        banow_ = tag;
        showinfo();
    } else if (tag >= 301 && tag <= 303) {
        engine_.console().write("Clicked " + std::to_string(tag));
        showStarNote(tag - 300);
    } else if (tag == 306) {
        goToNewMenu(engine_, kv::Effect::CrossFade, 800);
    } else if (tag == 401) {
        engine_.console().write("Clicked 401");
        // Cleared by the first press of Go, even on beach 4 or 5 where it leads nowhere. From then
        // on entered skips the banner and showinfo fills in prices; a panel still open keeps its
        // price blank until a marker is touched again.
        firsttime_ = false;
        if (banow_ && *banow_ >= 1 && *banow_ <= 3) {
            static const char* const views[] = {"b01m", "b02m", "b03m"};
            mapbtremove();
            hidePanels();
            engine_.gotoScene(views[*banow_ - 1], kv::Effect::Fade, *banow_ == 3 ? 0 : 800);
        } else {
            // Nowhere to go yet: the panel says so.
            for (Panel* panel : {&view_->lGroup, &view_->rGroup}) {
                panel->soon->alpha = 1;
                panel->soon->xScale = panel->soon->yScale = 1.5;
                engine_.tween(
                    panel->soon,
                    {.xScale = 1, .yScale = 1, .time = 250, .easing = kv::Easing::OutExpo});
            }
        }
    } else if (tag == 402) {
        engine_.console().write("Clicked 402");
        // Closing undoes what the marker touch did: panel listeners off, both panels hidden,
        // markers live again. The bar needs nothing, as it was not switched off.
        mapbtremove();
        hidePanels();
        lobtadd();
    } else if (tag == 403) {
        engine_.console().write("Clicked 403");
        showLines(!view_->huntFactsShown);
    } else if (tag == 420) {
        // The listener goes first, so that a second touch on the banner as it slides away cannot
        // attach the marker and bar listeners twice.
        hlab1remove();
        engine_.tween(view_->hlab1, {.y = -160, .time = 500, .delay = 100});
        lobtadd();
        mapmadd();
    }
    return true;
}

// Fills both panels from the record of banow_, then reveals the one its lr names. An unset or out
// of range beach changes nothing; touch1 lets ids up to 200 through, so the check also guards the
// index into the records.
void BeachMap::showinfo() {
    if (!banow_ || *banow_ < 1 || *banow_ > 5) return;
    View& v = *view_;
    const BeachRecord& record = beachRecords()[*banow_ - 1];
    v.huntFactsShown = false;
    for (Panel* panel : {&v.lGroup, &v.rGroup}) {
        for (int i = 0; i < 11; ++i)
            panel->lines[i]->setText(record.info[i]);
        panel->soon->alpha = 0;
        if (!firsttime_) {
            panel->buttons[3]->alpha = 0;
        } else {
            // Before the first Go the price stays a surprise.
            panel->lines[9]->setText("");
            panel->lines[10]->setText("");
        }
        // Has to come after the texts are final, because it measures them. With the price row
        // blank, only the time row counts.
        keepRowsApart(*panel);
    }
    (std::string(record.lr) == "l" ? v.lGroup : v.rGroup).group->alpha = 1;
}

// Label and value of a row are each centred on their own point, closer than
// the two lines are wide at their size: where they would meet, both rows
// shrink alike until every label stands clear of its value.
void BeachMap::keepRowsApart(Panel& panel) {
    // With a label at 80 and its value at 160 the room is 160 - 80 - 3 = 77. Widths of 100 and 70
    // need 85, so 77 / 85 = 0.905 is cut to 0.90, and the scaled halves take 76.5. Rounding up
    // instead could push them past the room.
    constexpr double gap = 3;
    double scale = 1;
    for (const int label : {7, 9}) {
        const kv::Text& left = *panel.lines[label];
        const kv::Text& right = *panel.lines[label + 1];
        if (left.text().empty() || right.text().empty()) continue;
        const double room = right.x - left.x - gap;
        const double halfWidths = (left.width() + right.width()) / 2;
        // In whole hundredths, rounded down so that the two stay apart.
        if (halfWidths > room) scale = std::min(scale, std::floor(room / halfWidths * 100) / 100);
    }
    // Written even when the scale is 1, so that a beach with short texts undoes the shrinking left
    // by the one before.
    for (int line = 7; line <= 10; ++line)
        panel.lines[line]->xScale = panel.lines[line]->yScale = scale;
}

// All five lines are written each time: the empty strings among the facts are needed to wipe the
// description lines they replace.
void BeachMap::showLines(bool huntFacts) {
    if (!banow_ || *banow_ < 1 || *banow_ > 5) return;
    View& v = *view_;
    v.huntFactsShown = huntFacts;
    const BeachRecord& record = beachRecords()[*banow_ - 1];
    const int views = hunt_.onBeach(*banow_);
    const int found = hunt_.foundOnBeach(*banow_);
    std::array<std::string, 5> facts;
    // Zero views is handled apart, because found and views would then both be 0 and the other
    // branch would announce that all is found.
    if (views == 0) {
        facts = {"Treasure hunt", "No beach views yet", "", "", ""};
    } else {
        facts = {"Treasure hunt", viewsText(views),
                 "Treasures found: " + std::to_string(found) + " of " + std::to_string(views),
                 found == views ? "All found!" : "Tap the sand, then dig", ""};
    }
    for (Panel* panel : {&v.lGroup, &v.rGroup})
        for (int i = 0; i < 5; ++i)
            panel->lines[2 + i]->setText(huntFacts ? facts[i] : record.info[2 + i]);
}

void BeachMap::showHunt() {
    View& v = *view_;
    for (int n = 1; n <= 5; ++n) {
        const bool done = hunt_.beachDone(n);
        v.foundBadges[n - 1]->alpha = done ? 1 : 0;
        v.barStars[n - 1]->alpha = done ? 1 : 0;
    }
}

std::string BeachMap::starNote(int p) const {
    const std::string star =
        std::string(beachRecords().at(static_cast<std::size_t>(p - 1)).info[0]) + "'s star: ";
    // With 2 of 5 found the note ends in "2 of 5 treasures found", with a single view in "0 of 1
    // treasure found". Testing views > 0 keeps a beach without views from counting as complete.
    const int views = hunt_.onBeach(p);
    const int found = hunt_.foundOnBeach(p);
    if (views > 0 && found == views) return star + "every treasure found";
    return star + std::to_string(found) + " of " + std::to_string(views) +
           (views == 1 ? " treasure" : " treasures") + " found";
}

void BeachMap::showStarNote(int p) {
    const kv::Image& button = *view_->mapm.at(static_cast<std::size_t>(p - 1));
    view_->starNote.show(starNote(p), {button.x, button.y - 17}, false);
}

void BeachMap::playFinale() {
    View& v = *view_;
    // Marked as played at the outset, so that coming back to the map does not start it again, even
    // if a touch cut it short. The fade waits 4500 ms and takes 500, so an untouched finale is
    // gone after 5 seconds.
    hunt_.finalePlayed = true;
    v.finale->alpha = 1;
    v.finaleTreasure->xScale = v.finaleTreasure->yScale = 0.2;
    v.finaleTreasure->rotation = 0;
    engine_.tween(v.finaleTreasure, {.xScale = 1, .yScale = 1, .rotation = 360, .time = 1200});
    v.cheer.show("All treasures found!");
    v.finaleFade = engine_.tween(v.finale, {.alpha = 0, .time = 500, .delay = finaleShowsMs});
}

// A touch hides the finale at once and calls off the waiting fade. The handle is dropped with it,
// so a later touch has nothing to cancel.
bool BeachMap::finaleTouch(const kv::TouchEvent& event) {
    if (event.phase == kv::TouchPhase::Began) {
        View& v = *view_;
        if (v.finaleFade) engine_.cancelTween(*v.finaleFade);
        v.finaleFade.reset();
        v.finale->alpha = 0;
    }
    return true;
}

// The slide ends after 300 + 500 = 800 ms, and the banner takes touches from 900 ms, once it has
// come to rest.
void BeachMap::ftc() {
    engine_.tween(view_->hlab1, {.y = 90, .time = 500, .delay = 300});
    // Held weakly, so that the pending timer does not keep an old view's image alive. The callback
    // also uses this directly, so the scene object itself must outlive the timer.
    const std::weak_ptr<kv::Image> banner = view_->hlab1;
    engine_.after(900, [this, banner] {
        // A map built anew since has its own banner.
        if (view_ && banner.lock() == view_->hlab1) hlab1add();
    });
}

void BeachMap::hidePanels() {
    view_->lGroup.group->alpha = 0;
    view_->rGroup.group->alpha = 0;
}

void BeachMap::lobtadd() {
    for (const auto& marker : view_->belo)
        marker->addTouchListener(handler());
}

// handler() makes a new listener at each call, so removal relies on two made from the same object
// and method counting as the same one.
void BeachMap::lobtremove() {
    for (const auto& marker : view_->belo)
        marker->removeTouchListener(handler());
}

void BeachMap::mapbtadd() {
    for (Panel* panel : {&view_->lGroup, &view_->rGroup})
        for (int k = 0; k < 3; ++k)
            panel->buttons[k]->addTouchListener(handler());
}

void BeachMap::mapbtremove() {
    for (Panel* panel : {&view_->lGroup, &view_->rGroup})
        for (int k = 0; k < 3; ++k)
            panel->buttons[k]->removeTouchListener(handler());
}

void BeachMap::mapmadd() {
    for (const auto& button : view_->mapm)
        button->addTouchListener(handler());
}

void BeachMap::mapmremove() {
    for (const auto& button : view_->mapm)
        button->removeTouchListener(handler());
}

void BeachMap::hlab1add() {
    view_->hlab1->addTouchListener(handler());
}

void BeachMap::hlab1remove() {
    view_->hlab1->removeTouchListener(handler());
}

} // namespace korvella::beach
