#include "engine/display/display_object.hpp"

#include "engine/core/number_text.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

namespace kv {

std::string DisplayObject::kindName() const {
    switch (kind_) {
    case ObjectKind::Group:
        return "group";
    case ObjectKind::Image:
        return "image";
    case ObjectKind::Text:
        return "text";
    case ObjectKind::Rect:
        return "rect";
    }
    return "object";
}

void DisplayObject::removeSelf() {
    if (parent_) parent_->remove(this);
}

void DisplayObject::toFront() {
    if (parent_) parent_->moveToFront(this);
}

void DisplayObject::toBack() {
    if (parent_) parent_->moveToBack(this);
}

Affine DisplayObject::localTransform() const {
    return Affine::of(x, y, rotation, xScale, yScale);
}

Affine DisplayObject::worldTransform() const {
    Affine world = localTransform();
    // Parents multiply on the left, so a point goes through the object's own transform first and
    // the root's last.
    for (const Group* up = parent_; up; up = up->parent_)
        world = up->localTransform() * world;
    return world;
}

void DisplayObject::addTouchListener(TouchListener listener) {
    for (const auto& existing : listeners_)
        if (existing.sameAs(listener)) return;
    listeners_.push_back(std::move(listener));
}

void DisplayObject::removeTouchListener(const TouchListener& listener) {
    std::erase_if(listeners_,
                  [&](const TouchListener& existing) { return existing.sameAs(listener); });
}

namespace {

// The box carried through a transform, as the box around its four corners,
// widened a hair so that a point on an edge, carried back the other way
// with its own rounding, is never judged outside.
Box boundsThrough(const Affine& m, const Box& box) {
    // Must come before the finiteness check: an empty box has infinite sides and would otherwise
    // turn into one that covers everything. The negation makes a box with a NaN side empty too.
    if (!(box.x0 <= box.x1 && box.y0 <= box.y1)) return Box::none();
    // Something in it is looked into wherever the finger is.
    if (!std::isfinite(box.x0) || !std::isfinite(box.y0) || !std::isfinite(box.x1) ||
        !std::isfinite(box.y1))
        return Box::all();
    Box out = Box::none();
    // All four corners count, since a turn can make any of them the outermost. At 90 degrees a box
    // from 0, 0 to 10, 20 becomes -20 to 0 across and 0 to 10 down.
    for (const Point corner : {Point{box.x0, box.y0}, Point{box.x1, box.y0}, Point{box.x0, box.y1},
                               Point{box.x1, box.y1}}) {
        const Point p = m.apply(corner);
        out.x0 = std::min(out.x0, p.x);
        out.y0 = std::min(out.y0, p.y);
        out.x1 = std::max(out.x1, p.x);
        out.y1 = std::max(out.y1, p.y);
    }
    // Grows with the coordinates, as rounding error does: a box reaching 1000 is widened by about
    // 0.000001.
    const double pad =
        1e-9 *
        (1 + std::max({std::abs(out.x0), std::abs(out.x1), std::abs(out.y0), std::abs(out.y1)}));
    return {out.x0 - pad, out.y0 - pad, out.x1 + pad, out.y1 + pad};
}

// A box `reach` around a point, widened a hair as boundsThrough widens one.
Box boundsAround(double px, double py, double reach) {
    const double pad = 1e-9 * (1 + std::abs(px) + std::abs(py) + reach);
    return {px - reach - pad, py - reach - pad, px + reach + pad, py + reach + pad};
}

void grow(Box& into, const Box& box) {
    into.x0 = std::min(into.x0, box.x0);
    into.y0 = std::min(into.y0, box.y0);
    into.x1 = std::max(into.x1, box.x1);
    into.y1 = std::max(into.y1, box.y1);
}

} // namespace

const Box& DisplayObject::freshHitBounds() const {
    boundsFresh_ = true;
    // Hidden or transparent: no touch lands in it. What lies inside is left
    // as it is until it shows again.
    if (!visible || !(alpha > 0)) {
        hitBounds_ = Box::none();
        return hitBounds_;
    }
    if (withinBounds_ < 0) withinBounds_ = takesTouchesWithinBounds() ? 1 : 0;
    if (!withinBounds_) {
        hitBounds_ = Box::all();
        return hitBounds_;
    }
    if (kind_ != ObjectKind::Group) {
        // Whatever its turn, the box stays within its farthest corner's
        // reach of the object's point: no sine or cosine for the many
        // pictures that move every frame.
        if (reach_ < 0) {
            const Box box = ownHitBox();
            if (box.x0 <= box.x1 && box.y0 <= box.y1) {
                const double across = std::max(std::abs(box.x0), std::abs(box.x1));
                const double down = std::max(std::abs(box.y0), std::abs(box.y1));
                reach_ = std::sqrt(across * across + down * down);
            } else {
                // An empty box: nothing of it takes a touch.
                reach_ = std::numeric_limits<double>::quiet_NaN();
            }
        }
        if (std::isnan(reach_)) {
            hitBounds_ = Box::none();
            return hitBounds_;
        }
        const double reach = reach_ * std::max(std::abs(xScale), std::abs(yScale));
        if (!std::isfinite(reach)) {
            hitBounds_ = Box::all();
            return hitBounds_;
        }
        scaledReach_ = reach;
        hitBounds_ = boundsAround(x, y, reach);
        return hitBounds_;
    }
    const Affine local = localTransform();
    // Squashed to nothing: a point cannot be carried into it.
    if (!local.invertible()) {
        hitBounds_ = Box::none();
        return hitBounds_;
    }
    Box own = ownHitBox();
    grow(own, static_cast<const Group&>(*this).childHitUnion());
    hitBounds_ = boundsThrough(local, own);
    return hitBounds_;
}

Group::~Group() {
    // Children referenced elsewhere outlive the group and must not keep a pointer to it.
    for (const auto& child : children())
        child->parent_ = nullptr;
}

bool Group::takesTouchesWithinBounds() const {
    // Compares the exact type, so a subclass answers no unless it overrides this.
    return typeid(*this) == typeid(Group);
}

std::span<const Box> Group::childHitBounds() const {
    const std::size_t count = children_.size();
    if (rereadAll_) {
        childBounds_.resize(count);
        // The box around them all is kept in registers: grown through
        // memory, every child would wait on the store of the one before.
        constexpr Box none = Box::none();
        double x0 = none.x0, y0 = none.y0, x1 = none.x1, y1 = none.y1;
        // The children lie wherever they were made: asked for a few ahead,
        // their fields arrive while the ones before are read.
        constexpr std::size_t ahead = 8;
        for (std::size_t i = head_; i < count; ++i) {
            if (i + ahead < count) {
                const char* next = reinterpret_cast<const char*>(children_[i + ahead].get());
                __builtin_prefetch(next);
                __builtin_prefetch(next + 64);
                __builtin_prefetch(next + 128);
            }
            const DisplayObject& child = *children_[i];
            Box bounds;
            // A child that only moved or turned since: its point and reach.
            if (!child.boundsFresh_ && child.scaledReach_ >= 0) {
                child.boundsFresh_ = true;
                bounds = boundsAround(child.x, child.y, child.scaledReach_);
                child.hitBounds_ = bounds;
            } else {
                bounds = child.hitBounds();
            }
            childBounds_[i] = bounds;
            x0 = std::min(x0, bounds.x0);
            y0 = std::min(y0, bounds.y0);
            x1 = std::max(x1, bounds.x1);
            y1 = std::max(y1, bounds.y1);
        }
        childUnion_ = {x0, y0, x1, y1};
        staleSlots_.clear();
        rereadAll_ = false;
    } else if (!staleSlots_.empty()) {
        for (const std::size_t slot : staleSlots_)
            if (slot >= head_ && slot < count) childBounds_[slot] = children_[slot]->hitBounds();
        staleSlots_.clear();
        // A child may have shrunk: the box around them is made anew.
        constexpr Box none = Box::none();
        double x0 = none.x0, y0 = none.y0, x1 = none.x1, y1 = none.y1;
        for (std::size_t i = head_; i < count; ++i) {
            const Box& bounds = childBounds_[i];
            x0 = std::min(x0, bounds.x0);
            y0 = std::min(y0, bounds.y0);
            x1 = std::max(x1, bounds.x1);
            y1 = std::max(y1, bounds.y1);
        }
        childUnion_ = {x0, y0, x1, y1};
    }
    return {childBounds_.data() + head_, count - head_};
}

void Group::membershipChanged() {
    // Slots noted before a shift may now belong to other children, so they are dropped and
    // everything is read again.
    rereadAll_ = true;
    staleSlots_.clear();
    boundsChanged();
}

void Group::renumber(std::size_t from) {
    for (std::size_t i = from; i < children_.size(); ++i)
        children_[i]->slot_ = i;
}

// Leaves childBounds_ at the old places, so membershipChanged has to follow.
void Group::compact() {
    children_.erase(children_.begin(), children_.begin() + static_cast<std::ptrdiff_t>(head_));
    head_ = 0;
    renumber(0);
}

void Group::insert(const ObjectRef& child) {
    insertAt(size(), child);
}

void Group::insertAt(std::size_t index, const ObjectRef& child) {
    if (!child || child.get() == this) return;
    // Keep the object alive while it changes groups.
    const ObjectRef keep = child;
    // Also handles a move within this group: the index counts places after the child has left.
    // With A, B, C, putting A at 2 gives B, C, A.
    if (keep->parent_) keep->parent_->remove(keep.get());
    // insert passes the size from before that removal, which can be one too many.
    index = std::min(index, size());
    if (index == 0 && head_ > 0) {
        // Into the room that children taken from the bottom left.
        --head_;
        children_[head_] = keep;
        keep->slot_ = head_;
    } else {
        const std::size_t at = head_ + index;
        children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(at), keep);
        renumber(at);
    }
    keep->parent_ = this;
    membershipChanged();
}

