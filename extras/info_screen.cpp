#include "extras/info_screen.hpp"

#include "frame/new_menu.hpp"

#include <cmath>

namespace korvella {

namespace {

constexpr double frameWidth = kv::frameSize(kv::LayoutFrame::Landscape).width;
constexpr double frameHeight = kv::frameSize(kv::LayoutFrame::Landscape).height;
// Room kept free at either side of a line.
constexpr double sideMargin = 16;

} // namespace

void InfoScreen::created(kv::Group& view) {
    // The picture is drawn upright for the menu frame; turned, it fills the
    // landscape frame.
    background_ = engine_.newImage(view, {.file = texts_.background,
                                          .x = frameWidth / 2,
                                          .y = frameHeight / 2,
                                          .name = "background",
                                          .rotation = texts_.backgroundRotation});

    if (texts_.onGlass) {
        // Dark glass keeps white text readable over the picture's own
        // colours and lettering.
        const auto glass = [&](double width, double height, double y) {
            engine_.newRect(view, {.width = width,
                                   .height = height,
                                   .cornerRadius = height / 2,
                                   .x = frameWidth / 2,
                                   .y = y,
                                   .fill = {{30, 20, 50}, 0.45}});
        };
        glass(420, 78, std::floor((texts_.titleY + texts_.bodyY) / 2));
        glass(210, 30, texts_.hintY);
    }

    const auto line = [&](const char* name, const char* text, double size, double y) {
        auto label = engine_.newText(view, {.text = text,
                                            .size = size,
                                            .x = frameWidth / 2,
                                            .y = y,
                                            .name = name,
                                            .bold = true,
                                            .color = {255, 255, 255}});
        // A line wider than the screen is drawn smaller, whole, still on one
        // line; the vault's body is one.
        const double room = frameWidth - 2 * sideMargin;
        if (label->width() > room)
            label->xScale = label->yScale = std::floor(room / label->width() * 100) / 100;
    };
    line("title", texts_.title, 24, texts_.titleY);
    if (texts_.howToPlayPages) {
        pages_ = std::make_unique<HowToPlay>(engine_);
        pages_->build(view);
    } else {
        line("body", texts_.body, 16, texts_.bodyY);
    }
    line("hint", texts_.hint, 18, texts_.hintY);

    if (texts_.samplesButton) {
        // In the manner of the menu's small buttons, in the corner clear of
        // the texts.
        samplesButton_ = engine_.newGroup(view);
        samplesButton_->name = "samplesButton";
        samplesButton_->x = frameWidth - 52;
        samplesButton_->y = frameHeight - 26;
        auto plate = engine_.newRect(*samplesButton_, {.width = 80,
                                                       .height = 30,
                                                       .cornerRadius = 10,
                                                       .fill = {{255, 236, 150}, 0.92},
                                                       .stroke = {{120, 70, 10}, 1},
                                                       .strokeWidth = 1.5});
        auto caption = engine_.newText(
            *samplesButton_, {.text = "SAMPLES", .size = 11, .bold = true, .color = {90, 40, 0}});
    }
}

void InfoScreen::entered() {
    background_->addTouchListener(kv::TouchListener::method(this, &InfoScreen::onTouch));
    if (samplesButton_)
        samplesButton_->addTouchListener(
            kv::TouchListener::method(this, &InfoScreen::samplesTouch));
    if (pages_) pages_->listen(true);
}

void InfoScreen::exited() {
    background_->removeTouchListener(kv::TouchListener::method(this, &InfoScreen::onTouch));
    if (samplesButton_)
        samplesButton_->removeTouchListener(
            kv::TouchListener::method(this, &InfoScreen::samplesTouch));
    if (pages_) pages_->listen(false);
}

void InfoScreen::destroyed() {
    background_.reset();
    samplesButton_.reset();
    pages_.reset();
}

bool InfoScreen::onTouch(const kv::TouchEvent& event) {
    if (event.phase != kv::TouchPhase::Began) return false;
    goToNewMenu(engine_, kv::Effect::Fade, 800);
    return true;
}

bool InfoScreen::samplesTouch(const kv::TouchEvent& event) {
    if (event.phase == kv::TouchPhase::Ended && !engine_.hasFocus(event.target))
        engine_.gotoScene("scene1", kv::Effect::CrossFade, 800);
    return true;
}

} // namespace korvella
