// Coin: a tap flips a coin high into the air, turning over and over, to land
// heads or tails; the last ten flips and the counts stay below it.
#pragma once

#include "game/app.hpp"
#include "game/box_frame.hpp"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace korvella::partybox {

inline constexpr double flipMs = 1300;
inline constexpr std::size_t coinHistory = 10;

enum class Side { Heads, Tails };

// The flip at part t (0 to 1) of its time: how far up the coin is (0 to 1),
// how much of its face shows (its vertical scale, 0 to 1) and which side is
// up, for a flip from `from` that turns over `halfTurns` times.
struct FlipPose {
    double height;
    double scale;
    Side side;
};
FlipPose flipPose(double t, Side from, int halfTurns);

class Coin final : public kv::Scene {
  public:
    explicit Coin(App& app);
    kv::LayoutSpace space() const override { return kv::LayoutSpace::Canvas; }
    void created(kv::Group& view) override;
    void entered() override;
    void exited() override;
    void destroyed() override;

    bool touch(const kv::TouchEvent& event);

    bool flipping() const { return flipping_; }
    Side side() const { return side_; }
    // The last ten flips, the newest last.
    const std::deque<Side>& history() const { return history_; }
    int heads() const { return heads_; }
    int tails() const { return tails_; }

  private:
    struct View {
        BoxFrame frame;
        kv::GroupRef coin;
        std::shared_ptr<kv::RoundedRect> shadow;
        kv::GroupRef headsFace, tailsFace;
        std::vector<kv::GroupRef> history;
        std::shared_ptr<kv::Text> counts;
    };

    kv::GroupRef buildFace(kv::Group& coin, const std::string& name, const std::string& mark,
                           const std::string& word);
    void flip();
    void step();
    // Aloud (the line and the sound) unless the game is being left.
    void land(bool aloud = true);
    void showSide(Side side);
    void showHistory();

    kv::Engine& engine_;
    std::optional<View> view_;
    BoxSounds sounds_;
    BoxPress press_;

    Side side_ = Side::Heads;
    Side from_ = Side::Heads;
    Side result_ = Side::Heads;
    int halfTurns_ = 0;
    bool flipping_ = false;
    double flippedAt_ = 0;
    std::deque<Side> history_;
    int heads_ = 0;
    int tails_ = 0;
    kv::FrameHandle frame_{};
    bool stepping_ = false;
};

} // namespace korvella::partybox