void Group::remove(DisplayObject* child) {
    if (!child || child->parent_ != this) return;
    const std::size_t slot = child->slot_;
    // Let go after the list is in order again: the child may be the last
    // reference to things that remove themselves too.
    const ObjectRef gone = std::move(children_[slot]);
    child->parent_ = nullptr;
    if (slot == head_) {
        ++head_;
        if (head_ == children_.size()) {
            children_.clear();
            head_ = 0;
        } else if (head_ > children_.size() / 2) {
            // With 5 slots the third removal from the bottom makes head_ 3, above 5 / 2 = 2, and
            // the 2 children left move down to slots 0 and 1.
            compact();
        }
    } else {
        children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(slot));
        renumber(slot);
    }
    membershipChanged();
}

void Group::clear() {
    // Links are cut before the list goes, so a child that calls removeSelf as it dies finds no
    // parent.
    for (const auto& child : children())
        child->parent_ = nullptr;
    // Moved out first, as in remove.
    const std::vector<ObjectRef> gone = std::move(children_);
    children_.clear();
    head_ = 0;
    membershipChanged();
}

void Group::moveToFront(DisplayObject* child) {
    if (!child || child->parent_ != this) return;
    // Slots count from the start of children_, gaps included, so head_ is not added.
    const std::size_t slot = child->slot_;
    std::rotate(children_.begin() + static_cast<std::ptrdiff_t>(slot),
                children_.begin() + static_cast<std::ptrdiff_t>(slot) + 1, children_.end());
    renumber(slot);
    membershipChanged();
}

