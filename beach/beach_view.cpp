/*
 * Shows one beach scene and passes the player's touches to the shared dig controller, which is
 * fetched by name in created and may be absent. entered gives the controller this scene's cell and
 * exits and a callback for a find; strokes on the background then go to it through touch3, and
 * after each one showDigMode repaints the spade button and the ring from the controller's state. A
 * find comes back through treasureFound, which records it in the hunt. exited has to undo all of
 * this, because the next scene uses the same controller.
 */
#include "beach/beach_view.hpp"

#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace korvella::beach {

namespace {

constexpr double spaceWidth = kv::spaceSize(kv::LayoutSpace::Landscape).width;
constexpr double spaceHeight = kv::spaceSize(kv::LayoutSpace::Landscape).height;

// The four exits of b03m and the ways back lie in opposite places: b03m names b03w first, so b03w
// names b03m second, and b03n, third in b03m, names it fourth. A new pair of scenes must keep to
// this, or a swipe back would not undo the swipe there.
Exit to(const char* scene) {
    return {1, scene, kv::Effect::CrossFade};
}

// Cells lie on the sand, high enough that the hole below them shows.
// clang-format off
const std::array<ViewLayout, 7> layouts{{
    {"b01m", "Tap the sand to search for treasure",
     "Found! Only the open hole is left here", 150, 215, 40, {}, {}, {}, {}},
    {"b02m", "Tap the sand to search for treasure",
     "Found! Only the open hole is left here", 250, 228, 40, {}, {}, {}, {}},
    {"b03m", "Swipe to walk along, tap to search",
     "Found here. Swipe on to search further", 330, 225, 40,
     to("b03w"), to("b03e"), to("b03n"), to("b03s")},
    {"b03w", "Swipe left to walk back",
     "Found here. Swipe left to walk back", 150, 232, 40, {}, to("b03m"), {}, {}},
    {"b03e", "Swipe right to walk back",
     "Found here. Swipe right to walk back", 340, 225, 40, to("b03m"), {}, {}, {}},
    {"b03n", "Swipe up to walk back",
     "Found here. Swipe up to walk back", 200, 252, 30, {}, {}, {}, to("b03m")},
    {"b03s", "Swipe down to walk back",
     "Found here. Swipe down to walk back", 220, 236, 40, {}, {}, to("b03m"), {}},
}};
// clang-format on

// The spade button, bottom right, and the ring of dots round it.
// Far enough in that the ring's dots stay whole on the screen.
constexpr double spadeButtonX = spaceWidth - 42;
constexpr double spadeButtonY = spaceHeight - 42;
// The dots reach from 30.5 to 35.5 from the centre: outside the button's plate, whose radius is
// 27, and inside the 42 left to the screen's edge.
constexpr double ringRadius = 33;
constexpr double dotSize = 5;
constexpr kv::Paint dotUnlit{{255, 255, 255}, 0.45};
// ringLit recognises a lit dot by this very paint, so it must stay different from dotUnlit.
constexpr kv::Paint dotLit{{255, 200, 40}, 1};

// The inventory bar's chest: a dark silhouette until a treasure is found.
constexpr kv::Colour unfoundTint{70, 60, 50};
constexpr kv::Colour foundTint{255, 255, 255};

} // namespace

// Compares by content and returns a pointer into the table, which lasts as long as the program. An
// unknown name gives null, which the caller has to check.
const ViewLayout* viewLayout(const std::string& name) {
    for (const ViewLayout& layout : layouts)
        if (name == layout.name) return &layout;
    return nullptr;
}

struct BeachView::View {
    std::shared_ptr<kv::Image> background;
    std::shared_ptr<kv::RoundedRect> spadePlate;
    std::shared_ptr<kv::Image> spadeIcon;
    std::shared_ptr<kv::Image> mapButton;
    std::shared_ptr<kv::Text> tip;
    std::shared_ptr<kv::Image> openHole;
    kv::GroupRef ring;
    std::vector<std::shared_ptr<kv::RoundedRect>> ringDots;
    kv::GroupRef digTip;
};

