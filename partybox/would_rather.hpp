// Would you rather: two choices a card; each tap on a side is a vote for it,
// and a bar between them shows how the votes split. NEXT (or a swipe) turns
// to the next card with the votes cleared.
#pragma once

#include "game/app.hpp"
#include "game/box_frame.hpp"
#include "game/box_lists.hpp"
#include "game/text_block.hpp"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace korvella::partybox {

inline constexpr const char* ratherFile = "partybox/rather.txt";

// The share of the bar side A takes: half before any vote.
double ratherShare(int votesA, int votesB);

class WouldRather final : public kv::Scene {
  public:
    static constexpr int sideATag = 601;
    static constexpr int sideBTag = 602;
    static constexpr int nextTag = 603;

    explicit WouldRather(App& app);
    kv::LayoutSpace space() const override { return kv::LayoutSpace::Canvas; }
    void created(kv::Group& view) override;
    void entered() override;
    void exited() override;
    void destroyed() override;

    bool touch(const kv::TouchEvent& event);

    const Choices& card() const { return card_; }
    int votes(int side) const { return votes_[static_cast<std::size_t>(side)]; }
    std::size_t deckSize() const { return cards_.size(); }

  private:
    struct Side {
        kv::GroupRef group;
        std::shared_ptr<kv::RoundedRect> face;
        TextBlock text;
        std::shared_ptr<kv::Text> count;
        std::shared_ptr<kv::Text> percent;
    };
    struct View {
        BoxFrame frame;
        std::array<Side, 2> sides;
        std::shared_ptr<kv::RoundedRect> barA, barB;
        BoxButton next;
    };

    void load();
    void next();
    void vote(int side);
    void showVotes();

    kv::Engine& engine_;
    std::optional<View> view_;
    BoxSounds sounds_;
    BoxPress press_;

    bool loaded_ = false;
    std::vector<Choices> cards_;
    LineDeck deck_;
    Choices card_;
    std::array<int, 2> votes_{};
};

} // namespace korvella::partybox
