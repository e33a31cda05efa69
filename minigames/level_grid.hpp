// The level grid menu1: twenty level buttons leading to the scenes g1 ...
// g20, and the overlay it owns above every scene: a bar, and a strip of six
// buttons built anew on each level choice.
#pragma once

#include "frame/app.hpp"
#include "frame/layer_stack.hpp"

#include <array>
#include <memory>
#include <vector>

namespace korvella {

inline constexpr int levelCount = 20;
// Levels above this have no scene yet; their buttons show a lock.
inline constexpr int levelsBuilt = 8;
inline constexpr int levelTagBase = 500;
inline constexpr int stripTagBase = 300;
inline constexpr int stripButtonCount = 6;

// The centre of level button n (1 to 20) on the landscape frame: numbered
// down the four columns of five.
kv::Point levelButtonPlace(int n);
// The centre of strip button p (1 to 6, from the left).
kv::Point stripButtonPlace(int p);

class LevelGrid final : public kv::Scene {
  public:
    explicit LevelGrid(App& app);
    kv::LayoutFrame frame() const override { return kv::LayoutFrame::Landscape; }
    void created(kv::Group& view) override;
    void entered() override;
    void exited() override;
    void destroyed() override;

    // Builds a new strip of six buttons on top of the overlay; uibt holds
    // the newest six.
    void callui();
    // On the level buttons and on every strip button ever built.
    bool touch2(const kv::TouchEvent& event);

    kv::Group& overlay() const { return *uiGroup; }
    const std::vector<std::shared_ptr<kv::Image>>& strip() const { return uibt; }

  private:
    void addLock(kv::Group& parent, kv::Point at);

    kv::Engine& engine_;
    // On the top level, never emptied: the bar, then every strip built.
    kv::GroupRef uiGroup;
    std::vector<std::shared_ptr<kv::Image>> uibt;

    LayerStack layers_;
    std::array<std::shared_ptr<kv::Image>, levelCount> buttons_{};
};

} // namespace korvella
