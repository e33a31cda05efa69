#include "engine/input/touch_input.hpp"

namespace kv {

namespace {

bool takesTouches(const DisplayObject& object) {
    return object.visible && object.alpha > 0;
}

// Depth first from the top: children above their group's own area, later
// children above earlier ones. The point is carried down in each group's own
// units so no object needs its whole chain of transforms.
void collect(const DisplayObject& object, Point inParent,
             std::vector<std::shared_ptr<DisplayObject>>& hits) {
    if (!takesTouches(object)) return;
    const bool isGroup = object.kind() == ObjectKind::Group;
    if (!isGroup && !object.hasTouchListener()) return;
    const Affine local = object.localTransform();
    if (!local.invertible()) return;
    const Point p = local.inverse().apply(inParent);
    if (isGroup) {
        const auto& children = static_cast<const Group&>(object).children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            collect(**it, p, hits);
    }
    if (object.hasTouchListener() && object.containsLocal(p))
        hits.push_back(const_cast<DisplayObject&>(object).shared_from_this());
}

} // namespace

std::vector<std::shared_ptr<DisplayObject>>
TouchInput::hitsAt(Point content, std::span<const Group* const> roots) {
    std::vector<std::shared_ptr<DisplayObject>> hits;
    for (const Group* root : roots) {
        if (!root) continue;
        // Roots are in content space themselves; only their children move.
        if (!takesTouches(*root)) continue;
        const auto& children = root->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            collect(**it, content, hits);
    }
    return hits;
}

Point TouchInput::toFrame(const DisplayObject& object, Point content) {
    const DisplayObject* frame = nullptr;
    for (const DisplayObject* up = &object; up; up = up->parent()) {
        if (up->kind() == ObjectKind::Group && static_cast<const Group*>(up)->frameRoot) {
            frame = up;
            break;
        }
    }
    if (!frame) return content;
    const Affine toContent = frame->worldTransform();
    return toContent.invertible() ? toContent.inverse().apply(content) : content;
}

bool TouchInput::callListeners(DisplayObject& target, TouchPhase phase, Point content,
                               Point start) {
    const Point p = toFrame(target, content);
    const Point s = toFrame(target, start);
    TouchEvent event{phase, &target, p.x, p.y, s.x, s.y};
    // A copy: a listener may detach itself or others while it runs.
    const std::vector<TouchListener> listeners = target.touchListeners();
    bool handled = false;
    for (const auto& listener : listeners)
        handled = listener(event) || handled;
    return handled;
}

void TouchInput::setFocus(DisplayObject* object) {
    if (!object) {
        focus_.reset();
        return;
    }
    focus_ = object->weak_from_this();
}

bool TouchInput::deliver(TouchPhase phase, Point content, std::span<const Group* const> roots) {
    if (phase == TouchPhase::Began) start_ = content;
    if (const auto held = focus_.lock()) {
        callListeners(*held, phase, content, start_);
        return true;
    }
    for (const auto& hit : hitsAt(content, roots)) {
        // A listener of an earlier object may have taken the focus or hidden
        // this one; the rule is judged against the tree as it was touched.
        if (callListeners(*hit, phase, content, start_)) return true;
        if (focus_.lock()) return true;
    }
    return false;
}

} // namespace kv
