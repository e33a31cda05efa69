// The info screens myvalut (the vault) and howtoplay: a background and three
// lines of fixed text on the landscape frame; a touch anywhere leads back to
// a menu built anew.
#pragma once

#include "frame/app.hpp"

#include <memory>

namespace korvella {

struct InfoTexts {
    const char* title;
    const char* body;
    const char* hint;
};

inline constexpr InfoTexts vaultTexts{"This will be our Vault menu",
                                      "User can see thier Equipment and thier Treasures here.",
                                      "Touch to go back."};
inline constexpr InfoTexts howToPlayTexts{"How to play", "General instructions on the game.",
                                          "Touch to go back."};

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

  private:
    kv::Engine& engine_;
    const InfoTexts texts_;
    std::shared_ptr<kv::Image> background_;
};

} // namespace korvella