BeachView::BeachView(App& app, const ViewLayout& layout)
    : engine_(app.engine), hunt_(app.run.hunt), layout_(layout) {
    // Only b01m carries the inventory bar. In the other scenes inbarGroup_ and chest_ stay null,
    // which is why created and showDigMode test them. The bar belongs to the scene and not to
    // View, so it outlasts a view and is inserted into the next one.
    if (std::string(layout.name) != "b01m") return;
    inbarGroup_ = std::make_shared<kv::Group>();
    inbarGroup_->name = "inbar";
    inbarGroup_->x = 76;
    inbarGroup_->y = 290;
    engine_.newRect(*inbarGroup_, {.width = 124,
                                   .height = 40,
                                   .cornerRadius = 12,
                                   .fill = {{255, 255, 255}, 0.55},
                                   .stroke = {{120, 80, 40}, 0.8},
                                   .strokeWidth = 1.5});

    const auto slot = [&](double x, double scale) {
        auto item = engine_.newGroup(*inbarGroup_);
        // The scale is set on the slot's group, apart from the picture's own. showDigMode reads
        // the third slot's scale, so the order of the three slot calls matters.
        item->x = x;
        item->xScale = item->yScale = scale;
        inbar.push_back(item);
        return item;
    };
    engine_.newImage(*slot(-40, 1),
                     {.file = "spade1.png", .rotation = -20, .xScale = 0.5, .yScale = 0.5});
    engine_.newImage(*slot(0, 1), {.file = "conn.png", .xScale = 0.2, .yScale = 0.2});
    chest_ = engine_.newImage(*slot(40, 0.5), {.file = "ts1.png", .xScale = 0.25, .yScale = 0.25});
    chest_->tint = unfoundTint;
    inbar[0]->name = "inbar1";
    inbar[1]->name = "inbar2";
    inbar[2]->name = "inbar3";
}

BeachView::~BeachView() = default;

bool BeachView::tipShown() const {
    return view_ && view_->digTip->alpha > 0;
}

void BeachView::created(kv::Group& view) {
    // The result may be null, so later uses test sd_ first. Without it the scene still draws and
    // its map button still works, but strokes and the spade do nothing.
    sd_ = engine_.moduleAs<SwipeDig>("sd");
    if (sd_) sd_->loads();

    view_ = std::make_unique<View>();
    View& v = *view_;
    v.background = engine_.newImage(view, {.file = std::string(layout_.name) + ".png",
                                           .x = spaceWidth / 2,
                                           .y = spaceHeight / 2,
                                           .name = "background"});
    v.background->addTouchListener(kv::TouchListener::method(this, &BeachView::touch3));

    // Dark glass behind the title keeps it readable on clouds and sun.
    engine_.newRect(view, {.width = 290,
                           .height = 46,
                           .cornerRadius = 14,
                           .x = spaceWidth / 2,
                           .y = 30,
                           .fill = {{30, 20, 50}, 0.35}});
    // The hole of a treasure found earlier, where the dig left it; under
    // everything the controller shows.
    const double cx = layout_.tsx + layout_.def / 2;
    // The cell is a square with its corner at tsx, tsy and side def. For b01m the centre is 150 +
    // 20 = 170 and 215 + 20 = 235, which puts the open hole at 165, 271.
    const double cy = layout_.tsy + layout_.def / 2;
    v.openHole = engine_.newImage(
        view, {.file = "hole1.png", .x = cx - 5, .y = cy + 36, .name = "openHole", .alpha = 0});

    const auto label = [&](const char* name, const char* text, double size, double y) {
        return engine_.newText(
            view,
            {.text = text, .size = size, .x = spaceWidth / 2, .y = y, .name = name, .bold = true});
    };
    // The entry is used without a check, so every scene in the layout table must also have a place
    // in the hunt.
    label("title", hunt_.of(layout_.name)->place, 18, 20);
    v.tip = label("tip", layout_.tip, 12, 42);

    v.mapButton = engine_.newImage(view, {.file = "mapbt2.png",
                                          .x = 50,
                                          .y = 24,
                                          .name = "mapButton",
                                          .xScale = 0.85,
                                          .yScale = 0.85});
    v.mapButton->addTouchListener(kv::TouchListener::method(this, &BeachView::mapTouch));

    // Fill and stroke colours are left out, since showDigMode at the end of created paints them.
    // The spade picture on top has no listener, so the plate handles the touch.
    v.spadePlate = engine_.newRect(view, {.width = 54,
                                          .height = 54,
                                          .cornerRadius = 27,
                                          .x = spadeButtonX,
                                          .y = spadeButtonY,
                                          .name = "spadeButton",
                                          .strokeWidth = 2});
    v.spadePlate->addTouchListener(kv::TouchListener::method(this, &BeachView::spadeTouch));
    v.spadeIcon = engine_.newImage(view, {.file = "spade1.png",
                                          .x = v.spadePlate->x,
                                          .y = v.spadePlate->y,
                                          .name = "spadeIcon",
                                          .xScale = 0.65,
                                          .yScale = 0.65});

    buildRing(v, view);
    buildDigTip(v, view);
    if (inbarGroup_) view.insert(inbarGroup_);
    // Comes last, because it paints the plate, the ring and the chest, which must all be there by
    // now.
    showDigMode();
}

