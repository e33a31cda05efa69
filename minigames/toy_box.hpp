// The toy box g3: six of nine toys lie around a box; the player drags them
// into it, where they stack behind the box's front panel, and when all six
// lie in the box at once "Win" is written to the console, once a visit, the
// win is cheered and PLAY AGAIN lays the toys out once more.
#pragma once

#include "game/app.hpp"

#include <memory>
#include <vector>

namespace korvella {

inline constexpr int toyCount = 6;
// The spot in front of the box: a toy there is drawn before its front panel.
inline constexpr int frontSpot = 5;

// One toy as dealt: its number (the picture "toK.png") and its spot, 1 to 9.
struct ToyDeal {
    int number = 0;
    int spot = 0;
};

// Six different toys on six different spots: for each, an index into the
// toys still free, then one into the spots still free, both removed.
std::vector<ToyDeal> dealToys(kv::Random& random);
// Whether any two toys of the deal lie over one another, so that one would
// hide part of the other from the finger.
bool toysOverlap(const std::vector<ToyDeal>& deals);
// A deal in which every toy lies apart: as dealToys, with the spots of any
// two toys that would overlap swapped.
std::vector<ToyDeal> dealToysApart(kv::Random& random);

// Where a toy of that number lies on a spot, and its scales.
struct ToyLook {
    double x, y, xScale, yScale;
};
ToyLook toyLook(const ToyDeal& deal);
// Every toy picture is drawn this wide and high at its scale.
inline constexpr double toySide = 70;

// The rectangle around the box where a toy let go drops in, edges included:
// down to the bottom of the box's front, which the player sees as the box.
bool inDropZone(double x, double y);

// Where a toy let go at x in the zone sits in the box, the count of toys in
// the box (this one included) stacking it higher.
kv::Point boxPlace(double x, int downct);

class ToyBox final : public kv::Scene {
  public:
    explicit ToyBox(App& app);
    ~ToyBox() override;
    kv::LayoutSpace space() const override { return kv::LayoutSpace::Landscape; }
    void created(kv::Group& view) override;
    void entered() override;
    void destroyed() override;

    // The toys' drag handler: every phase, with the touch focus.
    bool touch1(const kv::TouchEvent& event);

    // The toys lying in the box now.
    int inBox() const { return downct; }
    bool offersPlayAgain() const;
    // Every toy back on the spot it was dealt, none in the box.
    void playAgain();
    bool againTouch(const kv::TouchEvent& event);

  private:
    struct Toy {
        std::shared_ptr<kv::Image> image;
        // True while the toy holds the touch focus.
        bool isFocus = false;
        // From its drop into the box until it is picked up again.
        bool inBox = false;
        ToyDeal deal;
    };
    // What created builds, dropped in one step by destroyed.
    struct View;

    void avbadd();
    void drop(Toy& toy, double x);
    // A toy let go beside the box stays where it is, clear of the overlay.
    void keepInSight(kv::Image& image);
    Toy* toyOf(const kv::DisplayObject* target);

    kv::Engine& engine_;
    Wins& wins_;

    // Toys lying in the box: a toy taken out again no longer counts.
    int downct = 0;
    // "Win" is written once a visit.
    bool won_ = false;
    // The cheers played in the run; their two sounds take turns by it.
    int cheers_ = 0;

    std::unique_ptr<View> view_;
};

} // namespace korvella
