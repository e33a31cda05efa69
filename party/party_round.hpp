// The party round: the truth-or-dare game the setup page sets up. Seats on a
// ring around the bottle, spun as on the spin screen; the seat the neck
// points at is picked, and a card with a truth or a dare for that player
// rises in the half of the screen away from it. DONE scores a point, SKIP
// passes (two a game), END ranks the seats. The round itself is a value in
// the run state, so a round left for the menu is there to go on with.
#pragma once

#include "game/aim_hold.hpp"
#include "game/app.hpp"
#include "game/cheer.hpp"
#include "game/layer_stack.hpp"
#include "game/music.hpp"
#include "game/question_panel.hpp"
#include "game/round_record.hpp"
#include "game/top_bar.hpp"
#include "party/prompt_deck.hpp"
#include "party/seat_ring.hpp"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvella::party {

using korvella::skipsPerGame;

// Tags of the round's touchable objects besides the bar's 1 to 9.
inline constexpr int backgroundTag = 101;
inline constexpr int seatTagBase = 200;
inline constexpr int truthTag = 601;
inline constexpr int dareTag = 602;
inline constexpr int doneTag = 603;
inline constexpr int skipTag = 604;
inline constexpr int timerTag = 605;
inline constexpr int againTag = 701;
inline constexpr int resultsMenuTag = 702;
inline constexpr int stayTag = 801;
inline constexpr int fewerSeatsTag = 811;
inline constexpr int moreSeatsTag = 812;
inline constexpr int ownPromptsTag = 813;
// The round's sounds: the spin, clack, fanfare, card, DONE, SKIP, the timer's
// end and the results.
inline constexpr std::size_t roundSoundCount = 8;
struct RoundSound {
    const char* file;
    int channel;
    // Its place among the round's sounds, loaded once with the screen.
    int index;
};
// Bar button 9, top right: the end of the game.
inline constexpr int endButton = 9;

// The card sits in the half of the canvas away from the picked seat, clear
// of it and of the bottle's neck, which points at it.
inline constexpr double cardWidth = 580;
inline constexpr double cardHeight = 350;
inline constexpr double cardUpperY = 252;
inline constexpr double cardLowerY = 708;
// How far the card's centre stands inside the bars, top or bottom.
inline constexpr double cardFromEdge = 252;
// The card's buttons, from its centre.
inline constexpr double cardButtonX = 110;
inline constexpr double cardButtonY = 120;
double cardYFor(int seat, int seats, Ring ring = {}, double top = 0, double bottom = 960);

class PartyRound final : public kv::Scene {
  public:
    explicit PartyRound(App& app);
    kv::LayoutSpace space() const override { return kv::LayoutSpace::Canvas; }
    // Our own screen spreads to the phone's edges; the others keep their frame.
    bool fillsScreen() const override { return true; }
    void created(kv::Group& view) override;
    void entered() override;
    void exited() override;
    void destroyed() override;

    // The one touch handler of the round.
    bool touch2(const kv::TouchEvent& event);
    // The back key: true when the round took it (a question asked or
    // answered, typing ended); false lets it lead home.
    bool back();

    // A new game with the setup's seats, pack, topic and bottle; names typed
    // earlier in the run stay with their seats.
    void startRound(const RoundSetup& setup);

    enum class Stage { Resting, Spinning, Picked, Card, Results };
    Stage stage() const { return stage_; }
    int seatCount() const { return round().seatCount(); }
    int points(int seat) const { return seatRecord(seat).points; }
    int skipsLeft(int seat) const { return seatRecord(seat).skipsLeft; }
    const std::string& name(int seat) const { return party_.name(seat); }
    int picked() const { return round().picked; }
    bool asking() const { return question_.has_value(); }