void BeachView::buildRing(View& v, kv::Group& view) {
    v.ring = engine_.newGroup(
        view, {.x = spadeButtonX, .y = spadeButtonY, .name = "digRing", .alpha = 0});
    for (int i = 0; i < digStrokes; ++i) {
        // Clockwise from the top, as a clock's hand fills it.
        const double turn = 2 * std::numbers::pi * i / digStrokes;
        // y grows downwards, so the minus sign puts dot 0 at the top, at 0, -33; a quarter turn
        // on, the dot is at 33, 0. The dots are stored in this order, and showDigMode lights them
        // from the front.
        v.ringDots.push_back(engine_.newRect(*v.ring, {.width = dotSize,
                                                       .height = dotSize,
                                                       .cornerRadius = dotSize / 2,
                                                       .x = ringRadius * std::sin(turn),
                                                       .y = -ringRadius * std::cos(turn),
                                                       .fill = dotUnlit}));
    }
}

void BeachView::buildDigTip(View& v, kv::Group& view) {
    // Above the spade button, pointing down at it; no touch is its.
    constexpr double width = 266;
    constexpr double height = 62;
    constexpr double x = spadeButtonX - 103;
    v.digTip =
        engine_.newGroup(view, {.x = x, .y = spadeButtonY - 76, .name = "digTip", .alpha = 0});
    engine_.newRect(*v.digTip, {.width = width,
                                .height = height,
                                .cornerRadius = 12,
                                .fill = {{255, 250, 225}, 0.95},
                                .stroke = {{150, 90, 20}, 1},
                                .strokeWidth = 2});
    // A square on its corner makes the pointer. Its x of 103 brings it over the spade button's
    // centre, and being added after the bubble it covers the outline there, so the two look like
    // one shape.
    engine_.newRect(*v.digTip, {.width = 14,
                                .height = 14,
                                .x = spadeButtonX - x,
                                .y = height / 2 + 2,
                                .fill = {{255, 250, 225}, 0.95},
                                .rotation = 45});
    const auto line = [&](const char* text, double y) {
        engine_.newText(*v.digTip,
                        {.text = text, .size = 12, .y = y, .bold = true, .colour = {110, 60, 10}});
    };
    line("Spade on, then tap the sand:", -18);
    line("hot, warm or cold says how near.", 0);
    line("On the spot, tap about 30 times.", 18);
}

void BeachView::entered() {
    if (!sd_) return;
    // The controller serves one scene at a time, so the cell and exits are set anew on each
    // entering, and the cell is then marked empty if its treasure was found before.
    sd_->inter(layout_.tsx, layout_.tsy, layout_.def, layout_.gow, layout_.goe, layout_.gon,
               layout_.gos);
    sd_->setCellEmpty(hunt_.found(layout_.name));
    sd_->onFind = [this] { treasureFound(); };
    if (!hunt_.digTipShown) {
        // The flag lives in the hunt, not in this scene, so the tip comes up in the first beach
        // scene entered and not again in the others.
        hunt_.digTipShown = true;
        view_->digTip->alpha = 1;
    }
    showFound();
    showDigMode();
}

void BeachView::treasureFound() {
    // Recorded before showFound runs, because showFound reads the hunt to choose the tip and show
    // the hole.
    hunt_.markFound(layout_.name);
    // Digging here again brings up nothing.
    if (sd_) sd_->setCellEmpty(true);
    showFound();
}

void BeachView::showFound() {
    if (!view_) return;
    const bool found = hunt_.found(layout_.name);
    view_->tip->setText(found ? layout_.foundTip : layout_.tip);
    view_->openHole->alpha = found ? 0.55 : 0;
}

