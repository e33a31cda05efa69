// The engine as a scene module sees it: make pictures, texts and groups,
// tween them, start timers and frame callbacks, listen to touches and go to
// scenes. Platforms and test rigs drive it through its host (engine/host.hpp),
// which feeds it time, touches and keys and hands out its stage to draw.
//
// Order of work in a frame, the same on every platform:
//   1. one-shot timers that have fallen due, earliest first;
//   2. tween steps;
//   3. the scene transition;
//   4. the accelerometer's reading, and the shake listeners if it makes a
//      shake;
//   5. per-frame callbacks, in the order they were added;
//   6. the platform draws the stage.
// Touches and keys are handled between frames, as they arrive. Before one is
// delivered, the timers and scene changes due by its time run (tweens move
// with the frames); after each, and after each step above, a scene change of
// time 0 completes. During a scene change the incoming scene takes the
// touches, and a back key waits for the change to end, then acts once. A
// finger's phases count from its press: a move, lift or cancel of a finger
// that is not down reaches nobody.
#pragma once

#include "engine/anim/timers.hpp"
#include "engine/anim/tweens.hpp"
#include "engine/assets/asset_files.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/console.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/display/display_object.hpp"
#include "engine/display/object_defs.hpp"
#include "engine/input/accelerometer.hpp"
#include "engine/input/shake.hpp"
#include "engine/input/touch_input.hpp"
#include "engine/render/font_face.hpp"
#include "engine/render/image_source.hpp"
#include "engine/scene/scene_manager.hpp"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace kv {

class Saves;

// What a platform or a test rig gives the engine; the host adds the clock.
struct EngineServices {
    Console& console;
    Random& random;
    Audio& audio;
    Accelerometer& accelerometer;
    std::string assetDir;
    // The memory in use by the game's heap, in kilobytes; the platform's
    // own figure when it has one.
    std::function<double()> memoryKb;
    // Where the engine's warnings go; standard error if empty.
    Log::Sink log = {};
    // What is kept between runs (engine/storage/saves.hpp); the platform's.
    Saves* saves = nullptr;
};

class Engine {
  public:
    Engine(Clock& clock, EngineServices services);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static constexpr double framesPerSecond = 30;
    static constexpr double frameMs = 1000.0 / framesPerSecond;

    // Display objects, put on top of the given group
    // (engine/display/object_defs.hpp has what each is made of).
    GroupRef newGroup(Group& parent, const GroupDef& def = {});
    std::shared_ptr<Image> newImage(Group& parent, const ImageDef& def);
    std::shared_ptr<Text> newText(Group& parent, const TextDef& def);
    std::shared_ptr<RoundedRect> newRect(Group& parent, const RectDef& def);

    // Above every scene for the rest of the run, in the frame given.
    Group& topLevel(LayoutSpace space);
    // The screen in a layout space's units, for a scene that fills it: the
    // frame itself where the window has its shape, more of it where the
    // window is taller or wider, never beyond what is drawn around the frame.
    Box screenArea(LayoutSpace space) const;

    double now() const { return clock_.nowMs(); }
    // Milliseconds since an earlier reading of now(), exact to the microsecond.
    double since(double readingMs) const { return Clock::between(readingMs, now()); }
    TweenHandle tween(const std::shared_ptr<DisplayObject>& object, TweenDef def);
    void cancelTween(TweenHandle handle) { tweens_.cancel(handle); }
    TimerHandle after(double delayMs, std::function<void()> callback);
    void cancelTimer(TimerHandle handle) { timers_.cancel(handle); }
    FrameHandle onFrame(std::function<void()> callback) {
        return frameCallbacks_.add(std::move(callback));
    }
    void removeFrame(FrameHandle handle) { frameCallbacks_.remove(handle); }

    void gotoScene(const std::string& name, Effect effect = Effect::None, double timeMs = 0);
    void purgeScene(const std::string& name) { scenes_.purge(name); }
    // Told the names of the scenes left and gone to when a change starts.
    void onSceneChange(SceneManager::ChangeListener listener) {
        scenes_.onChange(std::move(listener));
    }
    // Where the scenes stand: which is on screen, which is being left.
    const SceneManager& scenes() const { return scenes_; }
    void defineScene(const std::string& name, SceneManager::Factory factory) {
        scenes_.define(name, std::move(factory));
    }
    // A scene's module, loaded on first request; null for a missing name.
    Scene* module(const std::string& name) { return scenes_.module(name); }
    template <typename T> T* moduleAs(const std::string& name) { return scenes_.moduleAs<T>(name); }

    // The object gets every phase of the finger being handled, wherever the
    // finger is, until it gives the focus up or the finger lifts.
    void setFocus(DisplayObject* object) { touch_.setFocus(object); }
    void releaseFocus() { touch_.releaseFocus(); }
    bool hasFocus(const DisplayObject* object) const { return touch_.hasFocus(object); }
    // The fingers down whose phases the scenes are handed: one at most on a
    // scene that takes one finger at a time (once those pressed where every
    // finger was taken have lifted).
    std::size_t fingersDown() const { return touch_.fingersDown(); }

