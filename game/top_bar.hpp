// The canvas and the bar of image buttons that the bottle screens share: nine
// buttons along the top and bottom edges of the 640 x 960 canvas, each screen
// choosing which it hides and where a few of them sit.
#pragma once

#include "engine/engine.hpp"
#include "game/layer_stack.hpp"

#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace korvella {

// The canvas centre: the background is centred on it, the bottle turns about
// it and aims are measured from it.
inline constexpr double ax = 320;
inline constexpr double ay = 480;
inline constexpr double canvasWidth = 640;
inline constexpr double canvasHeight = 960;

inline constexpr int barButtonCount = 9;
inline constexpr double barButtonHeight = 70;

struct BarPlace {
    double x = 0;
    double y = 0;
    double width = 0;
};

// Where button n (1 to 9) usually sits: its centre on the canvas and its width.
BarPlace barPlace(int n);

struct BarLayout {
    // Buttons 1 to count are built; the g4 bar has no button 9.
    int count = barButtonCount;
    // Hidden besides buttons 1 and 2, which every bar hides.
    std::vector<int> alsoHidden = {};
    // Centres that differ from the usual places.
    struct Moved {
        int n;
        kv::Point centre;
    };
    std::vector<Moved> moved = {};
    // Pictures that differ from "bt" n ".png": a button that acts on one
    // screen and not on another is drawn as a button only where it acts.
    struct Drawn {
        int n;
        std::string file;
    };
    std::vector<Drawn> drawn = {};
};

// Button 7 is the way home on every bottle screen.
inline constexpr int menuButton = 7;

// What a release over the menu button does: writes its number and returns to
// a freshly built menu, as the back key does.
void goHomeFromBar(kv::Engine& engine);

class TopBar {
  public:
    // Builds the buttons into the group (the screen's hudGroup), named "bt1"
    // ... and tagged with their numbers; a later number lies above an earlier
    // one in the same place. Hidden buttons are fully transparent, so they take
    // no touches and a touch on their place reaches what lies beneath.
    void build(kv::Engine& engine, kv::Group& hud, const BarLayout& layout);
    void clear() { buttons_ = {}; }

    // Null for a button this bar does not have.
    kv::Image* button(int n) const;
    // Gives the buttons the listener; one that has it already keeps one.
    void attach(const kv::TouchListener& listener, std::initializer_list<int> which) const;
    void attachAll(const kv::TouchListener& listener) const;

  private:
    std::array<std::shared_ptr<kv::Image>, barButtonCount> buttons_{};
};

// The background of every bottle screen: "bk01.png" drawn over the whole
// canvas, tagged 101, named "mapback".
std::shared_ptr<kv::Image> newCanvasBackground(kv::Engine& engine, kv::Group& back);

} // namespace korvella
