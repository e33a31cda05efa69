// The info screens myvalut (the vault) and howtoplay: a background and three
// lines of text on the landscape frame; a touch anywhere leads back to a menu
// built anew. The vault also shows the equipment and the treasures found in
// this run, each with its beach. How to play shows its pages in place of the
// body, a touch outside them leading back, and carries the way into the
// sample scenes.
#pragma once

#include "extras/how_to_play.hpp"
#include "game/app.hpp"

#include <memory>

namespace korvella {

struct InfoTexts {
    const char* title;
    const char* body;
    const char* hint;
    // A small button that opens the ring of sample scenes.
    bool samplesButton = false;
    // Where the lines stand.
    double titleY = 50;
    double bodyY = 150;
    double hintY = 270;
    // The pages of how to play, in place of the body.
    bool howToPlayPages = false;
    // The spade and the run's finds, under the body.
    bool vaultContents = false;
};

inline constexpr InfoTexts vaultTexts{.title = "My Vault",
                                      .body =
                                          "User can see their Equipment and their Treasures here.",
                                      .hint = "Touch to go back.",
                                      .titleY = 22,
                                      .bodyY = 48,
                                      .vaultContents = true};
inline constexpr InfoTexts howToPlayTexts{.title = "How to play",
                                          .body = "",
                                          .hint = "Touch outside to go back.",
                                          .samplesButton = true,
                                          .titleY = 28,
                                          .hintY = 298,
                                          .howToPlayPages = true};

class InfoScreen final : public kv::Scene {
  public:
    InfoScreen(App& app, InfoTexts texts);
    ~InfoScreen() override;
    kv::LayoutSpace space() const override { return kv::LayoutSpace::Landscape; }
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
    HowToPlay* pages() const;

  private:
    // What created builds, dropped in one step by destroyed.
    struct View;

    void buildVault(View& v, kv::Group& view);
    // The finds as the hunt stands now: the vault outlives the finds made
    // while it is away.
    void showFinds();

    kv::Engine& engine_;
    const Hunt& hunt_;
    const InfoTexts texts_;
    std::unique_ptr<View> view_;
};

} // namespace korvella
