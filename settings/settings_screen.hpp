// The settings screen, reached from the title page: sound, music and
// vibration, whether to keep anything on this device, and a way to forget
// every saved byte. Every switch writes its console line ("music off").
#pragma once

#include "game/app.hpp"
#include "game/question_panel.hpp"

#include <memory>
#include <string>
#include <vector>

namespace korvella {

class SettingsScreen final : public kv::Scene {
  public:
    explicit SettingsScreen(App& app);
    ~SettingsScreen() override;
    kv::LayoutSpace space() const override { return kv::LayoutSpace::Portrait; }
    void created(kv::Group& view) override;
    void entered() override;
    void destroyed() override;

  private:
    struct View;
    enum class Row { Sound, Music, Vibration, Keep };
    bool touched(const kv::TouchEvent& event);
    void flip(Row row);
    void show();
    void askForget();

    App& app_;
    kv::Engine& engine_;
    std::unique_ptr<View> view_;
};

} // namespace korvella
