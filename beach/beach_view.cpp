#include "beach/beach_view.hpp"

#include <array>

namespace korvella::beach {

namespace {

constexpr double frameWidth = kv::frameSize(kv::LayoutFrame::Landscape).width;
constexpr double frameHeight = kv::frameSize(kv::LayoutFrame::Landscape).height;

Exit to(const char* scene) {
    return {1, scene, kv::Effect::CrossFade};
}

// Cells lie on the sand, high enough that the hole below them shows.
// clang-format off
const std::array<ViewLayout, 7> layouts{{
    {"b01m", "Punaluu Beach", "Tap the sand to search for treasure", 150, 215, 40, {}, {}, {}, {}},
    {"b02m", "Miami Beach", "Tap the sand to search for treasure", 250, 228, 40, {}, {}, {}, {}},
    {"b03m", "Ipanema", "Swipe to walk along, tap to search", 330, 225, 40,
     to("b03w"), to("b03e"), to("b03n"), to("b03s")},
    {"b03w", "Ipanema, west", "Swipe left to walk back", 150, 232, 40, {}, to("b03m"), {}, {}},
    {"b03e", "Ipanema, east", "Swipe right to walk back", 340, 225, 40, to("b03m"), {}, {}, {}},
    {"b03n", "Ipanema, promenade", "Swipe up to walk back", 200, 252, 30, {}, {}, {}, to("b03m")},
    {"b03s", "Ipanema, by the sea", "Swipe down to walk back", 220, 236, 40, {}, {}, to("b03m"), {}},
}};
// clang-format on

// A dark silhouette until the treasure is found.
constexpr kv::Color unfound{70, 60, 50};
constexpr kv::Color found{255, 255, 255};

} // namespace

const ViewLayout* viewLayout(const std::string& name) {
    for (const ViewLayout& layout : layouts)
        if (name == layout.name) return &layout;
    return nullptr;
}

BeachView::BeachView(App& app, const ViewLayout& layout) : engine_(app.engine), layout_(layout) {
    if (std::string(layout.name) != "b01m") return;
    inbarGroup_ = std::make_shared<kv::Group>();
    inbarGroup_->name = "inbar";
    inbarGroup_->x = 76;
    inbarGroup_->y = 290;
    auto plate = engine_.newRect(*inbarGroup_, 124, 40, 12);
    plate->fill = {{255, 255, 255}, 0.55};
    plate->stroke = {{120, 80, 40}, 0.8};
    plate->strokeWidth = 1.5;

    const auto slot = [&](double x, double scale) {
        auto item = engine_.newGroup(*inbarGroup_);
        item->x = x;
        item->xScale = item->yScale = scale;
        inbar.push_back(item);
        return item;
    };
    auto spade = engine_.newImage(*slot(-40, 1), "spade1.png");
    spade->xScale = spade->yScale = 0.5;
    spade->rotation = -20;
    auto pin = engine_.newImage(*slot(0, 1), "conn.png");
    pin->xScale = pin->yScale = 0.2;
    chest_ = engine_.newImage(*slot(40, 0.5), "ts1.png");
    chest_->xScale = chest_->yScale = 0.25;
    chest_->tint = unfound;
    inbar[0]->name = "inbar1";
    inbar[1]->name = "inbar2";
    inbar[2]->name = "inbar3";
}

void BeachView::created(kv::Group& view) {
    sd_ = engine_.scenes().moduleAs<SwipeDig>("sd");
    if (sd_) sd_->loads();

    background_ = engine_.newImage(view, std::string(layout_.name) + ".png");
    background_->name = "background";
    background_->x = frameWidth / 2;
    background_->y = frameHeight / 2;
    background_->addTouchListener(kv::TouchListener::method(this, &BeachView::touch3));

    // Dark glass behind the title keeps it readable on clouds and sun.
    auto glass = engine_.newRect(view, 270, 46, 14);
    glass->fill = {{30, 20, 50}, 0.35};
    glass->x = frameWidth / 2;
    glass->y = 30;
    const auto label = [&](const char* name, const char* text, double size, double y) {
        auto line = engine_.newText(view, text, size, true);
        line->name = name;
        line->x = frameWidth / 2;
        line->y = y;
    };
    label("title", layout_.title, 18, 20);
    label("tip", layout_.tip, 12, 42);

    mapButton_ = engine_.newImage(view, "mapbt2.png");
    mapButton_->name = "mapButton";
    mapButton_->x = 50;
    mapButton_->y = 24;
    mapButton_->xScale = mapButton_->yScale = 0.85;
    mapButton_->addTouchListener(kv::TouchListener::method(this, &BeachView::mapTouch));

    spadePlate_ = engine_.newRect(view, 54, 54, 27);
    spadePlate_->name = "spadeButton";
    spadePlate_->x = frameWidth - 36;
    spadePlate_->y = frameHeight - 36;
    spadePlate_->strokeWidth = 2;
    spadePlate_->addTouchListener(kv::TouchListener::method(this, &BeachView::spadeTouch));
    spadeIcon_ = engine_.newImage(view, "spade1.png");
    spadeIcon_->name = "spadeIcon";
    spadeIcon_->x = spadePlate_->x;
    spadeIcon_->y = spadePlate_->y;
    spadeIcon_->xScale = spadeIcon_->yScale = 0.65;

    if (inbarGroup_) view.insert(inbarGroup_);
    showDigMode();
}

void BeachView::entered() {
    if (!sd_) return;
    sd_->inter(layout_.tsx, layout_.tsy, layout_.def, layout_.gow, layout_.goe, layout_.gon,
               layout_.gos);
    showDigMode();
}

void BeachView::exited() {
    if (!sd_) return;
    // A dig is given up with the view, and the next view starts searching.
    sd_->reset();
    sd_->stovecc(false);
    sd_->hideImages();
}

void BeachView::destroyed() {
    background_.reset();
    spadePlate_.reset();
    spadeIcon_.reset();
    mapButton_.reset();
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
        if (!touchOn_) break;
        touchOn_ = false;
        engine_.releaseFocus();
        sd_->tend(event.x, event.y);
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
        sd_->stovecc(!sd_->digMode());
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
    if (spadePlate_) {
        spadePlate_->fill = on ? kv::Paint{{255, 196, 60}, 0.95} : kv::Paint{{255, 255, 255}, 0.6};
        spadePlate_->stroke = on ? kv::Paint{{160, 90, 20}, 1} : kv::Paint{{90, 90, 110}, 0.7};
        spadeIcon_->rotation = on ? -30 : 0;
    }
    if (chest_ && !inbar.empty()) chest_->tint = inbar[2]->xScale >= 0.8 ? found : unfound;
}

} // namespace korvella::beach
