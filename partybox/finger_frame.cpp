/*
 * Turns raw touch phases into single button presses and builds buttons and seat lookups around
 * that. addTapListener does the tracking, newButton draws a pill and attaches it, and
 * newMenuButton is a newButton with a fixed action. The two seat functions read the party round
 * held by the app.
 */
#include "partybox/finger_frame.hpp"

#include "game/new_menu.hpp"

#include <optional>
#include <utility>

namespace korvella::partybox {

void addTapListener(kv::Engine& engine, kv::DisplayObject& object, kv::Box area,
                    std::function<void()> tapped) {
    struct Press {
        std::optional<std::int64_t> finger;
    };
    // Shared ownership keeps the press state alive after this function returns, for as long as the
    // listener holds it.
    auto press = std::make_shared<Press>();
    kv::Engine* e = &engine;
    object.addTouchListener(kv::TouchListener::keyed(
        &object, [e, area, press, tapped = std::move(tapped)](const kv::TouchEvent& event) {
            switch (event.phase) {
            case kv::TouchPhase::Began:
                // A second finger is swallowed while the first is still down, so it can neither
                // take over the press nor trigger it.
                if (press->finger) return true;
                press->finger = event.finger;
                // Every phase of this finger comes here, wherever it goes.
                e->setFocus(event.target);
                event.target->alpha = 0.75;
                return true;
            case kv::TouchPhase::Moved:
                return true;
            case kv::TouchPhase::Ended:
            case kv::TouchPhase::Cancelled:
                break;
            }
            // With no press under way the finger is empty and compares unequal to any id, so a
            // stray end stops here too.
            if (press->finger != event.finger) return true;
            press->finger.reset();
            event.target->alpha = 1;
            // A cancelled touch, a scene already left or a lift outside the area restores the
            // button's look without the tap.
            if (event.phase == kv::TouchPhase::Ended && !event.sceneLeft &&
                area.contains({event.localX, event.localY}))
                tapped();
            return true;
        }));
}

kv::GroupRef newButton(kv::Engine& engine, kv::Group& parent, const ButtonDef& def,
                       std::function<void()> tapped) {
    auto button = engine.newGroup(parent, {.x = def.at.x, .y = def.at.y, .name = def.name});
    engine.newRect(*button, {.width = def.width,
                             .height = def.height,
                             .cornerRadius = def.height / 2,
                             .fill = {def.fill, 1},
                             .stroke = {{20, 0, 30}, 0.6},
                             .strokeWidth = 1.5});
    engine.newText(*button,
                   {.text = def.caption, .size = def.textSize, .bold = true, .colour = white});
    // The tap area is centred on the group: the default 110 by 34 gives -55 to 55 across and -17
    // to 17 down.
    addTapListener(engine, *button,
                   {-def.width / 2, -def.height / 2, def.width / 2, def.height / 2},
                   std::move(tapped));
    return button;
}

kv::GroupRef newMenuButton(kv::Engine& engine, kv::Group& parent, kv::Point at,
                           const std::string& name, double width, double height) {
    kv::Engine* e = &engine;
    return newButton(engine, parent,
                     {.caption = "MENU", .at = at, .width = width, .height = height, .name = name},
                     [e] {
                         e->console().write("menu");
                         goToNewMenu(*e, kv::Effect::CrossFade, 800);
                     });
}

std::string playerName(const App& app, int seat) {
    const PartyState& party = app.run.party;
    return party.round ? party.name(seat) : defaultName(seat);
}

int roundSeats(const App& app) {
    const PartyState& party = app.run.party;
    return party.round ? party.round->seatCount() : 0;
}

} // namespace korvella::partybox