    Console& console() { return services_.console; }
    Random& random() { return services_.random; }
    Audio& audio() { return services_.audio; }
    Sound loadSound(const std::string& file);
    double gravityX() const { return services_.accelerometer.gravityX(); }
    // Told in the frame in which the player shakes the device
    // (engine/input/shake.hpp says what a shake is), in the order added. As
    // per-frame callbacks, listeners go on when their scene is left, until
    // removed.
    ShakeHandle onShake(std::function<void()> callback) {
        return ShakeHandle{shakeListeners_.add(std::move(callback)).id};
    }
    void removeShake(ShakeHandle handle) { shakeListeners_.remove(FrameHandle{handle.id}); }
    double memoryKb() const;
    const Log& log() const { return log_; }
    // What is kept between runs, by the player's leave: every platform has
    // one (keeping nothing where it cannot keep); the tests' own rigs none.
    Saves* saves() const { return services_.saves; }
    // Every asset file is read through here, checked against the folder's manifest.
    const AssetFiles& files() const { return *files_; }
    ImageStore& images() { return images_; }
    FontStore& fonts() { return fonts_; }
    const std::string& assetDir() const { return services_.assetDir; }

    // What the back key means; the game decides.
    void setBackHandler(std::function<void()> handler) { backHandler_ = std::move(handler); }
    void requestQuit() { quitRequested_ = true; }
    // Off, a buzz asked for is left out: the player's setting.
    void setVibration(bool on) { vibration_ = on; }
    bool vibration() const { return vibration_; }
    // A short buzz of the device, where the platform has one (a phone's
    // browser); nothing elsewhere.
    void vibrate(int ms) {
        if (vibrator_ && vibration_) vibrator_(ms);
    }

    // A line of text from the player, through the platform's own input (a
    // phone's keyboard, the desktop's typing, the simulator's `type`),
    // starting from `current`. `done` gets what was typed when the player
    // confirms; a new request, or leaving the scene, drops the one before.
    // Whether the text is acceptable (its length, its characters) is the
    // asker's to judge.
    // Platforms that edit in place (the desktop's typing) tell `edited` of
    // each change, so that the scene can show the text as it grows.
    void askText(const std::string& current, std::function<void(const std::string&)> done,
                 std::function<void(const std::string&)> edited = {});
    bool textAsked() const { return static_cast<bool>(textDone_); }
    // Ends the request as if the player had confirmed `text`, what the scene
    // saw typed so far: on a phone a touch elsewhere ends the typing.
    void finishText(const std::string& text) { typeText(text); }

  private:
    // The host's face of the engine (engine/host.hpp): what a platform feeds
    // in and reads back through the host, none of it a scene's to call. The
    // host reaches the engine through these calls alone.
    friend class Host;
    void frame();
    // A touch phase of a finger at a point of the content area.
    void touch(std::int64_t finger, TouchPhase phase, Point content);
    // A finger's touch ended where its phases are not handed on.
    void forgetFinger(std::int64_t finger) { touch_.forget(finger); }
    void back();
    void setVibrator(std::function<void(int)> vibrator) { vibrator_ = std::move(vibrator); }
    // The platform is told when text is asked for (with the text so far),
    // and when the request is dropped (with no text).
    void setTextInput(std::function<void(const std::optional<std::string>&)> shown) {
        textShown_ = std::move(shown);
    }
    // What the player typed and confirmed, from the platform; and the text
    // so far, while it is being typed.
    void typeText(const std::string& text);
    void editText(const std::string& text) {
        if (textEdited_) textEdited_(text);
    }
    bool quitRequested() const { return quitRequested_; }
    // What the platform draws: the scenes, then the top level.
    const Group& stage() const { return *stage_; }
    // The objects above every scene, each frame's group in it.
    const Group& topLayer() const { return *topLayer_; }
    // Above the scenes and the top level and outside both, so that it takes
    // no touches and no scene sees it.
    void showAboveAll(const GroupRef& group);
    void setScreen(Box content) { screen_ = content; }
    // Touches and the bars' pictures, as the scene on screen fills it or not.
    void followScreenFilling();
    // Every finger is handed on, not the first one down alone.
    bool allFingers() const { return scenes_.currentTakesAllFingers(); }
    // Landscape scenes are shown turned back upright, in a landscape window.
    bool landscape() const { return scenes_.currentSpace() == LayoutSpace::Landscape; }
    SceneManager& sceneManager() { return scenes_; }
    Tweens& tweens() { return tweens_; }
    Timers& timers() { return timers_; }

    // Runs what is due by now before a touch or key is handled.
    void catchUp();
    void runWaitingBack();

    Clock& clock_;
    EngineServices services_;
    Log log_;
    std::shared_ptr<const AssetFiles> files_;
    ImageStore images_;
    FontStore fonts_;
    GroupRef stage_;
    GroupRef sceneLayer_;
    GroupRef topLayer_;
    std::map<LayoutSpace, GroupRef> topSpaces_;
    Tweens tweens_;
    Timers timers_;
    FrameCallbacks frameCallbacks_;
    ShakeDetector shake_;
    FrameCallbacks shakeListeners_;
    TouchInput touch_;
    SceneManager scenes_;
    std::function<void()> backHandler_;
    std::function<void(int)> vibrator_;
    bool vibration_ = true;
    // The window in content units; the content area until a platform tells.
    Box screen_{0, 0, contentWidth, contentHeight};
    std::function<void(const std::string&)> textDone_;
    std::function<void(const std::string&)> textEdited_;
    std::function<void(const std::optional<std::string>&)> textShown_;
    bool quitRequested_ = false;
    bool backWaiting_ = false;
};

} // namespace kv
