/*
 * Runs a countdown on a ring-shaped dial. Touches become calls that set, start, pause or reset it,
 * and stage_ says which of the stored times counts: the one set, the one running or the one kept
 * at a pause. leftMs turns that into the time left, and show paints the whole view from it, so a
 * change of state is followed by a call to show. The end comes from endTimer_, while the frame
 * callback just redraws and ticks. Setting a time cancels both timers, so an old countdown or
 * alarm cannot reach into the new one.
 */
#include "partybox/party_timer.hpp"

#include "game/spin.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace korvella::partybox {

namespace {

// What each sound means; the files can be swapped here alone.
constexpr std::array<SoundCue, 4> soundTable = {{
    {"set", "themes/theme_1/snd_slidertick.mp3"},
    {"start", "themes/theme_3/snd_button.mp3"},
    {"tick", "aimtick.wav"},
    {"alarm", "alarm.wav"},
}};

constexpr int dotCount = 60;
constexpr double dotRadius = 9;
constexpr double handleRadius = 34;
// A press this near the ring's line takes the handle.
constexpr double ringReach = 90;
constexpr int tickFrom = 5;
constexpr int alarmRings = 3;
constexpr std::array<int, 4> presets = {30, 60, 120, 300};

// Turn 0 is the top and turns grow clockwise: sine goes to x, and cosine is taken off y because y
// grows downwards. A quarter turn gives 535, 420.
kv::Point onRing(double turn, double radius = ringRadius) {
    const double a = turn * 2 * std::numbers::pi;
    return {ringX + radius * std::sin(a), ringY - radius * std::cos(a)};
}

} // namespace

int timerSecondsAt(double turn) {
    turn = std::clamp(turn, 0.0, 1.0);
    const double seconds = turn * timerMaxSeconds;
    const int steps = static_cast<int>(std::lround(seconds / timerStepSeconds));
    return std::clamp(steps * timerStepSeconds, timerMinSeconds, timerMaxSeconds);
}

// Neither rounds nor applies the 10 second minimum, since it also places a clock that is running
// out: 60 seconds is 0.2 of a turn, 4.5 seconds 0.015.
double timerTurnOf(double seconds) {
    return std::clamp(seconds / timerMaxSeconds, 0.0, 1.0);
}

std::string timerText(int seconds) {
    seconds = std::max(0, seconds);
    return std::to_string(seconds / 60) + ":" + (seconds % 60 < 10 ? "0" : "") +
           std::to_string(seconds % 60);
}

PartyTimer::PartyTimer(App& app) : engine_(app.engine) {
    app.seedRandomOnce();
}

// While running, the time left is worked out from the start time instead of being counted down, so
// slow or missed frames lose nothing. It stops at 0 in case a frame comes before a late end timer.
double PartyTimer::leftMs() const {
    switch (stage_) {
    case Stage::Running:
        return std::max(0.0, leftAtStart_ - engine_.since(runFrom_));
    case Stage::Paused:
        return leftWhenPaused_;
    case Stage::Done:
        return 0;
    case Stage::Set:
        break;
    }
    return set_ * 1000.0;
}

