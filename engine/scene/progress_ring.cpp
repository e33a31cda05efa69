#include "engine/scene/progress_ring.hpp"

#include "engine/display/content_area.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kv {

ProgressRing::ProgressRing() : group_(std::make_shared<Group>()) {
    group_->name = "progressRing";
    group_->visible = false;
    // Past the content area on every side, over the letterbox's pictures too,
    // however the screen's shape and turn place it.
    auto veil = std::make_shared<RoundedRect>(4 * contentHeight, 4 * contentHeight, 0);
    veil->x = contentWidth / 2;
    veil->y = contentHeight / 2;
    veil->fill = {{0, 0, 0}, 0.35};
    group_->insert(veil);
    auto disc = std::make_shared<RoundedRect>(discSize, discSize, discSize / 2);
    disc->x = contentWidth / 2;
    disc->y = contentHeight / 2;
    disc->fill = {{16, 12, 24}, 0.8};
    group_->insert(disc);
    for (int i = 0; i < bars; ++i) {
        // Clockwise from the top, each bar pointing out from the centre.
        const double turn = 360.0 * i / bars;
        const double angle = turn * std::numbers::pi / 180;
        auto bar = std::make_shared<RoundedRect>(4, 10, 2);
        bar->x = contentWidth / 2 + radius * std::sin(angle);
        bar->y = contentHeight / 2 - radius * std::cos(angle);
        bar->rotation = turn;
        group_->insert(bar);
        bars_.push_back(bar);
    }
}

void ProgressRing::show(double fraction, double nowMs) {
    group_->visible = true;
    const double arrived = std::isnan(fraction) ? 0 : std::clamp(fraction, 0.0, 1.0);
    litBars_ = static_cast<int>(std::floor(arrived * bars));
    // Once a second, between the unlit bar's look and half lit.
    const double breath = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * nowMs / 1000);
    for (int i = 0; i < bars; ++i) {
        RoundedRect& bar = *bars_[static_cast<std::size_t>(i)];
        if (i < litBars_) {
            bar.fill = {lit, 1};
        } else if (i == litBars_) {
            bar.fill = {lit, unlitAlpha + (0.5 - unlitAlpha) * breath};
        } else {
            bar.fill = {unlit, unlitAlpha};
        }
    }
}

void ProgressRing::hide() {
    group_->visible = false;
}

} // namespace kv
