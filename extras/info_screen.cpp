#include "extras/info_screen.hpp"

#include "frame/new_menu.hpp"

namespace korvella {

namespace {

constexpr double frameWidth = kv::frameSize(kv::LayoutFrame::Landscape).width;
constexpr double frameHeight = kv::frameSize(kv::LayoutFrame::Landscape).height;

} // namespace

void InfoScreen::created(kv::Group& view) {
    // The picture is drawn upright for the menu frame; turned, it fills the
    // landscape frame.
    background_ = engine_.newImage(view, "bg.jpg");
    background_->name = "background";
    background_->rotation = 90;
    background_->x = frameWidth / 2;
    background_->y = frameHeight / 2;

    const auto line = [&](const char* name, const char* text, double size, double y) {
        auto label = engine_.newText(view, text, size, true);
        label->name = name;
        label->color = {255, 255, 255};
        label->x = frameWidth / 2;
        label->y = y;
    };
    line("title", texts_.title, 24, 50);
    line("body", texts_.body, 16, 150);
    line("hint", texts_.hint, 18, frameHeight - 50);
}

void InfoScreen::entered() {
    background_->addTouchListener(kv::TouchListener::method(this, &InfoScreen::onTouch));
}

void InfoScreen::exited() {
    background_->removeTouchListener(kv::TouchListener::method(this, &InfoScreen::onTouch));
}

void InfoScreen::destroyed() {
    background_.reset();
}

bool InfoScreen::onTouch(const kv::TouchEvent& event) {
    if (event.phase != kv::TouchPhase::Began) return false;
    goToNewMenu(engine_, kv::Effect::Fade, 800);
    return true;
}

} // namespace korvella