void PartyTimer::created(kv::Group& view) {
    View& v = view_.emplace();
    const auto listener = kv::TouchListener::method(this, &PartyTimer::touch);
    v.frame.build(engine_, view,
                  {.title = "TIMER", .hint = "DRAG the handle round to set the time"}, listener);
    sounds_.load(engine_, soundTable);
    kv::Engine& e = engine_;
    kv::Group& layer = *v.frame.layers.inpGroup;
    // Covers the canvas from the back layer and stays invisible until alarm raises its alpha.
    v.flash = e.newRect(*v.frame.layers.backGroup, {.width = 640,
                                                    .height = 960,
                                                    .x = 320,
                                                    .y = 480,
                                                    .name = "flash",
                                                    .fill = {{255, 80, 80}, 1},
                                                    .alpha = 0});
    auto face = newDisc(e, layer, ringX, ringY, ringRadius + 40, {boxColour::panel, 0.9}, "dial");
    face->stroke = {boxColour::gold, 0.9};
    face->strokeWidth = 4;
    newDisc(e, layer, ringX, ringY, ringRadius - 40, {{20, 4, 40}, 0.6});
    // Sixty dots for 300 seconds make five seconds a dot; index 12 lies at 0.2 of a turn, the
    // place of one minute.
    for (int i = 0; i < dotCount; ++i) {
        const kv::Point at = onRing(static_cast<double>(i) / dotCount);
        v.dots.push_back(newDisc(e, layer, at.x, at.y, dotRadius, {{255, 255, 255}, 0.22},
                                 "dot" + std::to_string(i + 1)));
    }
    // The knob is drawn around the group's origin, so show moves it by setting the group's x and y
    // alone.
    v.handle = e.newGroup(*v.frame.layers.msgGroup, {.name = "handle"});
    newDisc(e, *v.handle, 0, 5, handleRadius, {{10, 0, 20}, 0.45});
    auto knob = newDisc(e, *v.handle, 0, 0, handleRadius, {boxColour::white, 1});
    knob->stroke = {{236, 70, 150}, 1};
    knob->strokeWidth = 7;
    newDisc(e, *v.handle, 0, 0, 10, {{236, 70, 150}, 1});
    v.time = e.newText(layer, {.size = 110,
                               .x = ringX,
                               .y = ringY - 10,
                               .name = "time",
                               .bold = true,
                               .colour = boxColour::white});
    v.status = e.newText(layer, {.size = 26,
                                 .x = ringX,
                                 .y = ringY + 70,
                                 .name = "status",
                                 .bold = true,
                                 .colour = boxColour::gold});

    kv::Group& hud = *v.frame.layers.hudGroup;
    for (std::size_t p = 0; p < presets.size(); ++p)
        v.presets.push_back(newBoxButton(e, hud,
                                         {.caption = timerText(presets[p]),
                                          .x = 95 + p * 150.0,
                                          .y = 715,
                                          .width = 130,
                                          .height = 56,
                                          .tag = presetTagBase + static_cast<int>(p),
                                          .name = "preset" + std::to_string(p + 1),
                                          .look = buttonLook::violet,
                                          .size = 26},
                                         listener));
    v.start = newBoxButton(e, hud,
                           {.caption = "START",
                            .x = 210,
                            .y = 820,
                            .width = 250,
                            .height = 84,
                            .tag = startTag,
                            .name = "start",
                            .look = buttonLook::green,
                            .size = 34},
                           listener);
    v.reset = newBoxButton(e, hud,
                           {.caption = "RESET",
                            .x = 470,
                            .y = 820,
                            .width = 200,
                            .height = 84,
                            .tag = resetTag,
                            .name = "reset",
                            .look = buttonLook::pink,
                            .size = 30},
                           listener);
    // Fills in the time, status and dots from the current stage, which may be other than Set if
    // the view is built again.
    show();
}

void PartyTimer::entered() {
    // exited leaves the frame callback in place, so entering again must not add a second one.
    if (!stepping_) {
        stepping_ = true;
        frame_ = engine_.onFrame([this] { step(); });
    }
    show();
}

void PartyTimer::exited() {
    // A countdown keeps its place when the game is left, paused.
    if (stage_ == Stage::Running) pause();
    press_.cancel();
    dragging_ = false;
    engine_.releaseFocus();
}

// The timers and the frame callback hold this object's pointer, so they are taken away here along
// with the view.
void PartyTimer::destroyed() {
    engine_.cancelTimer(endTimer_);
    engine_.cancelTimer(alarmTimer_);
    if (stepping_) engine_.removeFrame(frame_);
    stepping_ = false;
    view_.reset();
}

// Goes back to Stage::Set from whatever stage it is in. The sound plays only when the time
// changes, so a reset is silent. With say false nothing is written: a drag writes once at its end
// and reset writes its own line.
void PartyTimer::setTo(int seconds, bool say) {
    const int was = set_;
    set_ = std::clamp(seconds, timerMinSeconds, timerMaxSeconds);
    engine_.cancelTimer(endTimer_);
    engine_.cancelTimer(alarmTimer_);
    stage_ = Stage::Set;
    if (set_ != was) sounds_.play("set");
    if (say) engine_.console().write("set " + std::to_string(set_));
    show();
}

