// The main menu: the moving backdrop and wobbling title behind three pages of
// controls slid sideways (title, play mode, game setup), all reporting to the
// dispatcher wtouch.
#pragma once

#include "game/app.hpp"
#include "game/layer_stack.hpp"
#include "game/music.hpp"
#include "game/question_panel.hpp"
#include "menu/backdrop.hpp"
#include "menu/setup_page.hpp"

namespace korvella {

class MenuScene final : public kv::Scene {
  public:
    explicit MenuScene(App& app);

    kv::LayoutSpace space() const override { return kv::LayoutSpace::Portrait; }
    void created(kv::Group& view) override;
    void entered() override;
    void destroyed() override;

    // The dispatcher every menu button calls with its number.
    void wtouch(int n);
    // The back key: one page back; false on the title page.
    bool back();

    int mnow() const { return mnow_; }
    // The bottle chosen in the setup page's row, 1 to 6.
    int selectedBottle() const { return setupPage_.selectedBottle(); }

  private:
    void buildPageButtons();
    void buildModeLines();
    void buildWaysIn();
    void buildCorner();
    void selectMode(const char* selected);
    bool touch2(const kv::TouchEvent& event);
    // A 500 ms move of one object; it replaces the object's move before,
    // so the latest press decides where the object ends.
    void slide(const std::shared_ptr<kv::DisplayObject>& object, kv::TweenHandle& move,
               std::optional<double> x, std::optional<double> alpha = std::nullopt);
    // hudGroup to the given page.
    void slideHudTo(int page);
    // The title, the cover and Back and Start to their places for the setup
    // page, or for the other two.
    void placeForSetup(bool setup);
    bool setupPageShown() const;
    // The setup page's Start: the party round, or first the offer to go on
    // with the round left for the menu.
    void startRound();

    App& app_;
    kv::Engine& engine_;
    // The page Back and Start act for.
    int mnow_ = 1;
    // The dispatcher may act: closed for 50 ms after it acted.
    bool wtct_ = true;
    // Where hudGroup's latest move ends: the page the player is on or on the
    // way to.
    double hudTarget_ = 0;
    // Back's and Start's x in hudGroup on the mode page, where they are made.
    double backHomeX_ = 0, startHomeX_ = 0;
    kv::TweenHandle hudMove_, titleMove_, coverMove_, backMove_, startMove_;
    bool frameStepAdded_ = false;
    LayerStack layers_;
    Backdrop backdrop_;
    SetupPage setupPage_;
    QuestionPanel goOnQuestion_;
    ScreenMusic music_;
    SoundSwitch soundSwitch_, musicSwitch_;
};

} // namespace korvella
