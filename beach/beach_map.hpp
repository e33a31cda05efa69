// The beach map: a world map with five beach markers, an information panel
// for each beach with Go and Close, a banner that must be touched first until
// Go has been pressed, and a bottom bar with the way back to the menu. The
// map shows the run's hunt: a badge on each beach whose treasures are all
// found, a star for it in the bottom bar (a touch on the star tells how its
// beach's hunt stands), the count on the panel's INFO, and a finale once
// every treasure is found.
#pragma once

#include "game/app.hpp"
#include "game/note_bubble.hpp"

#include <array>
#include <memory>
#include <optional>

namespace korvella::beach {

class BeachMap final : public kv::Scene {
  public:
    explicit BeachMap(App& app);
    ~BeachMap() override;
    kv::LayoutSpace space() const override { return kv::LayoutSpace::Landscape; }
    void created(kv::Group& view) override;
    void entered() override;
    void exited() override;
    void destroyed() override;

    bool touch1(const kv::TouchEvent& event);

    bool firsttime() const { return firsttime_; }
    bool finaleTouch(const kv::TouchEvent& event);
    // What bottom bar star p (1 to 3, the beaches with views) says of its
    // beach's hunt.
    std::string starNote(int p) const;

  private:
    struct Panel {
        kv::GroupRef group;
        std::array<std::shared_ptr<kv::Text>, 11> lines;
        // Go, Close, the third button and the ticket cover over Go.
        std::array<std::shared_ptr<kv::Image>, 4> buttons;
        // "Coming soon", for Go on a beach without views.
        std::shared_ptr<kv::Text> soon;
    };
    // What created builds, dropped in one step by destroyed.
    struct View;

    Panel buildPanel(kv::Group& view, const char* name, double dx, double buttonX);

    void lobtadd();
    void lobtremove();
    void mapbtadd();
    void mapbtremove();
    void mapmadd();
    void mapmremove();
    void hlab1add();
    void hlab1remove();
    void showinfo();
    void keepRowsApart(Panel& panel);
    void ftc();
    void hidePanels();
    // The description lines, or in their place what the hunt has found on
    // the beach.
    void showLines(bool huntFacts);
    void showHunt();
    void playFinale();
    void showStarNote(int p);
    kv::TouchListener handler() { return kv::TouchListener::method(this, &BeachMap::touch1); }

    kv::Engine& engine_;
    Hunt& hunt_;
    // Module state: outlasts the view, so a map built anew starts from it.
    bool firsttime_ = true;
    std::optional<int> banow_;
    // The cheers played in the run; their two sounds take turns by it.
    int cheers_ = 0;

    std::unique_ptr<View> view_;
};

} // namespace korvella::beach
