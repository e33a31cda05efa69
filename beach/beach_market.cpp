#include "beach/beach_market.hpp"

#include "frame/new_menu.hpp"

namespace korvella::beach {

namespace {

constexpr double frameWidth = kv::frameSize(kv::LayoutFrame::Landscape).width;
constexpr double frameHeight = kv::frameSize(kv::LayoutFrame::Landscape).height;

} // namespace

void BeachMarket::created(kv::Group& view) {
    background_ = engine_.newImage(view, "beachmarket.png");
    background_->name = "background";
    background_->x = frameWidth / 2;
    background_->y = frameHeight / 2;

    // Dark glass behind the lines keeps white text readable over the
    // bunting, the awnings and the picture's own lettering.
    const auto glass = [&](double width, double height, double y) {
        auto pane = engine_.newRect(view, width, height, height / 2);
        pane->fill = {{30, 20, 50}, 0.45};
        pane->x = frameWidth / 2;
        pane->y = y;
    };
    glass(420, 78, 62);
    glass(210, 30, 247);

    const auto line = [&](const char* name, const char* text, double size, double y) {
        auto label = engine_.newText(view, text, size, true);
        label->name = name;
        label->color = {255, 255, 255};
        label->x = frameWidth / 2;
        label->y = y;
    };
    line("title", "Welcome to the Market", 24, 45);
    line("body", "Spades, maps and tickets will be sold here.", 16, 80);
    line("hint", "Touch to go back.", 18, 247);
}

void BeachMarket::entered() {
    background_->addTouchListener(kv::TouchListener::method(this, &BeachMarket::touch1));
}

void BeachMarket::exited() {
    background_->removeTouchListener(kv::TouchListener::method(this, &BeachMarket::touch1));
}

void BeachMarket::destroyed() {
    background_.reset();
}

bool BeachMarket::touch1(const kv::TouchEvent& event) {
    if (event.phase != kv::TouchPhase::Began) return false;
    goToNewMenu(engine_, kv::Effect::Fade, 800);
    return true;
}

} // namespace korvella::beach
