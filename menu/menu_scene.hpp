// The main menu: the moving backdrop and wobbling title behind three pages of
// controls slid sideways (title, play mode, game setup), all reporting to the
// dispatcher wtouch.
#pragma once

#include "frame/app.hpp"
#include "frame/layer_stack.hpp"
#include "menu/backdrop.hpp"

namespace korvella {

class MenuScene final : public kv::Scene {
  public:
    explicit MenuScene(App& app);

    kv::LayoutFrame frame() const override { return kv::LayoutFrame::Menu; }
    void created(kv::Group& view) override;
    void entered() override;
    void destroyed() override;

    // The dispatcher every menu button calls with its number.
    void wtouch(int n);
    // The back key: one page back; false on the title page.
    bool back();

    int mnow() const { return mnow_; }

  private:
    void buildPageButtons();
    void buildWaysIn();
    void selectMode(const char* selected);
    bool touch2(const kv::TouchEvent& event);
    void slide(const std::shared_ptr<kv::DisplayObject>& object, std::optional<double> x,
               std::optional<double> alpha = std::nullopt);
    void slideHud(double x);

    App& app_;
    kv::Engine& engine_;
    // The page Back and Start act for.
    int mnow_ = 1;
    // The dispatcher may act: closed for 50 ms after it acted.
    bool wtct_ = true;
    // Where hudGroup's latest move ends: the page the player is on or on the
    // way to.
    double hudTarget_ = 0;
    bool frameStepAdded_ = false;
    LayerStack layers_;
    Backdrop backdrop_;
};

} // namespace korvella
