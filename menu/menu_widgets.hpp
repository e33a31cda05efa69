// The menu's seven themed buttons and the few widget-kit calls the menu's
// dispatcher makes by name.
#pragma once

#include "game/app.hpp"

#include <functional>

namespace korvella {

// Title page and mode page buttons into hudGroup, each calling the
// dispatcher with its number.
void buildMenuButtons(App& app, kv::Group& hudGroup, const std::function<void(int)>& dispatch);

void setModeButton(App& app, const char* name, int icon, bool enabled);
bool widgetEnabled(App& app, const char* name);
std::shared_ptr<kv::DisplayObject> menuWidget(App& app, const char* name);
// Frees the names of the widgets in the menu's hudGroup for the next build.
void releaseMenuWidgets(App& app, const kv::Group& hudGroup);

} // namespace korvella
