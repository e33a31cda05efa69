// The frame every party-box game shares: the festive background, the MENU
// button home, the game's name on a plate at the top, a hint along the
// bottom and an outcome that springs up; and the few vector pieces the games
// draw with (buttons, discs, text fitted to a width, sounds by cue).
#pragma once

#include "engine/engine.hpp"
#include "game/layer_stack.hpp"

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace korvella {

// The background's tag: a touch anywhere that no button takes lands on it.
inline constexpr int boxBackgroundTag = 101;
// The MENU button is the bottle screens' button 7, with its number.
inline constexpr int boxMenuTag = 7;

namespace boxColour {
inline constexpr kv::Colour ink{44, 12, 60};
inline constexpr kv::Colour gold{255, 214, 90};
inline constexpr kv::Colour cream{255, 240, 200};
inline constexpr kv::Colour white{255, 255, 255};
inline constexpr kv::Colour panel{34, 8, 62};
} // namespace boxColour

// The colours of a button: its face, its edge and its caption.
struct ButtonLook {
    kv::Colour face;
    kv::Colour edge;
    kv::Colour caption = boxColour::white;
};
namespace buttonLook {
inline constexpr ButtonLook pink{{255, 92, 170}, {120, 20, 70}};
inline constexpr ButtonLook blue{{56, 150, 255}, {16, 50, 120}};
inline constexpr ButtonLook green{{60, 196, 100}, {16, 90, 40}};
inline constexpr ButtonLook orange{{255, 150, 40}, {130, 56, 8}};
inline constexpr ButtonLook violet{{140, 90, 240}, {50, 20, 110}};
inline constexpr ButtonLook cream{{255, 240, 200}, {130, 90, 40}, {70, 30, 60}};
} // namespace buttonLook

struct ButtonDef {
    std::string caption;
    double x = 0;
    double y = 0;
    double width = 200;
    double height = 72;
    int tag = 0;
    std::string name = {};
    ButtonLook look = buttonLook::pink;
    double size = 28;
};

// A rounded button drawn in vectors: the group carries the tag and the
// listener, so a touch anywhere on it is the button's.
struct BoxButton {
    kv::GroupRef group;
    std::shared_ptr<kv::RoundedRect> face;
    std::shared_ptr<kv::Text> caption;
    int tag = 0;
    double maxCaption = 0;

    void setCaption(const std::string& text);
    // A disabled button is dimmed and carries no tag: it still takes the
    // touch, so nothing beneath acts, but the handler sees no button.
    void setEnabled(bool enabled);
    bool enabled() const { return group && group->id.has_value(); }
    void setLook(const ButtonLook& look);
};
BoxButton newBoxButton(kv::Engine& engine, kv::Group& parent, const ButtonDef& def,
                       const kv::TouchListener& listener);
// The blue − and + either side of a count a screen keeps, "fewer" at x 190
// and "more" at 450, on the row at `y`.
struct FewerMoreDef {
    double y = 0;
    double width = 72;
    double height = 60;
    double size = 36;
    int fewerTag = 0;
    int moreTag = 0;
};
std::pair<BoxButton, BoxButton> newFewerMore(kv::Engine& engine, kv::Group& parent,
                                             const FewerMoreDef& def,
                                             const kv::TouchListener& listener);

// A filled circle.
std::shared_ptr<kv::RoundedRect> newDisc(kv::Engine& engine, kv::Group& parent, double x, double y,
                                         double radius, kv::Paint fill,
                                         const std::string& name = {});
// A dark panel with a gold edge, for cards and boards.
std::shared_ptr<kv::RoundedRect> newPanel(kv::Engine& engine, kv::Group& parent, double x, double y,
                                          double width, double height,
                                          const std::string& name = {});

// The text at `size`, or smaller where it would be wider than `maxWidth`.
void fitText(kv::Text& text, double size, double maxWidth);

// The sounds of a game, each named by what it means (a cue), so that the
// files stand in one small table per game.
struct SoundCue {
    const char* cue;
    const char* file;
};
class BoxSounds {
  public:
    // The party-box games' channels, clear of the widget kit's (1 to 5), the
    // cheer's (8) and the beach's (10 to 19); a cue plays on its own, so a
    // tick never cuts a bang short.
    static constexpr int firstChannel = 20;

    void load(kv::Engine& engine, std::span<const SoundCue> cues);
    void play(const std::string& cue) const;

  private:
    kv::Engine* engine_ = nullptr;
    std::vector<std::string> cues_;
    std::vector<kv::Sound> sounds_;
};

struct BoxFrameDef {
    std::string title;
    // The canvas (portrait, 640 x 960) or the landscape frame, which the
    // frame lays out as a canvas turned on its side at half size (960 x 640).
    kv::LayoutSpace space = kv::LayoutSpace::Canvas;
    std::string hint = {};
};

class BoxFrame {
  public:
    // The layer stack, background (tag 101), MENU (tag 7), title and hint.
    // `listener` goes on the background and the MENU button.
    void build(kv::Engine& engine, kv::Group& view, const BoxFrameDef& def,
               const kv::TouchListener& listener);
    void clear();

    // Width and height in the units the games lay out in.
    double width() const { return width_; }
    double height() const { return height_; }
    // Landscape scenes lay out at twice their frame's units: a touch point
    // times this is in layout units.
    double touchScale() const { return touchScale_; }

    LayerStack layers;
    std::shared_ptr<kv::Image> background;
    std::shared_ptr<kv::Image> menu;
    std::shared_ptr<kv::Text> title;
    std::shared_ptr<kv::Text> hint;

    void setHint(const std::string& text);
    // A small plate at the top right (the pack a game's dares come from);
    // none for an empty text.
    void setBadge(const std::string& text);
    // The outcome springs up centred at height y over everything else.
    void showOutcome(const std::string& text, double y);
    void hideOutcome();
    bool outcomeShown() const { return outcome_ && outcome_->alpha > 0; }
    const std::string& outcomeText() const;

  private:
    kv::Engine* engine_ = nullptr;
    double width_ = 640;
    double height_ = 960;
    double touchScale_ = 1;
    std::shared_ptr<kv::RoundedRect> hintPlate_;
    std::shared_ptr<kv::RoundedRect> badgePlate_;
    std::shared_ptr<kv::Text> badge_;
    kv::GroupRef outcome_;
    std::shared_ptr<kv::RoundedRect> outcomePlate_;
    std::shared_ptr<kv::Text> outcomeText_;
};

// What MENU does on every party-box game: writes "7" and returns to a menu
// built anew, as the bottle screens' button 7 does.
void goHomeFromBox(kv::Engine& engine);

// A press that began on this screen and where: its tag (0 for none), point
// and time. A release acts only on the object the press began on, so a
// finger that slides off a button lets it go, and a touch that began before
// the screen came in acts on nothing.
struct BoxPress {
    bool down = false;
    int tag = 0;
    kv::Point at{};
    double time = 0;

    void begin(const kv::TouchEvent& event, double now, double touchScale = 1);
    // The tag to act on when the press ends here; 0 for nothing.
    int release(const kv::TouchEvent& event);
    void cancel() { down = false; }
    // A touch taken through its phases: begun, kept while it moves,
    // cancelled, or released, when the tag to act on comes back (0 for
    // nothing). Nothing while the press goes on.
    std::optional<int> follow(const kv::TouchEvent& event, double now, double touchScale = 1);
};

} // namespace korvella
