#include "beach/beach_market.hpp"

#include "frame/new_menu.hpp"

namespace korvella::beach {

namespace {

constexpr double frameWidth = kv::frameSize(kv::LayoutFrame::Landscape).width;
constexpr double frameHeight = kv::frameSize(kv::LayoutFrame::Landscape).height;

} // namespace

void BeachMarket::created(kv::Group& view) {
    background_ = engine_.newImage(view, {.file = "beachmarket.png",
                                          .x = frameWidth / 2,
                                          .y = frameHeight / 2,
                                          .name = "background"});

    // Dark glass behind the lines keeps white text readable over the
    // bunting, the awnings and the picture's own lettering.
    const auto glass = [&](double width, double height, double y) {
        auto pane = engine_.newRect(view, {.width = width,
                                           .height = height,
                                           .cornerRadius = height / 2,
                                           .x = frameWidth / 2,
                                           .y = y,
                                           .fill = {{30, 20, 50}, 0.45}});
    };
    glass(420, 78, 62);
    glass(210, 30, 247);

    const auto line = [&](const char* name, const char* text, double size, double y) {
        auto label = engine_.newText(view, {.text = text,
                                            .size = size,
                                            .x = frameWidth / 2,
                                            .y = y,
                                            .name = name,
                                            .bold = true,
                                            .color = {255, 255, 255}});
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
