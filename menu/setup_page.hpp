// The menu's third page: the player slider, the theme icon bar, the topic
// radio buttons and the bottle row, each group framed by a border. A touch on
// a bottle of the row chooses the bottle the party round spins; the bottles
// the run's treasures have not yet unlocked wear a lock and refuse it.
#pragma once

#include "game/app.hpp"
#include "game/round_setup.hpp"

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
    // The page's choices as they stand: what its Start hands the round.
    RoundSetup chosen() const;
    // As the run's finds stand now: they are kept by the run, not by the
    // menu, which is built anew often.
    bool unlocked(int bottle) const;
    // Locks and the hint shown for the bottles still locked; the menu asks
    // again whenever it is shown, since finds are made while it is away.
    void showLocks();

  private:
    void buildBottleRow(kv::Group& hudGroup);
    void buildPackNames(kv::Group& hudGroup);
    void showSeatsNote(int seats);
    void showPack(int pack);
    void selectBottle(int bottle);
    bool bottleTouched(const kv::TouchEvent& event);
    void nudgeLock(int bottle);

    kv::Engine* engine_ = nullptr;
    const kv::gui::Kit* GUI_ = nullptr;
    const Hunt* hunt_ = nullptr;
    std::array<std::shared_ptr<kv::Image>, bottleCount> bottles_{};
    std::array<std::shared_ptr<kv::Image>, bottleCount> locks_{};
    std::array<kv::TweenHandle, bottleCount> lockNudges_{};
    kv::GroupRef lockHint_;
    std::shared_ptr<kv::Image> marker_;
    std::shared_ptr<kv::Text> packLine_, seatsNote_;
    std::shared_ptr<kv::RoundedRect> packStrip_;
    int selectedBottle_ = 1;
};

} // namespace korvella
