// The beach views b01m ... b03s: a beach picture with a hidden treasure cell,
// touches handed to the swipe and dig controller, a spade button for dig mode
// and a button back to the map. Ipanema is five views joined by swipes; b01m
// also carries the inventory bar.
#pragma once

#include "beach/swipe_dig.hpp"
#include "frame/app.hpp"

#include <memory>
#include <string>
#include <vector>

namespace korvella::beach {

struct ViewLayout {
    const char* name;
    const char* title;
    const char* tip;
    // Top-left corner and side of the treasure cell.
    double tsx, tsy, def;
    Exit gow, goe, gon, gos;
};

// The seven views, by scene name; null for any other name.
const ViewLayout* viewLayout(const std::string& name);

class BeachView final : public kv::Scene {
  public:
    BeachView(App& app, const ViewLayout& layout);
    kv::LayoutFrame frame() const override { return kv::LayoutFrame::Landscape; }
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

  private:
    void showDigMode();

    kv::Engine& engine_;
    const ViewLayout& layout_;
    SwipeDig* sd_ = nullptr;
    // Made with the module, so that a find reaches it before the view exists.
    kv::GroupRef inbarGroup_;
    std::shared_ptr<kv::Image> chest_;
    std::shared_ptr<kv::Image> background_;
    std::shared_ptr<kv::RoundedRect> spadePlate_;
    std::shared_ptr<kv::Image> spadeIcon_;
    std::shared_ptr<kv::Image> mapButton_;
    // The background saw this touch begin.
    bool touchOn_ = false;
};

} // namespace korvella::beach
