#include "engine/display/display_object.hpp"

#include "engine/core/number_text.hpp"

#include <algorithm>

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

Group::~Group() {
    for (auto& child : children_)
        child->parent_ = nullptr;
}

void Group::insert(const ObjectRef& child) {
    insertAt(children_.size(), child);
}

void Group::insertAt(std::size_t index, const ObjectRef& child) {
    if (!child || child.get() == this) return;
    // Keep the object alive while it changes groups.
    const ObjectRef keep = child;
    if (keep->parent_) keep->parent_->remove(keep.get());
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), keep);
    keep->parent_ = this;
}

void Group::remove(DisplayObject* child) {
    const auto found = std::find_if(children_.begin(), children_.end(),
                                    [child](const ObjectRef& c) { return c.get() == child; });
    if (found == children_.end()) return;
    (*found)->parent_ = nullptr;
    children_.erase(found);
}

void Group::clear() {
    for (auto& child : children_)
        child->parent_ = nullptr;
    children_.clear();
}

void Group::moveToFront(DisplayObject* child) {
    const auto found = std::find_if(children_.begin(), children_.end(),
                                    [child](const ObjectRef& c) { return c.get() == child; });
    if (found != children_.end()) std::rotate(found, found + 1, children_.end());
}

void Group::moveToBack(DisplayObject* child) {
    const auto found = std::find_if(children_.begin(), children_.end(),
                                    [child](const ObjectRef& c) { return c.get() == child; });
    if (found != children_.end()) std::rotate(children_.begin(), found, found + 1);
}

DisplayObject* Group::find(const std::string& objectName) const {
    for (const auto& child : children_) {
        if (child->name == objectName) return child.get();
        if (child->kind() == ObjectKind::Group)
            if (auto* inner = static_cast<const Group&>(*child).find(objectName)) return inner;
    }
    return nullptr;
}

bool Group::containsLocal(Point local) const {
    for (const auto& child : children_) {
        if (!child->visible || child->alpha <= 0) continue;
        const Affine toChild = child->localTransform();
        if (!toChild.invertible()) continue;
        if (child->containsLocal(toChild.inverse().apply(local))) return true;
    }
    return false;
}

Image::Image(ImageRef src, double w, double h)
    : DisplayObject(ObjectKind::Image), source(std::move(src)), width(w), height(h) {}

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
    measure();
}

void Text::dumpExtra(std::string& line) const {
    line += " text=";
    line += text_;
}

void Text::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    measure();
}

void Text::setSize(double size) {
    if (size == size_) return;
    size_ = size;
    measure();
}

void Text::measure() {
    width_ = face_ ? face_->measure(text_, size_) : 0;
    height_ = face_ ? face_->lineHeight(size_) : size_;
    ++version_;
}

RoundedRect::RoundedRect(double w, double h, double radius)
    : DisplayObject(ObjectKind::Rect), width(w), height(h), cornerRadius(radius) {}

} // namespace kv
