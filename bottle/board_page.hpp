// The board pages g6 and g7: one picture board under the top row of the bar,
// bar button 9 leading back to the spin screen g5 and 7 home to the menu.
#pragma once

#include "game/app.hpp"

#include <memory>
#include <string>

namespace korvella::bottle {

class BoardPage final : public kv::Scene {
  public:
    // g6 shows "wsex.png", g7 "cheat1.png".
    BoardPage(App& app, std::string boardFile);
    ~BoardPage() override;
    kv::LayoutSpace space() const override { return kv::LayoutSpace::Canvas; }
    void created(kv::Group& view) override;
    void entered() override;
    void destroyed() override;

    bool touch2(const kv::TouchEvent& event);

  private:
    // What created builds, dropped in one step by destroyed.
    struct View;

    kv::Engine& engine_;
    const std::string boardFile_;
    std::unique_ptr<View> view_;
};

} // namespace korvella::bottle
