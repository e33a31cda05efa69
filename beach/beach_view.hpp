// The beach views b01m ... b03s: a beach picture with a hidden treasure cell,
// touches handed to the swipe and dig controller, a spade button for dig mode
// and a button back to the map. Ipanema is five views joined by swipes; b01m
// also carries the inventory bar. Each view's treasure is found once in a
// run: its cell then shows the open hole and its tip says so. The first view
// visited explains the spade, and a ring of dots round the spade button fills
// with the strokes of a dig.
#pragma once

#include "beach/swipe_dig.hpp"
#include "game/app.hpp"

#include <memory>
#include <string>
#include <vector>

namespace korvella::beach {

struct ViewLayout {
    const char* name;
    const char* tip;
    // The tip once the view's treasure has been found.
    const char* foundTip;
    // Top-left corner and side of the treasure cell.
    double tsx, tsy, def;
    Exit gow, goe, gon, gos;
};

// The seven views, by scene name; null for any other name.
const ViewLayout* viewLayout(const std::string& name);

// Dots of the dig's progress ring: one for each stroke a treasure takes.
inline constexpr int digStrokes = 30;

class BeachView final : public kv::Scene {
  public:
    BeachView(App& app, const ViewLayout& layout);
    ~BeachView() override;
    kv::LayoutSpace space() const override { return kv::LayoutSpace::Landscape; }
    void created(kv::Group& view) override;
    void entered() override;
    void exited() override;
    void destroyed() override;

    bool touch3(const kv::TouchEvent& event);
    bool spadeTouch(const kv::TouchEvent& event);
    bool mapTouch(const kv::TouchEvent& event);

    // b01m's inventory bar: spade, map pin and treasure chest. The chest
    // grows to 0.8 when a treasure is found.
    std::vector<std::shared_ptr<kv::DisplayObject>> inbar;

    // The dots of the progress ring that show lit, or -1 while no dig is
    // under way (the ring is hidden).
    int ringLit() const;
    bool tipShown() const;

  private:
    // What created builds, dropped in one step by destroyed.
    struct View;

    void showDigMode();
    // The view's treasure came up: the hunt keeps it, and the view shows it.
    void treasureFound();
    void showFound();
    void buildRing(View& v, kv::Group& view);
    void buildDigTip(View& v, kv::Group& view);

    kv::Engine& engine_;
    Hunt& hunt_;
    const ViewLayout& layout_;
    SwipeDig* sd_ = nullptr;
    // Made with the module, so that a find reaches it before the view exists.
    kv::GroupRef inbarGroup_;
    std::shared_ptr<kv::Image> chest_;
    // The background saw this touch begin.
    bool touchOn_ = false;

    std::unique_ptr<View> view_;
};

} // namespace korvella::beach
