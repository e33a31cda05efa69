// A scene module: made when its name is first asked for, kept for the run
// (its members are the module-level state), with one view at a time that the
// scene manager creates, shows, hides and purges.
#pragma once

#include "engine/display/display_object.hpp"
#include "engine/scene/layout_space.hpp"

namespace kv {

class Scene {
  public:
    virtual ~Scene() = default;
    virtual LayoutSpace space() const { return LayoutSpace::Portrait; }

    // The view is new and empty; build the screen's objects into it.
    virtual void created(Group& view) { (void)view; }
    virtual void entered() {}
    virtual void exited() {}
    // The view is about to be emptied and dropped.
    virtual void destroyed() {}
};

} // namespace kv
