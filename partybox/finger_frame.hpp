// What the party box's games for every finger share: a button that answers
// the finger that pressed it (others may be down elsewhere at the time), the
// MENU button that leads home, the players' names, and the box's colours.
#pragma once

#include "game/app.hpp"

#include <functional>
#include <memory>
#include <string>

namespace korvella::partybox {

inline constexpr kv::Colour gold{255, 214, 90};
inline constexpr kv::Colour cream{255, 240, 200};
inline constexpr kv::Colour white{255, 255, 255};
inline constexpr kv::Colour night{28, 12, 48};

// `tapped` is told when the finger that pressed the object lifts over
// `area` (in the object's own units); other fingers' phases pass it by.
void addTapListener(kv::Engine& engine, kv::DisplayObject& object, kv::Box area,
                    std::function<void()> tapped);

struct ButtonDef {
    std::string caption;
    kv::Point at;
    double width = 110;
    double height = 34;
    std::string name;
    kv::Colour fill = {72, 164, 255};
    double textSize = 16;
};
// A rounded button with its caption, as a group centred on `at`.
kv::GroupRef newButton(kv::Engine& engine, kv::Group& parent, const ButtonDef& def,
                       std::function<void()> tapped);

// MENU: writes "menu" and leads to a fresh menu.
kv::GroupRef newMenuButton(kv::Engine& engine, kv::Group& parent, kv::Point at,
                           const std::string& name, double width = 110, double height = 34);

// The name of a seat of the party round when one was set up this run, else
// "Player N".
std::string playerName(const App& app, int seat);
// The seats of the round set up this run; 0 without one.
int roundSeats(const App& app);

} // namespace korvella::partybox
