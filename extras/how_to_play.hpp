// The pages of how to play: a card in the middle of the help screen with a
// picture and a few lines for each part of the game, turned by a swipe on
// the card or by the arrows beside it. A touch outside them is the help
// screen's own (back to the menu).
#pragma once

#include "engine/engine.hpp"

#include <array>
#include <memory>

namespace korvella {

class HowToPlay {
  public:
    static constexpr int pageCount = 5;
    // Least travel across the card that turns a page.
    static constexpr double swipeTravel = 50;

    explicit HowToPlay(kv::Engine& engine) : engine_(engine) {}
    void build(kv::Group& view);
    void listen(bool on);

    // 0 to pageCount - 1.
    int page() const { return page_; }
    // Turns by `by` pages, if there is a page there.
    void turn(int by);

    bool cardTouch(const kv::TouchEvent& event);
    bool arrowTouch(const kv::TouchEvent& event);

  private:
    void showPage(int from);

    kv::Engine& engine_;
    int page_ = 0;
    std::shared_ptr<kv::RoundedRect> card_;
    std::array<kv::GroupRef, pageCount> pages_{};
    std::array<std::shared_ptr<kv::RoundedRect>, pageCount> dots_{};
    kv::GroupRef previous_;
    kv::GroupRef next_;
    double swipeStartX_ = 0;
    bool swiping_ = false;
};

} // namespace korvella
