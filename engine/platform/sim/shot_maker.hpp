// Renders the stage headless to a PNG, as the window would show it.
#pragma once

#include "engine/display/display_object.hpp"
#include "engine/render/presentation.hpp"

#include <memory>
#include <string>

namespace kv::sim {

class ShotMaker {
  public:
    virtual ~ShotMaker() = default;
    virtual bool shot(const Group& stage, const Presentation& presentation,
                      const std::string& path) = 0;
};

// Null when no headless GL context can be had; the reason is on stderr.
std::unique_ptr<ShotMaker> makeOffscreenShotMaker();

} // namespace kv::sim
