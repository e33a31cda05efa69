// Timer: a countdown for a dare or a game, from 10 seconds to 5 minutes,
// set by dragging the handle round a ring (or a preset), with START, PAUSE
// and RESET; the ring drains as it runs and an alarm sounds at the end.
#pragma once

#include "game/app.hpp"
#include "game/box_frame.hpp"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace korvella::partybox {

inline constexpr int timerMinSeconds = 10;
inline constexpr int timerMaxSeconds = 300;
inline constexpr int timerStepSeconds = 5;
inline constexpr double ringX = 320;
inline constexpr double ringY = 420;
inline constexpr double ringRadius = 215;

// The time a handle at `turn` (0 to 1 of a turn clockwise from the top, a
// whole turn five minutes) sets, in whole steps of five seconds, 10 at least.
int timerSecondsAt(double turn);
// Where the handle stands for a time, set or left: 0 to 1 of a turn.
double timerTurnOf(double seconds);
// "1:05".
std::string timerText(int seconds);

class PartyTimer final : public kv::Scene {
  public:
    static constexpr int startTag = 601;
    static constexpr int resetTag = 602;
    static constexpr int presetTagBase = 610;

    explicit PartyTimer(App& app);
    kv::LayoutSpace space() const override { return kv::LayoutSpace::Canvas; }
    void created(kv::Group& view) override;
    void entered() override;
    void exited() override;
    void destroyed() override;

    bool touch(const kv::TouchEvent& event);

    enum class Stage { Set, Running, Paused, Done };
    Stage stage() const { return stage_; }
    int setSeconds() const { return set_; }
    // What is left, in ms.
    double leftMs() const;

  private:
    struct View {
        BoxFrame frame;
        std::vector<std::shared_ptr<kv::RoundedRect>> dots;
        kv::GroupRef handle;
        std::shared_ptr<kv::Text> time, status;
        BoxButton start, reset;
        std::vector<BoxButton> presets;
        std::shared_ptr<kv::RoundedRect> flash;
    };

    void setTo(int seconds, bool say);
    void dragTo(kv::Point at);
    void start();
    void pause();
    void reset();
    void finish();
    void alarm(int left);
    void step();
    void show();

    kv::Engine& engine_;
    std::optional<View> view_;
    BoxSounds sounds_;
    BoxPress press_;

    Stage stage_ = Stage::Set;
    int set_ = 60;
    // While it runs: when it started and what was left then; paused: what
    // is left.
    double runFrom_ = 0;
    double leftAtStart_ = 60000;
    double leftWhenPaused_ = 60000;
    bool dragging_ = false;
    double dragTurn_ = 0;
    int secondsShown_ = -1;
    kv::TimerHandle endTimer_{};
    kv::TimerHandle alarmTimer_{};
    kv::FrameHandle frame_{};
    bool stepping_ = false;
};

} // namespace korvella::partybox
