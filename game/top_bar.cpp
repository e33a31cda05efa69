/*
 * Builds a screen's numbered image buttons and lets the screen reach them by number. build starts
 * from the standard places, applies the layout's own changes and fills buttons_; button, attach
 * and attachAll then read those slots, so listeners can only be added after build. Numbers start
 * at 1 and slots at 0. The canvas background and the way home to the menu are made here too.
 */
#include "game/top_bar.hpp"

#include "game/new_menu.hpp"

#include <algorithm>

namespace korvella {

// x is the middle of the button: 80 with width 160 covers 0 to 160. A number outside the table
// makes at() throw.
BarPlace barPlace(int n) {
    // Buttons 1 and 7, 2 and 8, 3 and 9 share a place in the top row; 4, 5
    // and 6 form the bottom row. Each row spans the canvas edge to edge.
    static constexpr std::array<BarPlace, barButtonCount> places = {{
        {80, 35, 160},
        {320, 35, 320},
        {560, 35, 160},
        {106, 925, 213},
        {320, 925, 215},
        {534, 925, 213},
        {80, 35, 160},
        {320, 35, 320},
        {560, 35, 160},
    }};
    return places.at(static_cast<std::size_t>(n - 1));
}

void TopBar::build(kv::Engine& engine, kv::Group& hud, const BarLayout& layout) {
    // Emptied first, so that building again with a smaller count leaves no earlier button in a
    // slot.
    buttons_ = {};
    const int count = std::clamp(layout.count, 0, barButtonCount);
    for (int n = 1; n <= count; ++n) {
        BarPlace place = barPlace(n);
        // A move changes the centre and keeps the standard width. If a number is listed twice, the
        // later entry wins.
        for (const auto& moved : layout.moved) {
            if (moved.n != n) continue;
            place.x = moved.centre.x;
            place.y = moved.centre.y;
        }
        const std::string name = "bt" + std::to_string(n);
        std::string file = name + ".png";
        for (const auto& drawn : layout.drawn)
            if (drawn.n == n) file = drawn.file;
        // Name and id follow the number even when the layout gives another picture, so a button
        // can be told apart whatever it shows.
        auto button = engine.newImage(hud, {.file = file,
                                            .x = place.x,
                                            .y = place.y,
                                            .width = place.width,
                                            .height = barButtonHeight,
                                            .name = name,
                                            .id = n});
        // Buttons 1 and 2 are hidden in any layout. Hidden means alpha 0 only: the button still
        // has its slot and is given listeners like the others.
        const bool hidden = n == 1 || n == 2 ||
                            std::find(layout.alsoHidden.begin(), layout.alsoHidden.end(), n) !=
                                layout.alsoHidden.end();
        if (hidden) button->alpha = 0;
        buttons_[static_cast<std::size_t>(n - 1)] = std::move(button);
    }
}

kv::Image* TopBar::button(int n) const {
    // Checked before the subtraction, since 0 would turn into a huge index. A number in range that
    // was not built also gives null.
    if (n < 1 || n > barButtonCount) return nullptr;
    return buttons_[static_cast<std::size_t>(n - 1)].get();
}

// Numbers without a button are passed over, so a screen may name more than its layout built.
void TopBar::attach(const kv::TouchListener& listener, std::initializer_list<int> which) const {
    for (const int n : which)
        if (kv::Image* b = button(n)) b->addTouchListener(listener);
}

void TopBar::attachAll(const kv::TouchListener& listener) const {
    for (const auto& b : buttons_)
        if (b) b->addTouchListener(listener);
}

void goHomeFromBar(kv::Engine& engine) {
    // Written before the change of scene, which purges the menu and then fades to a new one over
    // 800 ms.
    engine.console().write(menuButton);
    goToNewMenu(engine, kv::Effect::CrossFade, 800);
}

std::shared_ptr<kv::Image> newCanvasBackground(kv::Engine& engine, kv::Group& back) {
    // Given the canvas's width and height outright, so the picture's own size does not decide how
    // much it covers.
    auto mapback = engine.newImage(back, {.file = "bk01.png",
                                          .x = ax,
                                          .y = ay,
                                          .width = canvasWidth,
                                          .height = canvasHeight,
                                          .name = "mapback",
                                          .id = 101});
    return mapback;
}

} // namespace korvella