  private:
    struct SeatView {
        kv::GroupRef group;
        std::shared_ptr<kv::Image> halo, token;
        std::shared_ptr<kv::Text> number, name, score;
        std::shared_ptr<kv::RoundedRect> plate;
        kv::Colour colour;
        double plateDx = 0;
    };
    struct CardView {
        kv::GroupRef group;
        std::shared_ptr<kv::Image> face, truth, dare, done, skip;
        std::shared_ptr<kv::RoundedRect> band, timer;
        std::shared_ptr<kv::Text> name, kind, skips, timerText;
        std::vector<std::shared_ptr<kv::Text>> lines;
        kv::TweenHandle move;
    };
    struct ResultRow {
        std::shared_ptr<kv::Text> place, name, points, detail;
        std::shared_ptr<kv::RoundedRect> token;
    };
    struct ResultsView {
        kv::GroupRef group;
        std::shared_ptr<kv::Text> title;
        std::vector<ResultRow> rows;
        std::shared_ptr<kv::Image> again, menu;
    };
    // A text button of the list of the group's own prompts and of the seat
    // controls.
    struct PanelButton {
        kv::GroupRef group;
        std::shared_ptr<kv::RoundedRect> face;
        std::shared_ptr<kv::Text> caption;
    };
    struct View {
        LayerStack layers;
        std::shared_ptr<kv::Image> mapback;
        std::shared_ptr<kv::Image> bottle;
        std::shared_ptr<kv::RoundedRect> dimmer;
        TopBar bar;
        AimHold aimHold;
        std::vector<SeatView> seats;
        CardView card;
        ResultsView results;
        Cheer cheer;
        // "Anna spins next", by the seat that does.
        std::shared_ptr<kv::Text> nextSpinner;
        std::shared_ptr<kv::RoundedRect> nextSpinnerPill;
        // Under the name being typed: how many characters are left.
        std::shared_ptr<kv::Text> typingNote;
        PanelButton fewerSeats, moreSeats, ownPrompts;
        SoundSwitch soundSwitch, musicSwitch;
        std::shared_ptr<kv::Text> seatCountText;
        QuestionPanel question;
        // The list of own prompts while it shows.
        kv::GroupRef panel;
        std::vector<PanelButton> panelButtons;
    };
    enum class Question { Leave, End };

    RoundRecord& round() { return *party_.round; }
    const RoundRecord& round() const { return *party_.round; }
    const SeatRecord& seatRecord(int seat) const {
        return round().seats.at(static_cast<std::size_t>(seat - 1));
    }

    void buildSeats();
    // Everything that stands by the screen's edges, for the screen as it is.
    void placeForScreen();
    void buildCard();
    void buildResults();
    void buildSeatControls();
    PanelButton newButton(kv::Group& parent, const std::string& caption, double x, double y,
                          double width, int tag, const std::string& name);
    void showSeat(int seat);
    void showSeatControls();
    void light(int seat, bool on);
    void showHints(bool shown);
    void showNextSpinner();

    bool mayPress() const { return stage_ == Stage::Resting || stage_ == Stage::Spinning; }
    // A release of the press that began at `began`.
    void spin(double began);
    void rest();
    void openCard();
    void choose(Kind kind);
    void showCard(const OpenCard& card);
    void showPrompt(const std::string& text);
    void startTimer();
    void tickTimer();
    void finishTurn(bool done);
    void closeCard(bool atOnce);
    void rename(int seat);
    void endTyping();
    void endGame();
    void playAgain();
    void changeSeats(int by);
    void ask(Question question);
    void closePanel();
    void openOwnPrompts();
    void addOwnPrompt(Kind kind);
    void removeOwnPrompt(std::size_t index);
    void leave();
    bool drawable(char32_t cp) const;
    void followSpin();
    void play(const RoundSound& sound);

    App& app_;
    kv::Engine& engine_;
    PartyState& party_;
    PromptLibrary prompts_;
    std::unique_ptr<View> view_;
    // The results' cheer takes its two sounds in turn over the run.
    int cheers_ = 0;
    ScreenMusic music_;
    std::array<kv::Sound, roundSoundCount> sounds_{};
    double lastRotation_ = 0;
    // The screen in canvas units, and the ring spread to it.
    kv::Box area_{0, 0, 640, 960};
    Ring ring_;

    Stage stage_ = Stage::Resting;
    std::optional<Kind> kind_;
    std::optional<Question> question_;
    // The timed dare's seconds left while it runs.
    int timerLeft_ = 0;
    bool timerRunning_ = false;
    // The touch under way, where it began on this screen: its time and
    // point, and the seat it began on (0 for the background).
    std::optional<double> startt;
    double ex = 0;
    double ey = 0;
    int pressSeat_ = 0;
    bool touchBegunHere_ = false;
    // Whether a name or a prompt is being typed, and what is typed so far.
    bool typing_ = false;
    std::string typed_;

    kv::TweenHandle spinTween_;
    kv::TweenHandle dimTween_;
    kv::TweenHandle haloTween_;
    kv::TimerHandle cardTimer_;
    kv::TimerHandle countdown_;
};

} // namespace korvella::party
