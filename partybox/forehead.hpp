// On your forehead: the phone held to a player's forehead, screen to the
// group, shows a word of the chosen theme; the group acts it out or
// describes it. Tipping the phone's right end down is "got it", tipping it
// up (its left end down) passes; a tap on either half does the same. Sixty
// seconds, then the score and the words, got and passed.
#pragma once

#include "game/app.hpp"
#include "game/box_frame.hpp"
#include "game/box_lists.hpp"

#include <optional>
#include <string>
#include <vector>

namespace korvella::partybox {

inline constexpr double foreheadRoundMs = 60000;
inline constexpr double foreheadCountdownMs = 3000;
// Gravity along the screen's x, in g, that makes a call; and how near level
// the phone must come back before the next one.
inline constexpr double tiltCallG = 0.55;
inline constexpr double tiltRestG = 0.3;

enum class TiltCall { None, GotIt, Pass };

// The tilt read frame by frame: a call as it tips past the threshold from
// rest, then none until the phone is back near level.
struct TiltReader {
    bool armed = true;
    TiltCall read(double gravityX);
};

struct ForeheadTheme {
    // "partybox/forehead_" key ".txt".
    const char* key;
    const char* title;
};
// The themes a word list may be written for, in the order they are offered.
const std::vector<ForeheadTheme>& foreheadThemes();
std::string foreheadFile(const char* key);

class Forehead final : public kv::Scene {
  public:
    static constexpr int themeTagBase = 200;
    static constexpr int againTag = 601;
    static constexpr int themesTag = 602;
    static constexpr int mixTag = 603;
    // Where the mix of every theme's words is offered, however many themes.
    static constexpr kv::Point mixPlace{480, 392};
    static constexpr int maxThemes = 6;

    explicit Forehead(App& app);
    kv::LayoutSpace space() const override { return kv::LayoutSpace::Landscape; }
    void created(kv::Group& view) override;
    void entered() override;
    void exited() override;
    void destroyed() override;

    bool touch(const kv::TouchEvent& event);

    enum class Stage { Themes, Countdown, Playing, Results };
    Stage stage() const { return stage_; }
    const std::string& word() const { return word_; }
    const std::vector<std::string>& got() const { return got_; }
    const std::vector<std::string>& passed() const { return passed_; }
    // The themes offered: those whose list could be read, else built-in ones.
    std::vector<std::string> themeTitles() const;
    // Where theme button n (from 1) lies, in the frame's units.
    static kv::Point themePlace(int n, int count);

  private:
    struct Theme {
        std::string key;
        std::string title;
        std::vector<std::string> words;
        LineDeck deck;
    };
    struct View {
        BoxFrame frame;
        kv::GroupRef themes;
        std::vector<BoxButton> themeButtons;
        BoxButton mix;
        kv::GroupRef play;
        std::shared_ptr<kv::RoundedRect> flash;
        std::shared_ptr<kv::Text> word, clock, score, call;
        kv::GroupRef gotSide, passSide;
        kv::GroupRef results;
        std::shared_ptr<kv::Text> resultScore;
        std::vector<std::shared_ptr<kv::Text>> gotLines, passLines;
        BoxButton again, toThemes;
    };

    void load();
    void showStage(Stage stage);
    void begin(int theme);
    Theme& playing();
    void countdown(int left);
    void go();
    void step();
    void call(TiltCall call);
    void nextWord();
    void finish();
    void showResults();
    void stopTimers();

    kv::Engine& engine_;
    std::optional<View> view_;
    BoxSounds sounds_;
    BoxPress press_;

    bool loaded_ = false;
    std::vector<Theme> themes_;
    // Every theme's words together.
    Theme mix_;
    // The theme played: an index into themes_, or -1 for the mix.
    int theme_ = 0;
    Stage stage_ = Stage::Themes;
    std::string word_;
    std::vector<std::string> got_, passed_;
    TiltReader tilt_;
    double startedAt_ = 0;
    int secondsShown_ = -1;
    kv::TimerHandle timer_{};
    kv::FrameHandle frame_{};
    bool stepping_ = false;
};

} // namespace korvella::partybox
