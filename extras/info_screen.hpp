// The info screens myvalut (the vault), howtoplay and the beach market: a
// background and three lines of fixed text on the landscape frame; a touch
// anywhere leads back to a menu built anew. How to play shows its pages in
// place of the body, a touch outside them leading back, and carries the way
// into the sample scenes.
#pragma once

#include "extras/how_to_play.hpp"
#include "frame/app.hpp"

#include <memory>

namespace korvella {

struct InfoTexts {
    const char* title;
    const char* body;
    const char* hint;
    // A small button that opens the ring of sample scenes.
    bool samplesButton = false;
    // The picture, turned by this many degrees to fill the frame.
    const char* background = "bg.jpg";
    double backgroundRotation = 90;
    // Where the lines stand; and dark glass behind the title and body and
    // behind the hint, for a busy picture.
    double titleY = 50;
    double bodyY = 150;
    double hintY = 270;
    bool onGlass = false;
    // The pages of how to play, in place of the body.
    bool howToPlayPages = false;
};

inline constexpr InfoTexts vaultTexts{"This will be our Vault menu",
                                      "User can see their Equipment and their Treasures here.",
                                      "Touch to go back."};
inline constexpr InfoTexts howToPlayTexts{.title = "How to play",
                                          .body = "",
                                          .hint = "Touch outside to go back.",
                                          .samplesButton = true,
                                          .titleY = 28,
                                          .hintY = 298,
                                          .howToPlayPages = true};

class InfoScreen final : public kv::Scene {
  public:
    InfoScreen(App& app, InfoTexts texts) : engine_(app.engine), texts_(texts) {}
    kv::LayoutFrame frame() const override { return kv::LayoutFrame::Landscape; }
    void created(kv::Group& view) override;
    void entered() override;
    void exited() override;
    void destroyed() override;

    // On the background: acts when a touch begins, and reports only that
    // phase as handled.
    bool onTouch(const kv::TouchEvent& event);
    // On the samples button: acts when a touch ends on it; a touch that
    // begins on it is its own, not the background's.
    bool samplesTouch(const kv::TouchEvent& event);
    // Null on the screens without pages.
    HowToPlay* pages() const { return pages_.get(); }

  private:
    kv::Engine& engine_;
    const InfoTexts texts_;
    std::shared_ptr<kv::Image> background_;
    kv::GroupRef samplesButton_;
    std::unique_ptr<HowToPlay> pages_;
};

} // namespace korvella
