// Teams: the seats (the party round's names, or a count of players) split
// at random into two to four teams as even as can be, each in its colour;
// AGAIN splits them anew.
#pragma once

#include "engine/core/random.hpp"
#include "game/app.hpp"
#include "game/box_frame.hpp"

#include <optional>
#include <string>
#include <vector>

namespace korvella::partybox {

inline constexpr int minTeams = 2;
inline constexpr int maxTeams = 4;

// Seats 1 to `seats` dealt at random into `teams` teams whose sizes differ
// by one at most; which teams get the one more is drawn too. Each team's
// seats in the order dealt.
std::vector<std::vector<int>> splitTeams(int seats, int teams, kv::Random& random);

class Teams final : public kv::Scene {
  public:
    static constexpr int countTagBase = 600;
    static constexpr int fewerTag = 611;
    static constexpr int moreTag = 612;
    static constexpr int splitTag = 613;

    explicit Teams(App& app);
    kv::LayoutSpace space() const override { return kv::LayoutSpace::Canvas; }
    void created(kv::Group& view) override;
    void entered() override;
    void exited() override;
    void destroyed() override;

    bool touch(const kv::TouchEvent& event);

    int teamCount() const { return teams_; }
    const std::vector<std::string>& seats() const { return seats_; }
    // The last split, seat numbers from 1; empty before the first.
    const std::vector<std::vector<int>>& split() const { return split_; }

  private:
    struct View {
        BoxFrame frame;
        std::vector<BoxButton> counts;
        BoxButton fewer, more, split;
        std::shared_ptr<kv::Text> players;
        kv::GroupRef board;
        std::shared_ptr<kv::Text> waiting;
    };

    void showControls();
    void doSplit();
    void showSplit();

    App& app_;
    kv::Engine& engine_;
    std::optional<View> view_;
    BoxSounds sounds_;
    BoxPress press_;

    int teams_ = 2;
    // A count of players where no round was set up; the round's seats else.
    bool named_ = false;
    std::vector<std::string> seats_;
    std::vector<std::vector<int>> split_;
};

} // namespace korvella::partybox
