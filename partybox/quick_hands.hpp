// Quick hands: two players at the two ends of the phone lying on the table.
// After a tap the screen waits, red, for a random while, then turns green:
// the first tap after that wins the round, a tap before it loses it. The
// first finger down is the one that counts, so the quicker player's is.
#pragma once

#include "game/app.hpp"
#include "game/box_frame.hpp"

#include <array>
#include <optional>
#include <string>

namespace korvella::partybox {

inline constexpr int quickMinWaitMs = 1500;
inline constexpr int quickMaxWaitMs = 5000;

class QuickHands final : public kv::Scene {
  public:
    // The near end (the bottom half) is player 1, the far end player 2.
    static constexpr int nearTag = 601;
    static constexpr int farTag = 602;

    explicit QuickHands(App& app);
    kv::LayoutSpace space() const override { return kv::LayoutSpace::Canvas; }
    void created(kv::Group& view) override;
    void entered() override;
    void exited() override;
    void destroyed() override;

    bool touch(const kv::TouchEvent& event);

    enum class Stage { Ready, Waiting, Green, Over };
    Stage stage() const { return stage_; }
    // Rounds won by player 1 and 2.
    int score(int player) const { return scores_[static_cast<std::size_t>(player - 1)]; }
    const std::string& name(int player) const {
        return names_[static_cast<std::size_t>(player - 1)];
    }
    double waitMs() const { return waitMs_; }

  private:
    struct Half {
        kv::GroupRef group;
        std::shared_ptr<kv::RoundedRect> pad;
        std::shared_ptr<kv::Text> name, score, say, detail;
    };
    struct View {
        BoxFrame frame;
        std::array<Half, 2> halves;
    };

    void arm();
    void turnGreen();
    void tapped(int player);
    void settle(int winner, const std::string& why);
    void show();

    App& app_;
    kv::Engine& engine_;
    std::optional<View> view_;
    BoxSounds sounds_;
    BoxPress press_;

    Stage stage_ = Stage::Ready;
    std::array<std::string, 2> names_;
    std::array<int, 2> scores_{};
    double waitMs_ = 0;
    double greenAt_ = 0;
    double overAt_ = 0;
    int winner_ = 0;
    std::string why_;
    bool tooSoon_ = false;
    kv::TimerHandle greenTimer_{};
};

} // namespace korvella::partybox