void Group::moveToBack(DisplayObject* child) {
    if (!child || child->parent_ != this) return;
    const std::size_t slot = child->slot_;
    // Starts at head_, as the slots below it hold no child.
    std::rotate(children_.begin() + static_cast<std::ptrdiff_t>(head_),
                children_.begin() + static_cast<std::ptrdiff_t>(slot),
                children_.begin() + static_cast<std::ptrdiff_t>(slot) + 1);
    renumber(head_);
    membershipChanged();
}

DisplayObject* Group::find(const std::string& objectName) const {
    for (const auto& child : children()) {
        // A child's name is checked before its subtree, and its subtree before the next sibling.
        if (child->name == objectName) return child.get();
        if (child->kind() == ObjectKind::Group)
            if (auto* inner = static_cast<const Group&>(*child).find(objectName)) return inner;
    }
    return nullptr;
}

// Carries the point down into each child's units until one takes it. The skips go with those in
// hitBounds: a child accepted here but given an empty box there would be passed by.
bool Group::containsLocal(Point local) const {
    for (const auto& child : children()) {
        if (!child->visible || child->alpha <= 0) continue;
        const Affine toChild = child->localTransform();
        if (!toChild.invertible()) continue;
        if (child->containsLocal(toChild.inverse().apply(local))) return true;
    }
    return false;
}

Image::Image(ImageRef src, double w, double h)
    : DisplayObject(ObjectKind::Image), source(std::move(src)), width(this, w), height(this, h) {}

void Image::dumpExtra(std::string& line) const {
    line += " file=";
    line += source ? source->file : "-";
    if (mask) {
        line += " mask=" + mask->file;
        line += " maskX=" + numberText(maskX);
    }
}

Text::Text(FontRef face, std::string text, double size, bool bold)
    : DisplayObject(ObjectKind::Text), face_(std::move(face)), text_(std::move(text)), size_(size),
      bold_(bold) {
    // Comes last because it reads the face, text and size set above.
    measure();
}

void Text::dumpExtra(std::string& line) const {
    line += " text=";
    line += text_;
}

void Text::setText(std::string text) {
    // Equal text keeps the version, so setting it again every frame causes no new rasterizing.
    if (text == text_) return;
    text_ = std::move(text);
    measure();
}

void Text::setSize(double size) {
    if (size == size_) return;
    size_ = size;
    measure();
}

// Without a face the text is 0 wide and as high as its size. The measures are plain doubles,
// unlike the tracked sizes, so the bounds have to be told here.
void Text::measure() {
    width_ = face_ ? face_->measure(text_, size_) : 0;
    height_ = face_ ? face_->lineHeight(size_) : size_;
    ++version_;
    boundsChanged();
}

// The radius is untracked because hit testing uses the full box, cut corners included.
RoundedRect::RoundedRect(double w, double h, double radius)
    : DisplayObject(ObjectKind::Rect), width(this, w), height(this, h), cornerRadius(radius) {}

} // namespace kv
