// Touch delivery. Each phase goes to the topmost object under the finger that
// has a listener, then downwards until a listener reports it handled. Hidden
// or fully transparent objects, and all inside such groups, take no touches.
// An object holding the focus gets every phase wherever the finger is, until
// it gives the focus up.
#pragma once

#include "engine/display/display_object.hpp"

#include <memory>
#include <span>
#include <vector>

namespace kv {

class TouchInput {
  public:
    // The roots are searched in order, the first being the topmost; each is
    // in content coordinates, or is a frame's root group placed in them.
    // Returns whether some listener handled it.
    bool deliver(TouchPhase phase, Point content, std::span<const Group* const> roots);

    // The object holding the focus gets the cancelled phase (marked as its
    // scene being left) and loses the focus, if it lies inside the group.
    void cancelFocusIn(const Group& group);

    void setFocus(DisplayObject* object);
    void releaseFocus() { focus_.reset(); }
    DisplayObject* focus() const { return focus_.lock().get(); }
    bool hasFocus(const DisplayObject* object) const { return object && focus() == object; }

    // Every object with a listener under the point, topmost first.
    static std::vector<std::shared_ptr<DisplayObject>> hitsAt(Point content,
                                                              std::span<const Group* const> roots);
    // A content point in the layout space of the object's scene.
    static Point toSpace(const DisplayObject& object, Point content);

  private:
    static bool callListeners(DisplayObject& target, TouchPhase phase, Point content, Point start,
                              bool sceneLeft = false);

    std::weak_ptr<DisplayObject> focus_;
    Point start_;
    Point last_;
};

} // namespace kv
