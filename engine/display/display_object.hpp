// Display objects: groups drawn in insertion order, pictures, texts in a
// TrueType face and rounded rectangles. Each has a place, a turn, a scale, an
// opacity that multiplies down through its groups, a tag and a name.
// Every object keeps the bounds of what in it may take a touch, so that hit
// testing passes by whole groups the finger misses: setting a place, turn,
// scale, opacity, visibility, anchor or size tells the object.
#pragma once

#include "engine/display/affine.hpp"
#include "engine/input/touch_event.hpp"
#include "engine/render/font_face.hpp"
#include "engine/render/image_source.hpp"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kv {

class DisplayObject;
class Group;

// A number of an object that its bounds depend on. It reads as the plain
// number; setting it tells the object that owns it. It cannot be copied out
// (read it into a double instead), since it knows its owner by where it lies.
template <typename T, typename Owner> class Tracked {
  public:
    constexpr explicit Tracked(T value) : value_(value) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked& other) { return *this = other.value_; }
    Tracked& operator=(T value) {
        if (!(value == value_)) {
            value_ = value;
            Owner::changed(this);
        }
        return *this;
    }
    operator T() const { return value_; }
    T value() const { return value_; }
    Tracked& operator+=(T by) { return *this = value_ + by; }
    Tracked& operator-=(T by) { return *this = value_ - by; }
    Tracked& operator*=(T by) { return *this = value_ * by; }
    Tracked& operator/=(T by) { return *this = value_ / by; }

  private:
    T value_;
};

// Which field of an object's placement a tracked number is.
enum class Placed { X, Y, Rotation, XScale, YScale, Alpha, Visible, AnchorX, AnchorY };
template <Placed Field> struct PlacementField {
    template <typename T> static void changed(Tracked<T, PlacementField>* field);
};
template <Placed Field> using PlacedNumber = Tracked<double, PlacementField<Field>>;

// The fields of an object that say where it lies and whether it shows. A
// base of every display object, laid out plainly so that each field finds
// the object from its own place in it.
struct Placement {
    PlacedNumber<Placed::X> x{0};
    PlacedNumber<Placed::Y> y{0};
    // Degrees, clockwise.
    PlacedNumber<Placed::Rotation> rotation{0};
    PlacedNumber<Placed::XScale> xScale{1};
    PlacedNumber<Placed::YScale> yScale{1};
    PlacedNumber<Placed::Alpha> alpha{1};
    Tracked<bool, PlacementField<Placed::Visible>> visible{true};
    // Where the object's point lies on its box: 0.5, 0.5 is the centre.
    PlacedNumber<Placed::AnchorX> anchorX{0.5};
    PlacedNumber<Placed::AnchorY> anchorY{0.5};

    // Tells the object that owns the placement which field changed.
    void placementChanged(Placed field);
};

struct Colour {
    std::uint8_t r = 255, g = 255, b = 255;
    bool operator==(const Colour&) const = default;
};

// A colour with its opacity from 0 to 1.
struct Paint {
    Colour colour;
    double alpha = 1;
};

// A box in an object's own units, before its scale and turn.
struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool contains(Point p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }

    // Contains nothing; grows to whatever is added to it.
    static constexpr Box none() {
        constexpr double inf = std::numeric_limits<double>::infinity();
        return {inf, inf, -inf, -inf};
    }
    // Contains every point.
    static constexpr Box all() {
        constexpr double inf = std::numeric_limits<double>::infinity();
        return {-inf, -inf, inf, inf};
    }
};

enum class ObjectKind { Group, Image, Text, Rect };

class DisplayObject : public std::enable_shared_from_this<DisplayObject>, public Placement {
    // Next to the placement, which reads it on every change, with all that
    // hit testing reads of an object: an object that moves every frame is
    // read again from a cache line or two.
    mutable bool boundsFresh_ = false;
    ObjectKind kind_;
    // Whether takesTouchesWithinBounds() says yes, asked once: -1 not yet.
    mutable signed char withinBounds_ = -1;
    // How far the farthest corner of the object's own box lies from its
    // point, before its scale; negative until worked out. Moving and turning
    // keep it, so that the bounds of an object that moves every frame cost a
    // few additions.
    mutable double reach_ = -1;
    // The same with the scale, for an object that shows and takes touches
    // within its box: its bounds are its point and this much around it.
    // Negative where they are worked out in full.
    mutable double scaledReach_ = -1;
    Group* parent_ = nullptr;
    // Where the object lies in its parent's list of children.
    std::size_t slot_ = 0;
    mutable Box hitBounds_ = Box::none();
    std::vector<TouchListener> listeners_;

  public:
    explicit DisplayObject(ObjectKind kind) : kind_(kind) {}
    virtual ~DisplayObject() = default;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    ObjectKind kind() const { return kind_; }
    // The word the simulator's dump shows ("group", "image", "widget", ...).
    virtual std::string kindName() const;
    // Fields after the common ones in a dump line, each " key=value".
    virtual void dumpExtra(std::string& line) const { (void)line; }

