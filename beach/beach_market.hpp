// The beach market: a picture of the market stalls with a title and a line of
// text, standing in for the shop to come; a touch anywhere leads back to a
// menu built anew.
#pragma once

#include "frame/app.hpp"

#include <memory>

namespace korvella::beach {

class BeachMarket final : public kv::Scene {
  public:
    explicit BeachMarket(App& app) : engine_(app.engine) {}
    kv::LayoutFrame frame() const override { return kv::LayoutFrame::Landscape; }
    void created(kv::Group& view) override;
    void entered() override;
    void exited() override;
    void destroyed() override;

    // On the background: acts when a touch begins, and reports only that
    // phase as handled.
    bool touch1(const kv::TouchEvent& event);

  private:
    kv::Engine& engine_;
    std::shared_ptr<kv::Image> background_;
};

} // namespace korvella::beach