void PartyTimer::dragTo(kv::Point at) {
    const auto angle = aimAngle(at.x - ringX, at.y - ringY);
    // With no angle to go by, the handle stays where it is.
    if (!angle) return;
    double turn = *angle / 360;
    // Across the top the handle stops at its end rather than jump to the
    // other one.
    if (turn - dragTurn_ > 0.5) turn = 0;
    // A finger going from 0.98 to 0.02 keeps the handle at 1, five minutes; the other way it stays
    // at 0, ten seconds. dragTurn_ then holds that end, so the handle waits there until the finger
    // is back within half a turn of it.
    if (dragTurn_ - turn > 0.5) turn = 1;
    dragTurn_ = turn;
    const int seconds = timerSecondsAt(turn);
    // Moves within one step change nothing and are skipped. The stage is checked too, so that a
    // drag on a paused or finished clock makes it Set even at the same time.
    if (seconds != set_ || stage_ != Stage::Set) setTo(seconds, false);
}

// Serves both START and RESUME. The stage is read for the time left and for the message before it
// is changed to Running.
void PartyTimer::start() {
    const double left = stage_ == Stage::Paused ? leftWhenPaused_ : set_ * 1000.0;
    engine_.console().write((stage_ == Stage::Paused ? "resume " : "start ") +
                            std::to_string(static_cast<int>(std::ceil(left / 1000))));
    stage_ = Stage::Running;
    runFrom_ = engine_.now();
    leftAtStart_ = left;
    sounds_.play("start");
    engine_.cancelTimer(endTimer_);
    endTimer_ = engine_.after(left, [this] { finish(); });
    show();
}

void PartyTimer::pause() {
    // Must come before the change of stage: once paused, leftMs would give back the old
    // leftWhenPaused_.
    leftWhenPaused_ = leftMs();
    engine_.cancelTimer(endTimer_);
    stage_ = Stage::Paused;
    engine_.console().write("pause " +
                            std::to_string(static_cast<int>(std::ceil(leftWhenPaused_ / 1000))));
    show();
}

// Returns to the whole time last set, not to what was left, and also quits a running clock or a
// sounding alarm.
void PartyTimer::reset() {
    engine_.console().write("reset " + std::to_string(set_));
    setTo(set_, false);
    if (view_) view_->frame.hideOutcome();
}

// The stage is set first because alarm does nothing outside Done, and show would hide the outcome
// again in another stage.
void PartyTimer::finish() {
    stage_ = Stage::Done;
    engine_.console().write("time up");
    engine_.vibrate(600);
    alarm(alarmRings);
    if (view_) view_->frame.showOutcome("TIME'S UP!", 120);
    show();
}

// Calls itself with one ring less every 800 ms: three rings sound at 0, 800 and 1600 ms, and the
// call with 0 ends it. Each flash fades in 500 ms, before the next ring.
void PartyTimer::alarm(int left) {
    if (left <= 0 || stage_ != Stage::Done) return;
    sounds_.play("alarm");
    if (view_) {
        view_->flash->alpha = 0.6;
        engine_.tween(view_->flash, {.alpha = 0, .time = 500});
    }
    alarmTimer_ = engine_.after(800, [this, left] { alarm(left - 1); });
}

void PartyTimer::step() {
    if (stage_ != Stage::Running) return;
    // Rounded up, so a second shows until it is used up; the tiny subtraction keeps a rounding
    // error just above 5 from showing as 6. show must round the same way, as it stores the
    // secondsShown_ compared here.
    const int seconds = static_cast<int>(std::ceil(leftMs() / 1000 - 1e-9));
    if (seconds == secondsShown_) {
        // The handle glides between the seconds.
        show();
        return;
    }
    // Reached once for each new second, so there is one tick at 5, 4, 3, 2 and 1; 0 is left to the
    // alarm.
    if (seconds > 0 && seconds <= tickFrom) sounds_.play("tick");
    show();
}

