// Display objects: groups drawn in insertion order, pictures, texts in a
// TrueType face and rounded rectangles. Each has a place, a turn, a scale, an
// opacity that multiplies down through its groups, a tag and a name.
#pragma once

#include "engine/display/affine.hpp"
#include "engine/input/touch_event.hpp"
#include "engine/render/font_face.hpp"
#include "engine/render/image_source.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kv {

class Group;

struct Color {
    std::uint8_t r = 255, g = 255, b = 255;
    bool operator==(const Color&) const = default;
};

// A colour with its opacity from 0 to 1.
struct Paint {
    Color color;
    double alpha = 1;
};

// A box in an object's own units, before its scale and turn.
struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool contains(Point p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
};

enum class ObjectKind { Group, Image, Text, Rect };

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
    // First, so that what hit testing reads of an object lies together.
    ObjectKind kind_;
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

    double x = 0;
    double y = 0;
    // Degrees, clockwise.
    double rotation = 0;
    double xScale = 1;
    double yScale = 1;
    double alpha = 1;
    bool visible = true;
    // Where the object's point lies on its box: 0.5, 0.5 is the centre.
    double anchorX = 0.5;
    double anchorY = 0.5;
    std::optional<int> id;
    std::string name;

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

    void addTouchListener(TouchListener listener);
    void removeTouchListener(const TouchListener& listener);
    void removeAllTouchListeners() { listeners_.clear(); }
    bool hasTouchListener() const { return !listeners_.empty(); }
    const std::vector<TouchListener>& touchListeners() const { return listeners_; }

  protected:
    Box anchoredBox(double width, double height) const {
        return {-width * anchorX, -height * anchorY, width * (1 - anchorX), height * (1 - anchorY)};
    }

  private:
    friend class Group;
    Group* parent_ = nullptr;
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

    const std::vector<ObjectRef>& children() const { return children_; }
    std::size_t size() const { return children_.size(); }
    // The first object of that name in the subtree, depth first.
    DisplayObject* find(const std::string& objectName) const;

    bool containsLocal(Point local) const override;

    // A frame root carries a layout frame into content space; touch points
    // given to listeners below it are in that frame's coordinates.
    bool frameRoot = false;

  private:
    std::vector<ObjectRef> children_;
};

using GroupRef = std::shared_ptr<Group>;

class Image : public DisplayObject {
  public:
    Image(ImageRef source, double width, double height);
    std::string kindName() const override { return "image"; }
    void dumpExtra(std::string& line) const override;
    Box localBox() const override { return anchoredBox(width, height); }

    ImageRef source;
    // Drawn size in units before scale.
    double width;
    double height;
    // The part of the picture shown, in its pixels; the whole when empty.
    std::optional<Box> sourceRect;
    // Multiplies the picture's colours.
    Color tint;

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

    Color color;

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

    double width;
    double height;
    double cornerRadius;
    Paint fill;
    Paint stroke{{0, 0, 0}, 0};
    double strokeWidth = 0;
};

} // namespace kv
