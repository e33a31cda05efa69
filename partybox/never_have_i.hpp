// Never have I ever: one statement a card, from the set for all ages or,
// with the adults' pack chosen, the set for adults; a swipe sends the card
// off and brings the next.
#pragma once

#include "game/app.hpp"
#include "game/box_frame.hpp"
#include "game/box_lists.hpp"
#include "game/text_block.hpp"

#include <optional>
#include <string>
#include <vector>

namespace korvella::partybox {

inline constexpr const char* neverAllFile = "partybox/never_all.txt";
inline constexpr const char* neverAdultFile = "partybox/never_adult.txt";
// A swipe at least this long, and more across than up or down, turns the card.
inline constexpr double swipeUnits = 80;

class NeverHaveI final : public kv::Scene {
  public:
    static constexpr int cardTag = 601;

    explicit NeverHaveI(App& app);
    kv::LayoutSpace space() const override { return kv::LayoutSpace::Canvas; }
    void created(kv::Group& view) override;
    void entered() override;
    void exited() override;
    void destroyed() override;

    bool touch(const kv::TouchEvent& event);

    const std::string& statement() const { return statement_; }
    bool adult() const { return adult_; }
    // Cards shown since the game was entered, the first one included.
    int cardsShown() const { return shown_; }
    std::size_t deckSize() const { return statements_.size(); }

  private:
    struct Card {
        kv::GroupRef group;
        std::shared_ptr<kv::Text> count;
        TextBlock text;
    };
    struct View {
        BoxFrame frame;
        // The card on top, and the one just swiped away as it flies off.
        Card card, ghost;
    };

    Card buildCard(kv::Group& layer, const std::string& name);
    void load();
    // The next card, the old one flying off to the side `direction` (-1
    // left, 1 right; 0 for none).
    void next(int direction);
    void springBack();

    App& app_;
    kv::Engine& engine_;
    std::optional<View> view_;
    BoxSounds sounds_;
    BoxPress press_;

    std::optional<bool> loadedAdult_;
    bool adult_ = false;
    std::vector<std::string> statements_;
    LineDeck deck_;
    std::string statement_;
    int shown_ = 0;
    kv::TweenHandle cardTween_{};
    kv::TweenHandle ghostTween_{};
};

} // namespace korvella::partybox
