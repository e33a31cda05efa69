// The menu's companion module: loaded with the menu, never gone to, adds
// nothing to the menu.
#pragma once

#include "engine/scene/scene.hpp"

namespace korvella {

class Menub final : public kv::Scene {};

} // namespace korvella
