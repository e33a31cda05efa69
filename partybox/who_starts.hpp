// Who starts (g9): everyone puts a finger on the screen; once every finger
// has kept still for three seconds, one is chosen at random, lit by a ring
// of light with a sound, and the others fade. A finger that lifts, comes or
// moves before then starts the count again. Up to ten fingers play.
// Console: "fingers N" as fingers come and go, "count N" when the count
// starts over N fingers, "chosen K" for the finger numbered K (each finger
// takes the smallest number free when it goes down), "again" when a finger
// starts a new game after the outcome.
#pragma once

#include "game/app.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvella::partybox {

inline constexpr int whoStartsMaxFingers = 10;
inline constexpr int whoStartsMinFingers = 2;
inline constexpr double whoStartsStillMs = 3000;
// How far a finger may drift, in content units, and still count as still.
inline constexpr double whoStartsDrift = 15;
inline constexpr int whoStartsChannel = 60;

class WhoStarts final : public kv::Scene {
  public:
    explicit WhoStarts(App& app);
    ~WhoStarts() override;
    kv::LayoutSpace space() const override { return kv::LayoutSpace::Portrait; }
    bool allFingers() const override { return true; }
    void created(kv::Group& view) override;
    void entered() override;
    void exited() override;
    void destroyed() override;

    enum class Stage { Gathering, Counting, Chosen };
    Stage stage() const { return stage_; }
    // The fingers down that play, or played the game just chosen.
    int fingers() const { return static_cast<int>(fingers_.size()); }
    // The number of the finger chosen, 0 before the outcome.
    int chosen() const { return chosen_; }

  private:
    struct View;
    struct Finger {
        std::int64_t id = 0;
        int number = 0;
        // Where it came to rest: a move farther than the drift starts the
        // count again from there.
        kv::Point rest;
        kv::GroupRef mark;
    };

    bool touched(const kv::TouchEvent& event);
    void press(const kv::TouchEvent& event);
    void lift(std::int64_t id);
    Finger* find(std::int64_t id);
    int freeNumber() const;
    kv::GroupRef newMark(int number, kv::Point at);
    void restartCount();
    void countDown(int secondsLeft);
    void choose();
    // Back to an empty screen, ready for fingers.
    void reset();
    void pulse();
    void setHint(const std::string& hint);

    App& app_;
    kv::Engine& engine_;
    Stage stage_ = Stage::Gathering;
    std::vector<Finger> fingers_;
    int chosen_ = 0;
    double chosenAt_ = 0;
    kv::Sound chosenSound_;
    std::optional<kv::TimerHandle> timer_;
    std::optional<kv::FrameHandle> frame_;
    std::unique_ptr<View> view_;
};

} // namespace korvella::partybox
