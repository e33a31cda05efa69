// Touch delivery. Each phase goes to the topmost object under the finger that
// has a listener, then downwards until a listener reports it handled. Hidden
// or fully transparent objects, and all inside such groups, take no touches.
// An object holding a finger's focus gets every phase of that finger wherever
// it is, until it gives the focus up or the finger lifts. Each finger has its
// own focus and its own start.
#pragma once

#include "engine/display/content_area.hpp"
#include "engine/display/display_object.hpp"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace kv {

class TouchInput {
  public:
    // One phase of a finger. The roots are searched in order, the first being
    // the topmost; each is in content coordinates, or is a frame's root group
    // placed in them. A phase other than the began one of a finger that is
    // not down (no began phase since its last end) reaches nobody: a lift
    // with no press is no tap. Returns whether some listener handled it.
    bool deliver(std::int64_t finger, TouchPhase phase, Point content,
                 std::span<const Group* const> roots);
    // Where a press may begin, in content units: the content area, or more
    // of the screen for a scene that fills it.
    void setReach(Box reach) { reach_ = reach; }

    // Each finger whose focus lies inside the group gets the cancelled phase
    // there (marked as its scene being left) and loses the focus; the
    // fingers stay down.
    void cancelFocusIn(const Group& group);

    // The focus of the finger whose phase is being delivered (outside a
    // delivery, of the last finger delivered), while it is down: that finger
    // ends its touch with the focus gone.
    void setFocus(DisplayObject* object);
    void releaseFocus();
    // Whether any finger's focus is the object.
    bool hasFocus(const DisplayObject* object) const;
    bool down(std::int64_t finger) const { return find(finger) != nullptr; }
    // A finger that lifted where its phases are no longer handed on (the
    // scene it pressed on took every finger, the one now does not): no
    // longer down, and nobody is told.
    void forget(std::int64_t finger);
    std::size_t fingersDown() const { return fingers_.size(); }

    // Every object with a listener under the point, topmost first.
    static std::vector<std::shared_ptr<DisplayObject>>
    hitsAt(Point content, std::span<const Group* const> roots, Box reach = contentBox());
    static constexpr Box contentBox() { return {0, 0, contentWidth, contentHeight}; }
    // A content point in the layout space of the object's scene.
    static Point toSpace(const DisplayObject& object, Point content);

  private:
    struct Finger {
        std::int64_t id = 0;
        std::weak_ptr<DisplayObject> focus;
        Point start;
        Point last;
    };
    const Finger* find(std::int64_t id) const;
    Box reach_ = contentBox();
    Finger* find(std::int64_t id) {
        return const_cast<Finger*>(static_cast<const TouchInput*>(this)->find(id));
    }
    bool callListeners(DisplayObject& target, TouchPhase phase, const Finger& finger,
                       bool sceneLeft = false);

    // Every finger down, in the order they came down: a handful at most.
    std::vector<Finger> fingers_;
    std::int64_t current_ = 0;
};

} // namespace kv
