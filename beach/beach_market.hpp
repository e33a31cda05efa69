// The beach market: the setup page's six bottles on the stalls, each with its
// price in treasures and whether it is open, unlocked or still locked, and the
// treasures the player has. Nothing is bought by hand: each treasure found on
// the beach opens the next bottle of the row, so the states are labels, not
// buttons. The one way out is the button at the bottom, which leads back to a
// menu built anew as soon as it is touched.
#pragma once

#include "game/app.hpp"

#include <memory>

namespace korvella::beach {

class BeachMarket final : public kv::Scene {
  public:
    explicit BeachMarket(App& app);
    ~BeachMarket() override;
    kv::LayoutSpace space() const override { return kv::LayoutSpace::Landscape; }
    void created(kv::Group& view) override;
    void entered() override;
    void exited() override;
    void destroyed() override;

    // On the way-out button: acts when a touch begins, and reports only that
    // phase as handled.
    bool onTouch(const kv::TouchEvent& event);

  private:
    struct Card {
        kv::GroupRef group;
        std::shared_ptr<kv::RoundedRect> plate;
        std::shared_ptr<kv::Image> bottle;
        std::shared_ptr<kv::Image> lock;
        std::shared_ptr<kv::Text> state;
    };
    // What created builds, dropped in one step by destroyed.
    struct View;

    Card buildCard(kv::Group& view, int bottle);
    // Every card, the treasures and the line under the row as the hunt
    // stands now; the market outlives the finds made while it is away.
    void show();

    kv::Engine& engine_;
    const Hunt& hunt_;
    std::unique_ptr<View> view_;
};

} // namespace korvella::beach
