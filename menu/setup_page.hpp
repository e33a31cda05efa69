// The menu's third page: the player slider, the theme icon bar, the topic
// radio buttons and the bottle row, each group framed by a border. A touch on
// a bottle of the row chooses the bottle the party round spins.
#pragma once

#include "frame/app.hpp"

#include <array>
#include <memory>

namespace korvella {

class SetupPage {
  public:
    static constexpr int bottleCount = 6;

    // Builds the page into hudGroup with the row's first bottle chosen.
    void build(App& app, kv::Group& hudGroup);
    // Lets go of the page's objects, as its scene is destroyed.
    void release();

    // 1 to 6, in the row's order, left to right.
    int selectedBottle() const { return selectedBottle_; }

  private:
    void buildBottleRow(kv::Engine& engine, kv::Group& hudGroup);
    void selectBottle(int bottle);
    bool bottleTouched(const kv::TouchEvent& event);

    std::array<std::shared_ptr<kv::Image>, bottleCount> bottles_{};
    std::shared_ptr<kv::Image> marker_;
    int selectedBottle_ = 1;
};

} // namespace korvella
