// The level grid menu1: twenty level buttons leading to the scenes g1 ...
// g20, each open level with its game's picture and name, and the overlay it
// owns on the top level: a bar and a strip of six buttons, made once for the
// run, shown over the grid and g1 ... g3 only. The strip's five stars fill
// with the mini-games won in the run; a touch on one says what it stands for.
#pragma once

#include "game/app.hpp"
#include "game/note_bubble.hpp"

#include <memory>
#include <string>
#include <vector>

namespace korvella {

inline constexpr int levelCount = 20;
inline constexpr int levelTagBase = 500;
inline constexpr int stripTagBase = 300;
inline constexpr int stripButtonCount = 6;
// The strip's last button leads home to a fresh menu.
inline constexpr int stripMenuButton = 6;
// How far down the landscape frame's top the overlay's bar covers what lies
// beneath.
inline constexpr double overlayBottom = 41;

// The centre of level button n (1 to 20) on the landscape frame: numbered
// down the four columns of five.
kv::Point levelButtonPlace(int n);
// The centre of strip button p (1 to 6, from the left).
kv::Point stripButtonPlace(int p);
// The level grid and the landscape mini-games; every other screen has the
// overlay hidden.
bool showsOverlay(const std::string& scene);

// What an open level's button shows: the short name of its game and the
// number of its picture on the themes' icon sheet.
struct LevelLook {
    const char* name;
    int icon;
};
// For levels 1 to levelCount.
const LevelLook& levelLook(int n);
// A level is open once the game has its scene; the others show a lock.
bool levelOpen(const kv::Engine& engine, int n);

class LevelGrid final : public kv::Scene {
  public:
    explicit LevelGrid(App& app);
    ~LevelGrid() override;
    kv::LayoutSpace space() const override { return kv::LayoutSpace::Landscape; }
    void created(kv::Group& view) override;
    void entered() override;
    void exited() override;
    void destroyed() override;

    // Builds the strip of six buttons on top of the overlay, once; uibt
    // holds them.
    void callui();
    // On the level buttons and on the strip buttons.
    bool touch2(const kv::TouchEvent& event);

    kv::Group& overlay() const { return *uiGroup; }
    const std::vector<std::shared_ptr<kv::Image>>& strip() const { return uibt; }
    // The strip's stars that show filled.
    int starsFilled() const { return starsShown_; }
    // What star p (1 to 5) stands for: the win that filled it, or how to
    // fill it.
    std::string starNote(int p) const;
    const NoteBubble& starBubble() const { return starBubble_; }

  private:
    // What created builds, dropped in one step by destroyed.
    struct View;

    void addOpenLevel(kv::Group& labels, int n, kv::Point at);
    void addLockedLevel(kv::Group& labels, int n, kv::Point at);
    void showStars();
    void showStarNote(int p);
    // The overlay's opacity follows the scenes it shows over, and the strip
    // takes touches only while the overlay is fully shown. `changeStarts`:
    // called as a change begins, before its first step has placed the views.
    void followScenes(bool changeStarts);
    void setStripListening(bool listening);

    kv::Engine& engine_;
    const Wins& wins_;
    // On the top level for the run: the bar, then the strip.
    kv::GroupRef uiGroup;
    std::vector<std::shared_ptr<kv::Image>> uibt;
    bool stripListening_ = false;
    // A gold star over each of the strip's first five buttons, filled in
    // the order of the wins.
    std::vector<std::shared_ptr<kv::Image>> stars_;
    int starsShown_ = -1;
    NoteBubble starBubble_;

    std::unique_ptr<View> view_;
};

} // namespace korvella
