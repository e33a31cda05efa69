/*
 * Builds one hidden group up front and replays it for each win: show() puts the ribbon, words and
 * stars back to their starting state and sets them moving, and hide() blanks the group. The
 * group's alpha alone says whether the cheer is up; build() starts it at 0. build() has to come
 * first, as show() does nothing without a group. The screen's counter is held by pointer, so it
 * must outlive the calls to show().
 */
#include "game/cheer.hpp"

#include "game/sheet_icon.hpp"

#include <cmath>
#include <numbers>

namespace korvella {

namespace {

constexpr double ribbonWidth = 230;
constexpr double ribbonHeight = 56;
constexpr double starSize = 22;
// How far the stars fly out from the ribbon's middle.
constexpr double burstRadius = 150;

} // namespace

void Cheer::build(kv::Engine& engine, kv::Group& layer, kv::Point at, const std::string& name,
                  int& cheers) {
    engine_ = &engine;
    cheers_ = &cheers;
    suc1_ = engine.loadSound("suc1.wav");
    suc2_ = engine.loadSound("suc2.wav");
    group_ = engine.newGroup(layer, {.x = at.x, .y = at.y, .name = name, .alpha = 0});
    // Made before the ribbon, the stars lie beneath it and seem to fly out from behind.
    for (std::size_t i = 0; i < stars_.size(); ++i)
        stars_[i] = newSheetIcon(engine, *group_, icon::star, {0, 0}, starSize,
                                 name + "star" + std::to_string(i + 1));
    engine.newRect(*group_, {.width = ribbonWidth,
                             .height = ribbonHeight,
                             .cornerRadius = ribbonHeight / 2,
                             .name = name + "ribbon",
                             .fill = {{255, 200, 60}, 0.97},
                             .stroke = {{130, 50, 10}, 1},
                             .strokeWidth = 3});
    engine.newRect(*group_, {.width = ribbonWidth - 30,
                             .height = ribbonHeight / 3,
                             .cornerRadius = ribbonHeight / 6,
                             .y = -ribbonHeight / 4,
                             .fill = {{255, 255, 255}, 0.35}});
    words_ = engine.newText(
        *group_,
        {.text = "", .size = 30, .name = name + "words", .bold = true, .colour = {150, 30, 70}});
}

void Cheer::show(const std::string& words, double fadeAfterMs) {
    if (!group_) return;
    // An earlier cheer's fade would take this one away.
    if (fade_) engine_->cancelTween(*fade_);
    fade_.reset();
    words_->setText(words);
    // Whole on the ribbon, whatever the words.
    const double room = ribbonWidth - 24;
    // Words wider than the 206 units of room shrink to fit: 412 wide gives a scale of 0.5, while
    // 150 wide stays at 1.
    const double width = words_->width();
    words_->xScale = words_->yScale = width > room ? room / width : 1;

    group_->alpha = 1;
    group_->xScale = group_->yScale = 0.3;
    engine_->tween(group_, {.xScale = 1, .yScale = 1, .time = 350, .easing = kv::Easing::OutExpo});
    for (std::size_t i = 0; i < stars_.size(); ++i) {
        kv::Image& star = *stars_[i];
        // An earlier show leaves the star out on the ring, turned and invisible.
        star.x = star.y = 0;
        star.alpha = 1;
        star.rotation = 0;
        // Eight stars stand 45 degrees apart on a flattened ring: star 0 flies to (150, 0), star 2
        // to (0, 90).
        const double turn = 2 * std::numbers::pi * static_cast<double>(i) / stars_.size();
        engine_->tween(stars_[i], {.x = burstRadius * std::cos(turn),
                                   .y = burstRadius * 0.6 * std::sin(turn),
                                   .rotation = 180,
                                   .time = 700,
                                   .easing = kv::Easing::OutExpo});
        // Fading from 500 to 800 ms, the star starts to go while its 700 ms flight is still
        // ending.
        engine_->tween(stars_[i], {.alpha = 0, .time = 300, .delay = 500});
    }
    if (fadeAfterMs > 0)
        fade_ = engine_->tween(group_, {.alpha = 0, .time = 400, .delay = fadeAfterMs});
    // The count goes up even where the sound did not load: 0 picks suc1, 1 suc2, 2 suc1 again.
    const kv::Sound sound = (*cheers_)++ % 2 == 0 ? suc1_ : suc2_;
    if (sound) engine_->audio().play(sound, channel);
}

void Cheer::hide() {
    if (fade_) engine_->cancelTween(*fade_);
    fade_.reset();
    if (group_) group_->alpha = 0;
}

} // namespace korvella
