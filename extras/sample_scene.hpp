// The ring of sample scenes scene1 ... scene4: each shows its number and, a
// second after it is entered, the memory the game's heap holds; only then
// does a touch lead on to the next scene of the ring. A small close button
// leads out of the ring to a menu built anew.
#pragma once

#include "game/app.hpp"

#include <memory>
#include <string>

namespace korvella {

// The text shown once the second has passed, for a heap of kb kilobytes.
std::string memUsageText(double kb);

class SampleScene final : public kv::Scene {
  public:
    // number: 1 to 4, its place in the ring.
    SampleScene(App& app, int number);
    ~SampleScene() override;
    void created(kv::Group& view) override;
    void entered() override;
    void exited() override;
    void destroyed() override;

    // On the background once the hint shows: acts when a touch begins, and
    // reports only that phase as handled.
    bool onTouch(const kv::TouchEvent& event);
    // On the close button: acts when a touch ends on it; a touch that begins
    // on it is its own, not the background's.
    bool closeTouch(const kv::TouchEvent& event);

  private:
    // What created builds, dropped in one step by destroyed.
    struct View;

    void showMem();
    void write(const char* moment);

    kv::Engine& engine_;
    const int number_;
    // The one-shot timer of the current visit, or none.
    kv::TimerHandle memTimer;
    std::unique_ptr<View> view_;
};

} // namespace korvella
