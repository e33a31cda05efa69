#include "engine/input/touch_input.hpp"

#include "engine/display/content_area.hpp"

namespace kv {

namespace {

bool takesTouches(const DisplayObject& object) {
    return object.visible && object.alpha > 0;
}

void collect(const DisplayObject& object, Point inParent,
             std::vector<std::shared_ptr<DisplayObject>>& hits);

// Children from the top down: later children lie above earlier ones. A child
// whose bounds the point misses holds nothing under the finger, however many
// objects it holds; the rest are judged exactly. Leaves are judged here, in
// one loop, since a scene may hold thousands of them.
void collectChildren(const Group& group, Point p,
                     std::vector<std::shared_ptr<DisplayObject>>& hits) {
    const auto children = group.children();
    const auto bounds = group.childHitBounds();
    for (std::size_t i = children.size(); i-- > 0;) {
        if (!bounds[i].contains(p)) continue;
        const DisplayObject& child = *children[i];
        if (child.kind() == ObjectKind::Group) {
            collect(child, p, hits);
            continue;
        }
        if (!child.hasTouchListener() || !takesTouches(child)) continue;
        const Affine local = child.localTransform();
        if (local.invertible() && child.containsLocal(local.inverse().apply(p)))
            hits.push_back(children[i]);
    }
}

// Depth first from the top: a group's children lie above the group's own
// area. The point is carried down in each group's own units, so no object
// needs its whole chain of transforms.
void collect(const DisplayObject& object, Point inParent,
             std::vector<std::shared_ptr<DisplayObject>>& hits) {
    if (!takesTouches(object)) return;
    if (object.kind() != ObjectKind::Group && !object.hasTouchListener()) return;
    const Affine local = object.localTransform();
    if (!local.invertible()) return;
    const Point p = local.inverse().apply(inParent);
    if (object.kind() == ObjectKind::Group)
        collectChildren(static_cast<const Group&>(object), p, hits);
    if (object.hasTouchListener() && object.containsLocal(p))
        hits.push_back(const_cast<DisplayObject&>(object).shared_from_this());
}

} // namespace

std::vector<std::shared_ptr<DisplayObject>>
TouchInput::hitsAt(Point content, std::span<const Group* const> roots, Box reach) {
    std::vector<std::shared_ptr<DisplayObject>> hits;
    // The bars of a letterboxed window are not the game's: nothing takes a
    // touch there, not even what a scene keeps beyond the screen's edges or
    // a frame picture that dresses the bars; but a scene that fills the
    // screen reaches into them.
    if (!reach.contains(content)) return hits;
    for (const Group* root : roots) {
        if (!root) continue;
        // A frame's root carries its frame's placement; other roots are in
        // content space themselves, only their children move.
        if (root->spaceRoot)
            collect(*root, content, hits);
        else if (takesTouches(*root))
            collectChildren(*root, content, hits);
    }
    return hits;
}

Point TouchInput::toSpace(const DisplayObject& object, Point content) {
    const DisplayObject* root = nullptr;
    for (const DisplayObject* up = &object; up; up = up->parent()) {
        if (up->kind() == ObjectKind::Group && static_cast<const Group*>(up)->spaceRoot) {
            root = up;
            break;
        }
    }
    if (!root) return content;
    // The frame's own placement alone: a scene sliding or fading in during a
    // change is touched where it will stand.
    const Affine toContent = root->localTransform();
    return toContent.invertible() ? toContent.inverse().apply(content) : content;
}

bool TouchInput::callListeners(DisplayObject& target, TouchPhase phase, const Finger& finger,
                               bool sceneLeft) {
    const Point p = toSpace(target, finger.last);
    const Point s = toSpace(target, finger.start);
    // The target's own units from its frame's: the groups between them.
    Affine toOwn = target.localTransform();
    for (const Group* up = target.parent(); up && !up->spaceRoot; up = up->parent())
        toOwn = up->localTransform() * toOwn;
    const Point local = toOwn.invertible() ? toOwn.inverse().apply(p) : Point{-1e9, -1e9};
    TouchEvent event{phase, &target, p.x, p.y, s.x, s.y, local.x, local.y, sceneLeft, finger.id};
    // Put back after: a listener may leave its scene, which cancels another
    // finger's touch in the middle of this one.
    const std::int64_t outer = current_;
    current_ = finger.id;
    // A copy: a listener may detach itself or others while it runs.
    const std::vector<TouchListener> listeners = target.touchListeners();
    bool handled = false;
    for (const auto& listener : listeners)
        handled = listener(event) || handled;
    current_ = outer;
    return handled;
}

const TouchInput::Finger* TouchInput::find(std::int64_t id) const {
    for (const Finger& finger : fingers_)
        if (finger.id == id) return &finger;
    return nullptr;
}

void TouchInput::setFocus(DisplayObject* object) {
    Finger* finger = find(current_);
    if (!finger) return;
    if (!object) {
        finger->focus.reset();
        return;
    }
    finger->focus = object->weak_from_this();
}

void TouchInput::releaseFocus() {
    if (Finger* finger = find(current_)) finger->focus.reset();
}

bool TouchInput::hasFocus(const DisplayObject* object) const {
    if (!object) return false;
    for (const Finger& finger : fingers_)
        if (finger.focus.lock().get() == object) return true;
    return false;
}

void TouchInput::cancelFocusIn(const Group& group) {
    // By id, not by place: a listener may press or lift other fingers.
    std::vector<std::int64_t> held;
    for (const Finger& finger : fingers_)
        if (!finger.focus.expired()) held.push_back(finger.id);
    for (const std::int64_t id : held) {
        const Finger* finger = find(id);
        const auto focus = finger ? finger->focus.lock() : nullptr;
        if (!focus) continue;
        bool inside = false;
        for (const DisplayObject* up = focus.get(); up && !inside; up = up->parent())
            inside = up == &group;
        if (!inside) continue;
        // Still holding, so that the listener knows the touch for its own.
        const Finger copy = *finger;
        callListeners(*focus, TouchPhase::Cancelled, copy, true);
        if (Finger* still = find(id); still && still->focus.lock() == focus) still->focus.reset();
    }
}

void TouchInput::forget(std::int64_t id) {
    std::erase_if(fingers_, [id](const Finger& f) { return f.id == id; });
}

bool TouchInput::deliver(std::int64_t id, TouchPhase phase, Point content,
                         std::span<const Group* const> roots) {
    current_ = id;
    Finger* finger = find(id);
    if (phase == TouchPhase::Began) {
        // Pressed again while down: a new press of the same finger, its
        // focus kept.
        if (!finger) finger = &fingers_.emplace_back(Finger{id, {}, content, content});
        finger->start = content;
    } else if (!finger) {
        return false;
    }
    finger->last = content;
    // Delivered from a copy: listeners may press, lift or cancel fingers,
    // which moves the list.
    const Finger touching = *finger;
    const bool ends = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    bool handled = false;
    if (const auto held = touching.focus.lock()) {
        callListeners(*held, phase, touching);
        handled = true;
    } else {
        for (const auto& hit : hitsAt(content, roots, reach_)) {
            // A listener of an earlier object may have taken the focus or
            // hidden this one; the rule is judged against the tree as it
            // was touched.
            if (callListeners(*hit, phase, touching)) {
                handled = true;
                break;
            }
            if (const Finger* now = find(id); now && !now->focus.expired()) {
                handled = true;
                break;
            }
        }
    }
    if (ends) std::erase_if(fingers_, [id](const Finger& f) { return f.id == id; });
    return handled;
}

} // namespace kv