int BeachView::ringLit() const {
    // Answers -1 when there is no view or the ring is hidden, which keeps "no dig going on" apart
    // from a dig with 0 dots lit.
    if (!view_ || view_->ring->alpha == 0) return -1;
    int lit = 0;
    for (const auto& dot : view_->ringDots)
        if (dot->fill.alpha == dotLit.alpha && dot->fill.colour == dotLit.colour) ++lit;
    return lit;
}

void BeachView::exited() {
    if (!sd_) return;
    // A dig is given up with the view, and the next view starts searching.
    sd_->reset();
    sd_->stovecc(false);
    sd_->hideImages();
    // The callback holds this, so it must not stay with the controller once the scene is left.
    // Since view_ is used on the next line, exited has to run before destroyed.
    sd_->onFind = nullptr;
    view_->digTip->alpha = 0;
}

void BeachView::destroyed() {
    view_.reset();
}

bool BeachView::touch3(const kv::TouchEvent& event) {
    if (!sd_) return true;
    switch (event.phase) {
    case kv::TouchPhase::Began:
        // The whole stroke is the view's, even where it ends over a button.
        engine_.setFocus(event.target);
        touchOn_ = true;
        sd_->tbegin(this, event.x, event.y, engine_.now());
        break;
    case kv::TouchPhase::Ended:
        // An end counts only if its beginning came here and was not cancelled since. The flag is
        // cleared before tend, so one stroke is passed on once.
        if (!touchOn_) break;
        touchOn_ = false;
        engine_.releaseFocus();
        sd_->tend(event.x, event.y);
        // The stroke may have started, advanced or ended a dig, so button and ring are painted
        // again from the controller.
        showDigMode();
        break;
    case kv::TouchPhase::Cancelled:
        // Also when the view is left with the finger still down: the stroke
        // is given up and its end, wherever it comes, is no one's.
        touchOn_ = false;
        engine_.releaseFocus();
        break;
    case kv::TouchPhase::Moved:
        break;
    }
    return true;
}

bool BeachView::spadeTouch(const kv::TouchEvent& event) {
    if (event.phase == kv::TouchPhase::Ended && sd_) {
        // Flips the mode and then repaints from what the controller reports, so the button shows
        // its real state and not a copy kept here.
        sd_->stovecc(!sd_->digMode());
        // Understood: the tip has done its work.
        view_->digTip->alpha = 0;
        showDigMode();
    }
    return true;
}

bool BeachView::mapTouch(const kv::TouchEvent& event) {
    if (event.phase == kv::TouchPhase::Ended) engine_.gotoScene("map", kv::Effect::Fade, 800);
    return true;
}

void BeachView::showDigMode() {
    const bool on = sd_ && sd_->digMode();
    // The view may be gone while the scene's own inventory bar remains, so only the button and the
    // ring depend on this test.
    if (view_) {
        View& v = *view_;
        v.spadePlate->fill = on ? kv::Paint{{255, 196, 60}, 0.95} : kv::Paint{{255, 255, 255}, 0.6};
        v.spadePlate->stroke = on ? kv::Paint{{160, 90, 20}, 1} : kv::Paint{{90, 90, 110}, 0.7};
        v.spadeIcon->rotation = on ? -30 : 0;
        const bool digging = sd_ && sd_->digging();
        v.ring->alpha = digging ? 1 : 0;
        const int strokes = digging ? sd_->strokes() : 0;
        // With 10 strokes dots 0 to 9 are lit and the rest unlit. Outside a dig the count is taken
        // as 0, so a new ring starts dark.
        for (int i = 0; i < static_cast<int>(v.ringDots.size()); ++i)
            v.ringDots[static_cast<std::size_t>(i)]->fill = i < strokes ? dotLit : dotUnlit;
    }
    // The chest's colour follows the size of its slot and not the hunt: the constructor sets it to
    // 0.5, which shows the silhouette, and from 0.8 upwards the chest appears in full colour.
    // Index 2 is valid whenever the bar exists, because the constructor adds three slots.
    if (chest_ && !inbar.empty()) chest_->tint = inbar[2]->xScale >= 0.8 ? foundTint : unfoundTint;
}

} // namespace korvella::beach