    std::optional<int> id;
    std::string name;
    // On the top level: a picture that dresses the letterbox bars, hidden
    // while a scene that fills the screen shows.
    bool dressesBars = false;

    Group* parent() const { return parent_; }
    void removeSelf();
    void toFront();
    void toBack();

    Affine localTransform() const;
    // Up to the root of the tree the object lies in.
    Affine worldTransform() const;

    // The box the object covers in its own units; empty for groups.
    virtual Box localBox() const { return {}; }
    // Hit test with a point in the object's own units.
    virtual bool containsLocal(Point local) const { return localBox().contains(local); }
    // Whether every point containsLocal takes lies in localBox (an object
    // that is no group) or under its children (a group). A class that takes
    // touches elsewhere says no, and is then looked into wherever the finger is.
    virtual bool takesTouchesWithinBounds() const { return true; }

    // Where in the parent's units the object and everything in it may take
    // a touch (its own box and its children's, where it shows), padded a
    // hair for rounding. Kept until something it depends on changes.
    const Box& hitBounds() const { return boundsFresh_ ? hitBounds_ : freshHitBounds(); }
    // Something the bounds depend on changed, which the fields themselves
    // cannot see (a text's measure, a subclass's own area).
    void boundsChanged() {
        reach_ = -1;
        rescaled();
    }
    // Its scale, opacity or visibility changed: its box about its point is
    // as it was, but its reach on the parent's units is not.
    void rescaled() {
        scaledReach_ = -1;
        moved();
    }
    // Only the object's point, turn, scale, opacity or visibility changed:
    // its box about its point stays as it was.
    void moved() {
        // Stale already: the parent was told then, and has not read it since.
        if (boundsFresh_) boundsWentStale();
    }

    void addTouchListener(TouchListener listener);
    void removeTouchListener(const TouchListener& listener);
    void removeAllTouchListeners() { listeners_.clear(); }
    bool hasTouchListener() const { return !listeners_.empty(); }
    const std::vector<TouchListener>& touchListeners() const { return listeners_; }

  protected:
    Box anchoredBox(double width, double height) const {
        return {-width * anchorX, -height * anchorY, width * (1 - anchorX), height * (1 - anchorY)};
    }
    // The object's own part of its bounds, in its own units.
    virtual Box ownHitBox() const { return localBox(); }

  private:
    friend class Group;
    void boundsWentStale();
    const Box& freshHitBounds() const;
};

inline void Placement::placementChanged(Placed field) {
    auto* object = static_cast<DisplayObject*>(this);
    switch (field) {
    case Placed::X:
    case Placed::Y:
    case Placed::Rotation:
        object->moved();
        break;
    case Placed::AnchorX:
    case Placed::AnchorY:
        object->boundsChanged();
        break;
    default:
        object->rescaled();
        break;
    }
}

template <Placed Field>
template <typename T>
void PlacementField<Field>::changed(Tracked<T, PlacementField>* field) {
    constexpr std::size_t offsets[] = {
        offsetof(Placement, x),       offsetof(Placement, y),       offsetof(Placement, rotation),
        offsetof(Placement, xScale),  offsetof(Placement, yScale),  offsetof(Placement, alpha),
        offsetof(Placement, visible), offsetof(Placement, anchorX), offsetof(Placement, anchorY)};
    auto* placement = reinterpret_cast<Placement*>(reinterpret_cast<char*>(field) -
                                                   offsets[static_cast<int>(Field)]);
    placement->placementChanged(Field);
}

// A size of a picture or rectangle, which knows its object by pointing at it.
class TrackedSize {
  public:
    TrackedSize(DisplayObject* owner, double value) : value_(value), owner_(owner) {}
    TrackedSize(const TrackedSize&) = delete;
    TrackedSize& operator=(const TrackedSize& other) { return *this = other.value_; }
    TrackedSize& operator=(double value) {
        if (!(value == value_)) {
            value_ = value;
            owner_->boundsChanged();
        }
        return *this;
    }
    operator double() const { return value_; }
    TrackedSize& operator+=(double by) { return *this = value_ + by; }
    TrackedSize& operator-=(double by) { return *this = value_ - by; }
    TrackedSize& operator*=(double by) { return *this = value_ * by; }
    TrackedSize& operator/=(double by) { return *this = value_ / by; }

  private:
    double value_;
    DisplayObject* owner_;
};

using ObjectRef = std::shared_ptr<DisplayObject>;

class Group : public DisplayObject {
  public:
    Group() : DisplayObject(ObjectKind::Group) {}
    ~Group() override;

    // Puts the object on top; it leaves the group it was in.
    void insert(const ObjectRef& child);
    // At a place from the bottom (0 is the bottom).
    void insertAt(std::size_t index, const ObjectRef& child);
    void remove(DisplayObject* child);
    void clear();
    void moveToFront(DisplayObject* child);
    void moveToBack(DisplayObject* child);

