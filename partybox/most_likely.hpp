// Most likely to: a statement a card ("Who is most likely to ... ?"); the
// group points at a seat by tapping its name, which scores it a point, and
// the tally over the game ranks the seats on RESULTS.
#pragma once

#include "game/app.hpp"
#include "game/box_frame.hpp"
#include "game/box_lists.hpp"
#include "game/text_block.hpp"

#include <optional>
#include <string>
#include <vector>

namespace korvella::partybox {

inline constexpr const char* likelyFile = "partybox/likely.txt";

// Seats ranked by their points, most first, seat order among equals: the
// seat numbers from 1.
std::vector<int> likelyRanking(const std::vector<int>& points);

class MostLikely final : public kv::Scene {
  public:
    static constexpr int seatTagBase = 200;
    static constexpr int skipTag = 601;
    static constexpr int resultsTag = 602;
    static constexpr int playOnTag = 603;
    static constexpr int newGameTag = 604;

    explicit MostLikely(App& app);
    kv::LayoutSpace space() const override { return kv::LayoutSpace::Canvas; }
    void created(kv::Group& view) override;
    void entered() override;
    void exited() override;
    void destroyed() override;

    bool touch(const kv::TouchEvent& event);

    const std::string& phrase() const { return phrase_; }
    const std::vector<std::string>& seats() const { return seats_; }
    const std::vector<int>& points() const { return points_; }
    bool resultsShown() const;
    // Where seat n's button lies, for seats in all.
    static kv::Point seatPlace(int seat, int seats);

  private:
    struct SeatButton {
        BoxButton button;
        std::shared_ptr<kv::RoundedRect> badge;
        std::shared_ptr<kv::Text> points;
    };
    struct View {
        BoxFrame frame;
        kv::GroupRef card;
        TextBlock text;
        kv::GroupRef seatGroup;
        std::vector<SeatButton> seats;
        BoxButton skip, results;
        kv::GroupRef resultsPanel;
        std::vector<std::shared_ptr<kv::Text>> resultLines;
        BoxButton playOn, newGame;
    };

    void load();
    void buildSeats();
    void buildResults(View& v, const kv::TouchListener& listener);
    void next();
    void pick(int seat);
    void showPoints();
    void showResults(bool shown);

    App& app_;
    kv::Engine& engine_;
    std::optional<View> view_;
    BoxSounds sounds_;
    BoxPress press_;

    bool loaded_ = false;
    std::vector<std::string> phrases_;
    LineDeck deck_;
    std::string phrase_;
    // The seats of the game and their points, kept while the seats stay.
    std::vector<std::string> seats_;
    std::vector<int> points_;
    // Between a pick and the next card, taps on names wait.
    bool picking_ = false;
    kv::TimerHandle nextTimer_{};
};

} // namespace korvella::partybox
