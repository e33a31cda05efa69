// The menu's third page: the player slider, the theme icon bar, the topic
// radio buttons and the bottle row, each group framed by a border.
#pragma once

#include "frame/app.hpp"

namespace korvella {

void buildSetupPage(App& app, kv::Group& hudGroup);

} // namespace korvella