    // From the bottom up.
    std::span<const ObjectRef> children() const {
        return {children_.data() + head_, children_.size() - head_};
    }
    std::size_t size() const { return children_.size() - head_; }
    // The first object of that name in the subtree, depth first.
    DisplayObject* find(const std::string& objectName) const;

    bool containsLocal(Point local) const override;
    // A plain group takes touches only under its children; a kind of group
    // with an area of its own is looked into wherever the finger is.
    bool takesTouchesWithinBounds() const override;

    // The children's hit bounds in the group's own units, in the order of
    // children(), brought up to date.
    std::span<const Box> childHitBounds() const;
    // The box around them all, brought up to date with them.
    const Box& childHitUnion() const {
        childHitBounds();
        return childUnion_;
    }

    // A space root carries a layout space into content space; touch points
    // given to listeners below it are in that frame's coordinates.
    bool spaceRoot = false;

  protected:
    Box ownHitBox() const override { return Box::none(); }

  private:
    friend class DisplayObject;
    // A child's bounds went stale.
    void childChanged(const DisplayObject& child);
    // Children came, went or changed places.
    void membershipChanged();
    // Slots from `from` on name their places again, after a shift.
    void renumber(std::size_t from);
    void compact();

    // Removed children leave the bottom by moving head_ up, so that taking
    // them away oldest first costs nothing per child; the list closes up
    // once most of it is gaps.
    std::vector<ObjectRef> children_;
    std::size_t head_ = 0;
    // Parallel to children_ once fresh; the slots of children whose bounds
    // went stale since, unless all are to be read again.
    mutable std::vector<Box> childBounds_;
    mutable std::vector<std::size_t> staleSlots_;
    mutable bool rereadAll_ = true;
    mutable Box childUnion_ = Box::none();
};

using GroupRef = std::shared_ptr<Group>;

// Here, where both are whole, so that moving an object costs no call.
inline void DisplayObject::boundsWentStale() {
    boundsFresh_ = false;
    if (parent_) parent_->childChanged(*this);
}

inline void Group::childChanged(const DisplayObject& child) {
    if (!rereadAll_) {
        // Most of the children moved: read them all again, in order, rather
        // than slot by slot.
        if (2 * staleSlots_.size() >= children_.size() - head_) {
            rereadAll_ = true;
            staleSlots_.clear();
        } else {
            staleSlots_.push_back(child.slot_);
        }
    }
    moved();
}

class Image : public DisplayObject {
  public:
    Image(ImageRef source, double width, double height);
    std::string kindName() const override { return "image"; }
    void dumpExtra(std::string& line) const override;
    Box localBox() const override { return anchoredBox(width, height); }

    ImageRef source;
    // Drawn size in units before scale.
    TrackedSize width;
    TrackedSize height;
    // The part of the picture shown, in its pixels; the whole when empty.
    std::optional<Box> sourceRect;
    // Multiplies the picture's colours.
    Colour tint;

    // A mask picture centred on the object's point, shifted by maskX, maskY
    // in the object's own units: white shows the picture, black hides it.
    ImageRef mask;
    double maskX = 0;
    double maskY = 0;
    // Drawn size of the mask in the object's units; the mask's pixel size
    // scaled like the picture when left 0.
    double maskWidth = 0;
    double maskHeight = 0;
};

class Text : public DisplayObject {
  public:
    Text(FontRef face, std::string text, double size, bool bold);
    std::string kindName() const override { return "text"; }
    void dumpExtra(std::string& line) const override;
    Box localBox() const override { return anchoredBox(width(), height()); }

    const std::string& text() const { return text_; }
    void setText(std::string text);
    double size() const { return size_; }
    void setSize(double size);
    bool bold() const { return bold_; }
    const FontRef& face() const { return face_; }
    double width() const { return width_; }
    double height() const { return height_; }
    // Bumped on every change of what the text looks like, so a renderer
    // knows when to rasterize it again.
    std::uint32_t version() const { return version_; }

    Colour colour;

  private:
    void measure();
    FontRef face_;
    std::string text_;
    double size_;
    bool bold_;
    double width_ = 0;
    double height_ = 0;
    std::uint32_t version_ = 1;
};

class RoundedRect : public DisplayObject {
  public:
    RoundedRect(double width, double height, double cornerRadius);
    std::string kindName() const override { return "rect"; }
    Box localBox() const override { return anchoredBox(width, height); }

    TrackedSize width;
    TrackedSize height;
    double cornerRadius;
    Paint fill;
    Paint stroke{{0, 0, 0}, 0};
    double strokeWidth = 0;
};

// The numeric tag of the object a touch reached, 0 for none: what a screen's
// handler tells its objects apart by.
inline int tagOf(const TouchEvent& event) {
    return event.target && event.target->id ? *event.target->id : 0;
}

} // namespace kv
