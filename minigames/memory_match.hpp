// The memory match g1: six cards of three faces dealt face down onto two rows
// of three; two equal faces stay up, two different ones turn back down after
// a pause in which no card takes touches (a card touched then only shakes).
// The third pair is cheered and leads to g2; coming back after a win deals a
// new game.
#pragma once

#include "game/app.hpp"

#include <array>
#include <memory>
#include <optional>

namespace korvella {

inline constexpr int cardCount = 6;
inline constexpr int cardTagBase = 500;
inline constexpr int pairsToWin = 3;
// From the touch on the second card of an unequal turn.
inline constexpr double flipBackAfterMs = 600;
inline constexpr double unlockAfterMs = 1001;

// Spot s (1 to 6) on the landscape frame: 1 to 3 the upper row, left to right.
kv::Point cardSpot(int s);

// The spot of each card, cards 1 to 6 in order: each card draws one of the
// spots still free, so every placement is equally likely.
std::array<int, cardCount> dealSpots(kv::Random& random);

// The back of a card: what takes touches, and what carries the card's kind
// and whether its pair has been found.
class CardBack final : public kv::Image {
  public:
    using kv::Image::Image;
    void dumpExtra(std::string& line) const override;
    int kd = 0;
    int done = 0;
};

class MemoryMatch final : public kv::Scene {
  public:
    explicit MemoryMatch(App& app);
    ~MemoryMatch() override;
    kv::LayoutSpace space() const override { return kv::LayoutSpace::Landscape; }
    void created(kv::Group& view) override;
    void destroyed() override;

    // Card numbers run from 1 to 6.
    void cardflip(int k);
    void cardflipback(int k);
    void checkmatch(int first, int second);
    // The 600 ms timer: both cards of the unequal turn go face down.
    void sendtwo();
    // The 1001 ms timer: every card not yet matched takes touches again.
    void avbadd();
    bool touch2(const kv::TouchEvent& event);
    // On the veil that lies over the cards during the pause: the card under
    // a touch that begins shakes, and nothing more.
    bool lockedTouch(const kv::TouchEvent& event);

    int faceupCount() const { return faceup; }
    int matches() const { return downct; }
    // Null before the deal or for a number that is no card.
    CardBack* back(int k) const;
    kv::Image* face(int k) const;
    bool locked() const;
    bool cheering() const;

  private:
    // What created builds, dropped in one step by destroyed.
    struct View;

    kv::TouchListener listener();
    void deal(View& v);
    // A won board gives way to a fresh deal as the screen comes back.
    void newGame();
    void lock(bool on);
    void shake(int k);

    kv::Engine& engine_;
    Wins& wins_;
    // Module state, kept for the whole run.
    int faceup = 0;
    int downct = 0;
    std::optional<int> lastt;
    std::optional<int> fox1;
    std::optional<int> fox2;
    // The cheers played in the run; their two sounds take turns by it.
    int cheers_ = 0;

    std::unique_ptr<View> view_;
};

} // namespace korvella
