// The party round: the truth-or-dare game the setup page sets up. Seats on a
// ring around the bottle, spun as on the spin screen; the seat the neck
// points at is picked, a card rises with a truth or a dare for that player,
// DONE scores a point, SKIP passes (two a game), END ranks the seats.
#pragma once

#include "game/aim_hold.hpp"
#include "game/app.hpp"
#include "game/layer_stack.hpp"
#include "game/round_setup.hpp"
#include "game/top_bar.hpp"
#include "party/prompt_deck.hpp"
#include "party/seat_ring.hpp"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvella::party {

inline constexpr int skipsPerGame = 2;

// Tags of the round's touchable objects besides the bar's 1 to 9.
inline constexpr int backgroundTag = 101;
inline constexpr int seatTagBase = 200;
inline constexpr int truthTag = 601;
inline constexpr int dareTag = 602;
inline constexpr int doneTag = 603;
inline constexpr int skipTag = 604;
inline constexpr int againTag = 701;
inline constexpr int resultsMenuTag = 702;
// Bar button 9, top right: the end of the game.
inline constexpr int endButton = 9;

class PartyRound final : public kv::Scene {
  public:
    explicit PartyRound(App& app);
    kv::LayoutSpace space() const override { return kv::LayoutSpace::Canvas; }
    void created(kv::Group& view) override;
    void entered() override;
    void exited() override;
    void destroyed() override;

    // The one touch handler of the round.
    bool touch2(const kv::TouchEvent& event);

    // A new game with the setup's seats, pack, topic and bottle; names typed
    // earlier in the run stay with their seats.
    void startRound(const RoundSetup& setup);

    enum class Stage { Resting, Spinning, Picked, Card, Results };
    Stage stage() const { return stage_; }
    int seatCount() const { return static_cast<int>(seats_.size()); }
    int points(int seat) const { return seats_.at(static_cast<std::size_t>(seat - 1)).points; }
    int skipsLeft(int seat) const {
        return seats_.at(static_cast<std::size_t>(seat - 1)).skipsLeft;
    }
    const std::string& name(int seat) const {
        return names_.at(static_cast<std::size_t>(seat - 1));
    }
    int picked() const { return picked_; }

  private:
    struct Seat {
        kv::GroupRef group;
        std::shared_ptr<kv::Image> halo, token;
        std::shared_ptr<kv::Text> number, name, score;
        std::shared_ptr<kv::RoundedRect> plate;
        kv::Colour colour;
        double plateDx = 0;
        int points = 0;
        int skipsLeft = skipsPerGame;
    };
    struct Card {
        kv::GroupRef group;
        std::shared_ptr<kv::Image> face, truth, dare, done, skip;
        std::shared_ptr<kv::RoundedRect> band;
        std::shared_ptr<kv::Text> name, kind, skips;
        std::vector<std::shared_ptr<kv::Text>> lines;
        kv::TweenHandle move;
    };
    struct ResultRow {
        std::shared_ptr<kv::Text> place, name, points;
        std::shared_ptr<kv::RoundedRect> token;
    };
    struct Results {
        kv::GroupRef group;
        std::vector<ResultRow> rows;
        std::shared_ptr<kv::Image> again, menu;
    };

    void buildSeats(int count);
    void buildCard();
    void buildResults();
    void showSeat(int seat);
    void light(int seat, bool on);

    bool mayPress() const { return stage_ == Stage::Resting || stage_ == Stage::Spinning; }
    // A release of the press that began at `began`.
    void spin(double began);
    void rest();
    void openCard();
    void choose(Kind kind);
    void showPrompt(const std::string& text);
    void finishTurn(bool done);
    void closeCard(bool atOnce);
    void rename(int seat);
    void endGame();
    void playAgain();
    bool drawable(char32_t cp) const;

    App& app_;
    kv::Engine& engine_;
    RoundSetup setup_;
    PromptLibrary prompts_;
    // Names for the run, seat by seat, kept when a new round is set up.
    std::array<std::string, maxSeats> names_;

    LayerStack layers_;
    std::shared_ptr<kv::Image> mapback;
    std::shared_ptr<kv::Image> bottle_;
    std::shared_ptr<kv::RoundedRect> dimmer_;
    TopBar bar_;
    AimHold aimHold_;
    std::vector<Seat> seats_;
    Card card_;
    Results results_;

    Stage stage_ = Stage::Resting;
    int picked_ = 0;
    std::optional<Kind> kind_;
    // The touch under way, where it began on this screen: its time and
    // point, and the seat it began on (0 for the background).
    std::optional<double> startt;
    double ex = 0;
    double ey = 0;
    int pressSeat_ = 0;
    bool touchBegunHere_ = false;

    kv::TweenHandle spinTween_;
    kv::TweenHandle dimTween_;
    kv::TweenHandle haloTween_;
    kv::TimerHandle cardTimer_;
};

} // namespace korvella::party