void PartyTimer::show() {
    if (!view_) return;
    View& v = *view_;
    const double left = leftMs();
    const int seconds = static_cast<int>(std::ceil(left / 1000 - 1e-9));
    secondsShown_ = seconds;
    v.time->setText(timerText(seconds));
    fitText(*v.time, 110, 2 * ringRadius - 110);
    // As a kitchen timer's dial: the handle winds back to the top as the
    // time runs down, the ring lit up to it.
    const double turn = timerTurnOf(left / 1000);
    for (int i = 0; i < dotCount; ++i) {
        // A dot is lit once the turn reaches half a dot past it: at 60 seconds the turn is 0.2 and
        // dots 0 to 11 are lit. At 1 second not even the first would qualify, so it is kept lit
        // while any time is left.
        const bool on = (i + 0.5) / dotCount <= turn || (i == 0 && left > 0);
        v.dots[static_cast<std::size_t>(i)]->fill =
            on ? kv::Paint{{255, 214, 90}, 1} : kv::Paint{{255, 255, 255}, 0.22};
    }
    const kv::Point at = onRing(turn);
    v.handle->x = at.x;
    v.handle->y = at.y;
    v.handle->visible = stage_ != Stage::Done;
    const char* status = "";
    switch (stage_) {
    case Stage::Set:
        status = "TAP START";
        break;
    case Stage::Running:
        status = "RUNNING";
        break;
    case Stage::Paused:
        status = "PAUSED";
        break;
    case Stage::Done:
        break;
    }
    v.status->setText(status);
    v.start.setCaption(stage_ == Stage::Running  ? "PAUSE"
                       : stage_ == Stage::Paused ? "RESUME"
                                                 : "START");
    v.start.setLook(stage_ == Stage::Running ? buttonLook::orange : buttonLook::green);
    // Once the time is up, START is closed; RESET, a preset or a drag leads out of Done.
    v.start.setEnabled(stage_ != Stage::Done);
    v.frame.setHint(stage_ == Stage::Running ? "PAUSE to stop the clock"
                    : stage_ == Stage::Done  ? "RESET for another go"
                                             : "DRAG the handle round to set the time");
    if (stage_ != Stage::Done) v.frame.hideOutcome();
}

bool PartyTimer::touch(const kv::TouchEvent& event) {
    const kv::Point at{event.x, event.y};
    if (event.phase == kv::TouchPhase::Began) {
        press_.begin(event, engine_.now());
        // Measured from the ring's centre: with a reach of 90 around 215, a press between 125 and
        // 305 units out takes the handle.
        const double from = std::hypot(at.x - ringX, at.y - ringY);
        // A press on the ring takes the handle there, while it does not run.
        if (kv::tagOf(event) == boxBackgroundTag && stage_ != Stage::Running &&
            std::abs(from - ringRadius) <= ringReach) {
            dragging_ = true;
            // The handle jumps to the press; from there on it follows the
            // finger round.
            if (const auto angle = aimAngle(at.x - ringX, at.y - ringY)) dragTurn_ = *angle / 360;
            // The focus taken here is given back when the drag ends or the scene is left.
            engine_.setFocus(event.target);
            // So a mere press on the ring sets a time, before any move.
            dragTo(at);
        }
        return true;
    }
    if (event.phase == kv::TouchPhase::Moved) {
        if (dragging_) dragTo(at);
        return true;
    }
    if (dragging_) {
        dragging_ = false;
        engine_.releaseFocus();
        // The press is dropped so that the end of a drag is not taken for a tap as well. An ended
        // touch sets the time at its last point; a cancelled one keeps the time set so far.
        press_.cancel();
        if (event.phase == kv::TouchPhase::Ended) dragTo(at);
        engine_.console().write("set " + std::to_string(set_));
        return true;
    }
    if (event.phase == kv::TouchPhase::Cancelled) {
        press_.cancel();
        return true;
    }
    const int tag = press_.release(event);
    if (tag == boxMenuTag) {
        goHomeFromBox(engine_);
    } else if (tag == startTag) {
        if (stage_ == Stage::Running)
            pause();
        else if (stage_ != Stage::Done)
            start();
    } else if (tag == resetTag) {
        reset();
    } else if (tag >= presetTagBase && tag < presetTagBase + static_cast<int>(presets.size())) {
        // The tag's distance from the base is the index: 612 gives 2, the preset of 120 seconds.
        setTo(presets[static_cast<std::size_t>(tag - presetTagBase)], true);
    }
    return true;
}

} // namespace korvella::partybox
