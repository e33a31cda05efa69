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
    auto plate = engine_.newRect(*inbarGroup_, {.width = 124,
                                                .height = 40,
                                                .cornerRadius = 12,
                                                .fill = {{255, 255, 255}, 0.55},
                                                .stroke = {{120, 80, 40}, 0.8},
                                                .strokeWidth = 1.5});

    const auto slot = [&](double x, double scale) {
        auto item = engine_.newGroup(*inbarGroup_);
        item->x = x;
        item->xScale = item->yScale = scale;
        inbar.push_back(item);
        return item;
    };
    auto spade = engine_.newImage(
        *slot(-40, 1), {.file = "spade1.png", .rotation = -20, .xScale = 0.5, .yScale = 0.5});
    auto pin = engine_.newImage(*slot(0, 1), {.file = "conn.png", .xScale = 0.2, .yScale = 0.2});
    chest_ = engine_.newImage(*slot(40, 0.5), {.file = "ts1.png", .xScale = 0.25, .yScale = 0.25});
    chest_->tint = unfound;
    inbar[0]->name = "inbar1";
    inbar[1]->name = "inbar2";
    inbar[2]->name = "inbar3";
}

void BeachView::created(kv::Group& view) {
    sd_ = engine_.moduleAs<SwipeDig>("sd");
    if (sd_) sd_->loads();

    background_ = engine_.newImage(view, {.file = std::string(layout_.name) + ".png",
                                          .x = frameWidth / 2,
                                          .y = frameHeight / 2,
                                          .name = "background"});
    background_->addTouchListener(kv::TouchListener::method(this, &BeachView::touch3));

    // Dark glass behind the title keeps it readable on clouds and sun.
    auto glass = engine_.newRect(view, {.width = 270,
                                        .height = 46,
                                        .cornerRadius = 14,
                                        .x = frameWidth / 2,
                                        .y = 30,
                                        .fill = {{30, 20, 50}, 0.35}});
    const auto label = [&](const char* name, const char* text, double size, double y) {
        auto line = engine_.newText(
            view,
            {.text = text, .size = size, .x = frameWidth / 2, .y = y, .name = name, .bold = true});
    };
    label("title", layout_.title, 18, 20);
    label("tip", layout_.tip, 12, 42);

    mapButton_ = engine_.newImage(view, {.file = "mapbt2.png",
                                         .x = 50,
                                         .y = 24,
                                         .name = "mapButton",
                                         .xScale = 0.85,
                                         .yScale = 0.85});
    mapButton_->addTouchListener(kv::TouchListener::method(this, &BeachView::mapTouch));

    spadePlate_ = engine_.newRect(view, {.width = 54,
                                         .height = 54,
                                         .cornerRadius = 27,
                                         .x = frameWidth - 36,
                                         .y = frameHeight - 36,
                                         .name = "spadeButton",
                                         .strokeWidth = 2});
    spadePlate_->addTouchListener(kv::TouchListener::method(this, &BeachView::spadeTouch));
    spadeIcon_ = engine_.newImage(view, {.file = "spade1.png",
                                         .x = spadePlate_->x,
                                         .y = spadePlate_->y,
                                         .name = "spadeIcon",
                                         .xScale = 0.65,
                                         .yScale = 0.65});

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
