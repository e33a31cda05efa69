// The engine as a platform or a test rig drives it: the one place where time
// is stepped. The platform says what time it is and what the player did; the
// host runs the frames that have fallen due, keeps the engine's clock, and
// hands touches on under the one-finger rule (every finger, to a scene that
// takes them all).
//
// Frame k runs with the clock at exactly k * 1000/30 ms after the start, so
// a run reads the same times on every platform. Touches, keys and tilts are
// taken at the time of the last advance.
#pragma once

#include "engine/engine.hpp"
#include "engine/platform/game_start.hpp"
#include "engine/render/presentation.hpp"
#include "engine/scene/progress_ring.hpp"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

// The sensor's reading as the game sees it: a reading that is not a number
// reads as level, one beyond what any phone's sensor gives as the most it
// gives, so that a faulty sensor cannot throw the tilt off for good.
class SaneAccelerometer final : public Accelerometer {
  public:
    static constexpr double mostG = 4;
    explicit SaneAccelerometer(Accelerometer& sensor) : sensor_(sensor) {}
    double gravityX() const override;

  private:
    Accelerometer& sensor_;
};

class Host {
  public:
    // Catching up: every frame due by an advance runs, in order. A platform
    // on a real clock sets a limit: when its time has run further ahead of
    // the last frame than that (a hidden tab, a stalled window), the frames
    // missed are dropped rather than replayed in a burst: only the latest
    // one due runs.
    struct Options {
        double catchUpLimitMs = std::numeric_limits<double>::infinity();
    };

    explicit Host(EngineServices services) : Host(std::move(services), Options{}) {}
    Host(EngineServices services, Options options);
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Builds the game and lets its first scene change settle.
    void start(const GameStart& game);

    // Runs the frames due by the time (ms since the start), then sets the
    // clock to it. Returns how many ran. A time before the clock's is
    // ignored. The time is the platform's: the spans it spent paused are
    // left out of the game's.
    int advanceTo(double ms);
    // Moves the game's clock on by the span; nothing while paused.
    int advanceBy(double ms) { return paused() ? 0 : runTo(clock_.nowMs() + ms); }
    // When the next frame falls due (in the game's time), for a platform
    // that sleeps until then.
    double nextFrameMs() const { return static_cast<double>(frameIndex_ + 1) * Engine::frameMs; }

    // While the game is hidden (another app in front, the screen locked) its
    // clock stands still: pause runs what is due by the platform's time, then
    // no advance moves the clock until resume, and the platform's time after
    // it reads as if the hidden span had never passed. A spin goes on from
    // where it stood. A second pause or a resume without a pause does nothing.
    void pause(double platformMs);
    void resume(double platformMs);
    bool paused() const { return pausedAt_.has_value(); }

    // One touch phase of a finger at a point of the content area. Only one
    // finger plays at a time: the first one down, until it lifts or is
    // cancelled; other fingers are ignored, but where the scene on screen
    // takes every finger (Scene::allFingers): it gets them all, each under
    // its id. The mouse is a finger too.
    // A finger's phases count from its press: a press while it is down, and
    // a move or an end with no press, are nobody's.
    // A point far outside any screen is held at `farthest`; one that is not
    // a number is the finger's last point, and a press at one is dropped.
    void touch(std::int64_t finger, TouchPhase phase, Point content);
    static constexpr double farthest = 100000;
    // The id the mouse plays under.
    static constexpr std::int64_t mouse = std::numeric_limits<std::int64_t>::min();
    // The touches the platform no longer sees the end of (the window lost
    // focus): every finger down is cancelled.
    void cancelTouch();
    void back();
    // A scene asked for from outside the game (the simulator's goto).
    void gotoScene(const std::string& name, Effect effect, double timeMs);

    // Files the game reads that the platform is still fetching, `fraction` of
    // them arrived. Meanwhile a change to any scene but the first one shown
    // waits for them under a progress ring over the screen, and presses that
    // begin while it waits are nobody's. Where every file is there from the
    // start, this is never called and nothing waits.
    void setAssetsArriving(double fraction);
    // Every file is here: a change that waited goes on now, as it was asked.
    void assetsArrived();
    // A change waits for its files, and the ring shows.
    bool waitingForAssets() const { return engine_.scenes().holding(); }

    Engine& engine() { return engine_; }
    const Group& stage() const { return engine_.stage(); }
    // The objects above every scene, each frame's group in it.
    const Group& topLayer() const { return engine_.topLayer(); }
    // Where a phone's buzz goes, where the platform has one.
    void setVibrator(std::function<void(int)> vibrator) {
        engine_.setVibrator(std::move(vibrator));
    }
    // Where a request for text goes (the platform's keyboard or text field),
    // and the text the player confirmed.
    void setTextInput(std::function<void(const std::optional<std::string>&)> shown) {
        engine_.setTextInput(std::move(shown));
    }
    void typeText(const std::string& text) { engine_.typeText(text); }
    void editText(const std::string& text) { engine_.editText(text); }
    bool landscape() const { return engine_.landscape(); }
    // The window the stage is shown in, for scenes that fill the screen;
    // the platform tells it whenever it draws.
    void setScreen(const Presentation& presentation);
    bool quitRequested() const { return engine_.quitRequested(); }
    double nowMs() const { return clock_.nowMs(); }
    std::uint64_t framesRun() const { return frameIndex_; }

    // Test hooks: what follows is for the simulator, the tests and the
    // benchmarks alone; no platform calls it.
    //
    // A phase of the one finger of a script or a test, `scriptFinger`, as a
    // platform's finger but that a press while it is down is a new press,
    // handed on: scripts and tests play such sequences.
    void touch(TouchPhase phase, Point content) { press(scriptFinger, phase, content, true); }
    static constexpr std::int64_t scriptFinger = 1;
    // The scenes, tweens and timers themselves.
    SceneManager& scenes() { return engine_.sceneManager(); }
    Tweens& tweens() { return engine_.tweens(); }
    Timers& timers() { return engine_.timers(); }
    const ProgressRing& progressRing() const { return ring_; }
    // What happens between the regular frames: moves the clock without a
    // frame, or runs one frame now, off the regular ones (which stay due for
    // the next advance).
    void setTimeWithoutFrames(double ms) { clock_.set(ms); }
    void frameNow() { engine_.frame(); }

  private:
    int runTo(double gameMs);

    struct Finger {
        std::int64_t id = 0;
        Point last;
        // Pressed while a change waited for its files: nobody's until it ends.
        bool swallowed = false;
    };
    Finger* finger(std::int64_t id);
    void press(std::int64_t id, TouchPhase phase, Point content, bool againWhileDown);

    // A press at a point that is not a number: dropped, with what follows.
    static bool saneTouch(TouchPhase phase, Point& content, Point last);

    void showRing();

    ManualClock clock_;
    SaneAccelerometer tilt_;
    Engine engine_;
    Options options_;
    std::shared_ptr<void> game_;
    std::uint64_t frameIndex_ = 0;
    // Every finger down, in the order they came down, and the one that plays.
    std::vector<Finger> fingers_;
    std::optional<std::int64_t> playing_;
    // The platform's time less the game's: the spans spent paused.
    double pausedMs_ = 0;
    std::optional<double> pausedAt_;
    ProgressRing ring_;
    double arrivedFraction_ = 0;
};

} // namespace kv
