// The swipe and dig controller "sd": beach views hand it their touches. A
// quick swipe leaves the view by one of its exits, a quick tap shows how close
// the hidden treasure is, and in dig mode thirty strokes dig the treasure up.
// In dig mode, a tap that misses the cell says, shows and sounds how near it
// came: hot, warm or cold, by its distance from the cell's middle.
// A module that is never gone to; its images lie on the landscape top level.
// A view whose treasure has been found tells it so: digging there again
// brings up nothing.
#pragma once

#include "game/app.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace korvella::beach {

// How near a tap in dig mode came to the treasure.
enum class Nearness { Hot, Warm, Cold };

// Hot within one and a half cell sides of the cell's middle, warm within
// three and a half, cold beyond: bands wide enough that a few taps across
// the sand find warm, and narrow enough that hot leaves a handful of spots.
inline constexpr double hotSides = 1.5;
inline constexpr double warmSides = 3.5;
// For the treasure cell with its top-left corner at (tsx, tsy) and side def.
Nearness nearness(double tsx, double tsy, double def, double x, double y);
// "hot", "warm" or "cold": the console line of the hint.
const char* nearnessWord(Nearness nearness);

// A way out of a view: enabled only when the flag is 1.
struct Exit {
    int flag = 0;
    std::string scene;
    kv::Effect effect = kv::Effect::None;
};

class SwipeDig final : public kv::Scene {
  public:
    // Loads b01m with itself: every find reaches its inventory bar.
    explicit SwipeDig(App& app);
    kv::LayoutSpace space() const override { return kv::LayoutSpace::Landscape; }

    static constexpr double swiptime = 800;
    static constexpr double swipx = 240;
    static constexpr double swipy = 150;
    // Above the channels the controller's own sounds take turns on: a hint
    // cuts off the hint before it, never a stroke.
    static constexpr int hintChannel = 20;
    // A dig-mode hint shows this long, its word readable.
    static constexpr double digHintShowsMs = 1000;

    void loads();
    void playsd(const std::string& id);
    void inter(double tsx, double tsy, double def, Exit gow, Exit goe, Exit gon, Exit gos);
    // The view passes itself; the b03 views change scene at once.
    void tbegin(const kv::Scene* view, double x, double y, double time);
    void tend(double x, double y);
    void stovecc(bool flag) { stovec = flag; }
    void reset();
    void scenec();
    // Leaving a view: everything the controller shows goes out of sight,
    // a treasure in flight and fading hints included.
    void hideImages();
    // The treasure cell of the current view is empty: the thirtieth stroke
    // only ends the dig.
    void setCellEmpty(bool empty) { cellEmpty_ = empty; }
    // Told of every treasure brought up, once its find has begun.
    std::function<void()> onFind;

    bool digMode() const { return stovec; }
    bool digging() const { return startdig; }
    int strokes() const { return digc; }
    int channel() const { return audioct; }
    double sceneChangeDelay() const { return scenecdelay; }
    const std::shared_ptr<kv::Image>& spade() const { return spade_; }
    const std::shared_ptr<kv::Image>& hole() const { return hole_; }
    const std::shared_ptr<kv::Image>& treasure() const { return treasure_; }

    bool inCell(double x, double y) const;
    bool inNearRing(double x, double y) const;
    bool inDigReach(double x, double y) const;

  private:
    bool fromB03View() const;
    void leave(const Exit& exit);
    void tapFeedback(double x, double y);
    std::shared_ptr<kv::Image> newHint(const char* file, double x, double y);
    void showHint(const char* file, double x, double y);
    void digHint(double x, double y);
    void startDig();
    void stroke();
    void find();
    void letPass(const std::shared_ptr<kv::Image>& image);
    kv::Group& top() { return engine_.topLevel(kv::LayoutSpace::Landscape); }

    kv::Engine& engine_;
    double scenecdelay = 600;
    bool stovec = false;
    bool startdig = false;
    int digc = 0;
    int audioct = 10;
    double tsx = 0, tsy = 0, def = 0;
    Exit gow, goe, gon, gos;

    const kv::Scene* view_ = nullptr;
    double startX_ = 0, startY_ = 0, startTime_ = 0;
    double endX_ = 0, endY_ = 0;

    kv::Sound dig_, suc1_, suc2_;
    // The dig-mode hints' sounds, hot to cold.
    kv::Sound hot_, warm_, cold_;
    bool soundsLoaded_ = false;
    bool cellEmpty_ = false;
    std::shared_ptr<kv::Image> spade_, hole_, treasure_;
    // Pictures that go by themselves: hints once faded, a found treasure
    // once below the bottom edge.
    std::vector<std::weak_ptr<kv::Image>> passing_;
};

} // namespace korvella::beach
