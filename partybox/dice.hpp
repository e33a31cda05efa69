// Dice: one to six dice on a felt tray, rolled by a tap (and, once the
// engine reads a shake, by shaking the phone), tumbling to rest; the total
// and each die's value.
#pragma once

#include "game/app.hpp"
#include "game/box_frame.hpp"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace korvella::partybox {

inline constexpr int minDice = 1;
inline constexpr int maxDice = 6;
inline constexpr double tumbleMs = 900;

// Which of a die's seven pips show for a value from 1 to 6: the four
// corners, the two middles of the sides, the centre.
std::array<bool, 7> pipsOf(int value);

class Dice final : public kv::Scene {
  public:
    static constexpr int fewerTag = 611;
    static constexpr int moreTag = 612;

    explicit Dice(App& app);
    kv::LayoutSpace space() const override { return kv::LayoutSpace::Canvas; }
    void created(kv::Group& view) override;
    void entered() override;
    void exited() override;
    void destroyed() override;

    bool touch(const kv::TouchEvent& event);
    // A shake of the phone rolls as a tap does.
    void shaken();

    int diceCount() const { return count_; }
    bool rolling() const { return rolling_; }
    // The values of the last roll, one a die; empty before the first.
    const std::vector<int>& values() const { return values_; }
    int total() const;

  private:
    struct Die {
        kv::GroupRef group;
        std::array<std::shared_ptr<kv::RoundedRect>, 7> pips{};
    };
    struct View {
        BoxFrame frame;
        std::vector<Die> dice;
        BoxButton fewer, more;
        std::shared_ptr<kv::Text> count;
        std::shared_ptr<kv::Text> total, each;
    };

    void roll();
    void tumble();
    // Aloud (the line and the sound) unless the game is being left.
    void land(bool aloud = true);
    void place();
    void showCount();
    void showTotal();
    void showFace(Die& die, int value);

    kv::Engine& engine_;
    std::optional<View> view_;
    BoxSounds sounds_;
    BoxPress press_;

    int count_ = 2;
    std::vector<int> values_;
    bool rolling_ = false;
    double rolledAt_ = 0;
    kv::TimerHandle landTimer_{};
    kv::TimerHandle faceTimer_{};
    kv::ShakeHandle shake_{};
};

} // namespace korvella::partybox
