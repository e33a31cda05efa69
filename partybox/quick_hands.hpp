// Quick hands (g18): two players at the two ends of the phone, each with a
// half of the screen turned to face them. Both tap their half when ready;
// after a random wait the screen turns green, and the first tap wins. A tap
// before green loses. With a party round set up, the halves carry two of its
// seats' names, and a tap on a name between games hands that half to the
// next seat.
// Console: "ready N" for player N's half, "wait", "green", "win N" with
// "reaction MS" after it, "false start N" before the other's "win",
// "player N seat S" when a half changes hands.
#pragma once

#include "game/app.hpp"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace korvella::partybox {

inline constexpr int quickHandsShortestWaitMs = 2000;
inline constexpr int quickHandsLongestWaitMs = 5000;
// After an outcome, taps wait this long before they count for the next game.
inline constexpr double quickHandsRestMs = 1000;
inline constexpr int quickHandsGoChannel = 61;
inline constexpr int quickHandsFalseStartChannel = 62;
// The centres of the halves: player 1's below, player 2's above, turned.
inline constexpr kv::Point quickHandsHalf1{160, 360};
inline constexpr kv::Point quickHandsHalf2{160, 120};
// A half's name plate, from the half's centre in its own upright units.
inline constexpr double quickHandsPlateY = 88;

class QuickHands final : public kv::Scene {
  public:
    explicit QuickHands(App& app);
    ~QuickHands() override;
    kv::LayoutSpace space() const override { return kv::LayoutSpace::Portrait; }
    bool allFingers() const override { return true; }
    void created(kv::Group& view) override;
    void entered() override;
    void exited() override;
    void destroyed() override;

    enum class Stage { Ready, Waiting, Green, Over };
    Stage stage() const { return stage_; }
    // Players 1 and 2.
    int wins(int player) const { return side(player).wins; }
    bool ready(int player) const { return side(player).ready; }
    int seat(int player) const { return side(player).seat; }
    // The player who won the last game, 0 before one.
    int winner() const { return winner_; }

  private:
    struct Side {
        int seat = 1;
        bool ready = false;
        int wins = 0;
    };
    struct View;
    Side& side(int player) { return sides_[static_cast<std::size_t>(player - 1)]; }
    const Side& side(int player) const { return sides_[static_cast<std::size_t>(player - 1)]; }

    void buildSide(kv::Group& view, int player, kv::Point at, double rotation);
    bool touched(const kv::TouchEvent& event);
    void tapped(int player);
    void getReady(int player);
    void startWait();
    void turnGreen();
    void falseStart(int player);
    void win(int player, std::optional<double> reactionMs);
    void nextSeat(int player);
    bool seatsToChoose() const;
    void show();
    void showSide(int player);

    App& app_;
    kv::Engine& engine_;
    std::array<Side, 2> sides_;
    Stage stage_ = Stage::Ready;
    int winner_ = 0;
    double greenAt_ = 0;
    double overAt_ = 0;
    std::optional<double> reactionMs_;
    std::optional<kv::TimerHandle> timer_;
    kv::Sound goSound_, falseStartSound_;
    std::unique_ptr<View> view_;
};

} // namespace korvella::partybox
