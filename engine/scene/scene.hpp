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
    // A scene that takes every finger on the screen at once (a game for
    // several players' fingers) gets each finger's phases, told apart by
    // TouchEvent::finger. Every other scene gets one finger at a time: the
    // first one down, until it lifts; the others are nobody's.
    virtual bool allFingers() const { return false; }
    // A scene that lays itself out on the whole screen (Engine::screenArea)
    // rather than its frame: it takes touches and is seen beyond the frame's
    // edges, and the pictures that dress the letterbox bars step aside for it.
    virtual bool fillsScreen() const { return false; }

    // The view is new and empty; build the screen's objects into it.
    virtual void created(Group& view) { (void)view; }
    virtual void entered() {}
    virtual void exited() {}
    // The view is about to be emptied and dropped.
    virtual void destroyed() {}
};

} // namespace kv
