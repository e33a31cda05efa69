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
TouchInput::hitsAt(Point content, std::span<const Group* const> roots) {
    std::vector<std::shared_ptr<DisplayObject>> hits;
    // The bars of a letterboxed window are not the game's: nothing takes a
    // touch there, not even what a scene keeps beyond the screen's edges or
    // a frame picture that dresses the bars.
    if (content.x < 0 || content.x > contentWidth || content.y < 0 || content.y > contentHeight)
        return hits;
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

bool TouchInput::callListeners(DisplayObject& target, TouchPhase phase, Point content, Point start,
                               bool sceneLeft) {
    const Point p = toSpace(target, content);
    const Point s = toSpace(target, start);
    // The target's own units from its frame's: the groups between them.
    Affine toOwn = target.localTransform();
    for (const Group* up = target.parent(); up && !up->spaceRoot; up = up->parent())
        toOwn = up->localTransform() * toOwn;
    const Point local = toOwn.invertible() ? toOwn.inverse().apply(p) : Point{-1e9, -1e9};
    TouchEvent event{phase, &target, p.x, p.y, s.x, s.y, local.x, local.y, sceneLeft};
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

void TouchInput::cancelFocusIn(const Group& group) {
    const auto held = focus_.lock();
    if (!held) return;
    bool inside = false;
    for (const DisplayObject* up = held.get(); up && !inside; up = up->parent())
        inside = up == &group;
    if (!inside) return;
    // Still holding, so that the listener knows the touch for its own.
    callListeners(*held, TouchPhase::Cancelled, last_, start_, true);
    if (focus_.lock() == held) focus_.reset();
}

bool TouchInput::deliver(TouchPhase phase, Point content, std::span<const Group* const> roots) {
    if (phase == TouchPhase::Began) start_ = content;
    last_ = content;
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
