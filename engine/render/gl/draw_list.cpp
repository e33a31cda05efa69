/*
 * Walks the display tree depth first and turns pictures, texts and rounded rectangles into
 * triangles in window pixels. Transforms and opacity are multiplied on the way down, and objects
 * are emitted in the order they are met, so later ones lie on top. Each shape first reserves room
 * in a batch, which fixes its base index, and then appends exactly that many vertices and its
 * indices. The index counts of the batches are filled in at the end. Rectangles are drawn with the
 * white texture, their edges softened by strips that fade to clear.
 */
#include "engine/render/gl/draw_list.hpp"

#include <algorithm>
#include <cmath>

namespace kv::gl {

namespace {

// Clamps before it rounds, so an opacity above 1 cannot wrap the byte.
std::uint8_t unit8(double v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
}

// A colour with its opacity, premultiplied, as the vertices carry it.
Vertex colourOf(Color c, double alpha) {
    // A red of 200 at opacity 0.5 is stored as 100, with an alpha of 128.
    Vertex v{};
    v.r = unit8(c.r / 255.0 * alpha);
    v.g = unit8(c.g / 255.0 * alpha);
    v.b = unit8(c.b / 255.0 * alpha);
    v.a = unit8(alpha);
    return v;
}

// The outline of a rounded box grown outwards by `grow` units (inwards when
// negative), clockwise on screen from the top-left corner. Every corner gives
// segments + 1 points, even when its radius is 0, so that outlines of one
// rectangle pair up point by point.
void roundedOutline(const Box& box, double radius, double grow, int segments,
                    std::vector<Point>& out) {
    out.clear();
    const double cx = (box.x0 + box.x1) / 2, cy = (box.y0 + box.y1) / 2;
    // Shrinking by more than half the box's size stops at its middle line instead of turning the
    // outline inside out.
    const double halfW = std::max(0.0, (box.x1 - box.x0) / 2 + grow);
    const double halfH = std::max(0.0, (box.y1 - box.y0) / 2 + grow);
    // The radius grows with the outline, which keeps the corners concentric. A 100 x 40 box of
    // radius 10 grown by 5 has half sizes 55 and 25 and radius 15; shrunk by 12, its radius is 0
    // and all points of a corner coincide.
    const double r = std::clamp(radius + grow, 0.0, std::min(halfW, halfH));
    // Corner centres and the angle each arc starts at (y down: 180 is left,
    // 270 is up).
    const struct {
        double x, y, start;
    } corners[4] = {{cx - halfW + r, cy - halfH + r, 180},
                    {cx + halfW - r, cy - halfH + r, 270},
                    {cx + halfW - r, cy + halfH - r, 0},
                    {cx - halfW + r, cy + halfH - r, 90}};
    for (const auto& corner : corners) {
        // Both ends of the arc are included, so the straight sides come from joining one corner's
        // last point to the next one's first.
        for (int i = 0; i <= segments; ++i) {
            const double deg = corner.start + 90.0 * i / segments;
            const double rad = deg * (M_PI / 180.0);
            out.push_back({corner.x + r * std::cos(rad), corner.y + r * std::sin(rad)});
        }
    }
}

} // namespace

// An explicit mask size is kept for each axis; only an axis that is 0 is derived. A picture 200
// pixels wide shown 100 units wide has a scale of 0.5, so a mask 80 pixels wide becomes 40 units
// wide.
MaskPlacement maskPlacement(const Image& image) {
    MaskPlacement p;
    p.centreX = image.maskX;
    p.centreY = image.maskY;
    p.width = image.maskWidth;
    p.height = image.maskHeight;
    if (image.mask && (p.width == 0 || p.height == 0)) {
        // The mask's pixels scaled as the picture's pixels are.
        double pixelsW = image.source ? image.source->width : 0;
        double pixelsH = image.source ? image.source->height : 0;
        // With a source rectangle only that part is stretched over the picture's size, so the
        // scale comes from the part.
        if (image.sourceRect) {
            pixelsW = image.sourceRect->x1 - image.sourceRect->x0;
            pixelsH = image.sourceRect->y1 - image.sourceRect->y0;
        }
        // A negative picture size must not give the mask a negative one, hence std::abs.
        const double sx = pixelsW > 0 ? std::abs(image.width) / pixelsW : 1;
        const double sy = pixelsH > 0 ? std::abs(image.height) / pixelsH : 1;
        if (p.width == 0) p.width = image.mask->width * sx;
        if (p.height == 0) p.height = image.mask->height * sy;
    }
    return p;
}

// Takes the longer of the two transformed axes and rounds up to the next quarter octave: a scale
// of 1.1 gives 2^0.25, about 1.19. Rounding up means the bitmap is shrunk rather than enlarged
// within the limits of 1/16 and 16.
double textPixelScale(const Affine& m) {
    const double s = std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
    // Written as a negation so that a scale that is not a number also ends here.
    if (!(s > 0)) return 0;
    // The small subtraction keeps exact steps in place: without it, a rounding error just above 2
    // would jump to the next step.
    const double steps = std::ceil(std::log2(s) * 4 - 1e-6);
    return std::clamp(std::exp2(steps / 4), 1.0 / 16, 16.0);
}

PixelRect contentRect(const Presentation& presentation) {
    const Affine m = presentation.contentToWindow();
    const Point a = m.apply({0, 0});
    const Point b = m.apply({contentWidth, contentHeight});
    // The edges are rounded, not the size, so the width is the distance between two whole-pixel
    // edges.
    const int x0 = static_cast<int>(std::lround(std::min(a.x, b.x)));
    const int y0 = static_cast<int>(std::lround(std::min(a.y, b.y)));
    const int x1 = static_cast<int>(std::lround(std::max(a.x, b.x)));
    const int y1 = static_cast<int>(std::lround(std::max(a.y, b.y)));
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect drawableRect(const Presentation& presentation) {
    const PixelRect content = contentRect(presentation);
    // Content 800 wide at x 1000 in a window 3000 wide gives 600 to 2200; in a narrower window the
    // window's edges cut it.
    const int x0 = std::max(0, content.x - content.width / 2);
    const int y0 = std::max(0, content.y - content.height / 2);
    const int x1 =
        std::min(presentation.windowWidth, content.x + content.width + content.width / 2);
    const int y1 =
        std::min(presentation.windowHeight, content.y + content.height + content.height / 2);
    // The size is held at 0 where the two rectangles do not meet.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The texture source is borrowed for the length of this call only; the pointer is dropped after
// the walk.
void DrawList::build(const Group& stage, const Presentation& presentation,
                     TextureSource& textures) {
    textures_ = &textures;
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    quads_ = 0;
    walk(stage, presentation.contentToWindow(), 1.0);
    textures_ = nullptr;
    // Batches follow one another in the index list.
    for (std::size_t i = 0; i < batches_.size(); ++i) {
        // A batch ends where the next one's indices start, and the last ends with the list. This
        // holds because shapes append only to the newest batch.
        const std::size_t end =
            i + 1 < batches_.size() ? batches_[i + 1].firstIndex : indices_.size();
        batches_[i].indexCount = static_cast<std::uint32_t>(end - batches_[i].firstIndex);
    }
}

void DrawList::walk(const DisplayObject& object, const Affine& parent, double parentAlpha) {
    if (!object.visible) return;
    const double alpha = parentAlpha * object.alpha;
    // A clear group ends the walk here for all its children; an opacity that is not a number fails
    // the test as well.
    if (!(alpha > 0)) return;
    const Affine m = parent * object.localTransform();
    switch (object.kind()) {
    case ObjectKind::Group:
        for (const auto& child : static_cast<const Group&>(object).children())
            walk(*child, m, alpha);
        break;
    case ObjectKind::Image:
        // Opacity is capped at the leaves, not on the way down: a group at 2 with a child at 0.5
        // shows the child at 1.
        addImage(static_cast<const Image&>(object), m, std::min(alpha, 1.0));
        break;
    case ObjectKind::Text:
        addText(static_cast<const Text&>(object), m, std::min(alpha, 1.0));
        break;
    case ObjectKind::Rect:
        addRect(static_cast<const RoundedRect&>(object), m, std::min(alpha, 1.0));
        break;
    }
}

// The count is raised before the vertices exist. Callers must push exactly vertexCount vertices
// before they reserve again, because a new batch takes its firstVertex from the length of the
// list.
std::uint16_t DrawList::reserve(unsigned texture, unsigned mask, std::uint32_t vertexCount) {
    if (batches_.empty() || batches_.back().texture != texture || batches_.back().mask != mask ||
        batches_.back().vertexCount + vertexCount > maxBatchVertices) {
        Batch batch;
        batch.texture = texture;
        batch.mask = mask;
        batch.firstVertex = static_cast<std::uint32_t>(vertices_.size());
        batch.firstIndex = static_cast<std::uint32_t>(indices_.size());
        batches_.push_back(batch);
    }
    Batch& batch = batches_.back();
    const auto first = static_cast<std::uint16_t>(batch.vertexCount);
    batch.vertexCount += vertexCount;
    return first;
}

// Pushes the four corners clockwise from the top left and leaves room and indices to the caller,
// whose 0 1 2, 0 2 3 pattern depends on this order.
void DrawList::quad(const Affine& m, const Box& box, const Box& uv, const Image* masked,
                    Vertex colour) {
    const Point corners[4] = {
        {box.x0, box.y0}, {box.x1, box.y0}, {box.x1, box.y1}, {box.x0, box.y1}};
    const Point uvs[4] = {{uv.x0, uv.y0}, {uv.x1, uv.y0}, {uv.x1, uv.y1}, {uv.x0, uv.y1}};
    MaskPlacement placement;
    if (masked) placement = maskPlacement(*masked);
    for (int i = 0; i < 4; ++i) {
        const Point p = m.apply(corners[i]);
        Vertex v = colour;
        v.x = static_cast<float>(p.x);
        v.y = static_cast<float>(p.y);
        v.u = static_cast<float>(uvs[i].x);
        v.v = static_cast<float>(uvs[i].y);
        if (masked) {
            // The mask is placed from the untransformed corner, so it turns and scales with the
            // picture.
            const Point mp = placement.at(corners[i]);
            v.mu = static_cast<float>(mp.x);
            v.mv = static_cast<float>(mp.y);
        } else {
            // The middle of the white mask, which hides nothing.
            v.mu = v.mv = 0.5f;
        }
        vertices_.push_back(v);
    }
    ++quads_;
}

void DrawList::addImage(const Image& image, const Affine& m, double alpha) {
    if (!image.source || image.source->width <= 0 || image.source->height <= 0) return;
    // A transform that cannot be inverted flattens the picture to a line or a point, which covers
    // no area.
    if (!m.invertible()) return;
    const unsigned texture = textures_->image(image.source);
    const bool masked = image.mask && image.mask->width > 0 && image.mask->height > 0;
    if (masked) {
        const MaskPlacement p = maskPlacement(image);
        // A mask of no size shows nothing.
        if (!(p.width > 0) || !(p.height > 0)) return;
    }
    const unsigned mask = masked ? textures_->image(image.mask) : textures_->white();
    Box uv{0, 0, 1, 1};
    if (image.sourceRect) {
        const double w = image.source->width, h = image.source->height;
        // Pixels become fractions of the source: 64 to 128 in a picture 256 wide is 0.25 to 0.5.
        uv = {image.sourceRect->x0 / w, image.sourceRect->y0 / h, image.sourceRect->x1 / w,
              image.sourceRect->y1 / h};
    }
    const std::uint16_t base = reserve(texture, mask, 4);
    quad(m, image.localBox(), uv, masked ? &image : nullptr, colourOf(image.tint, alpha));
    for (const int i : {0, 1, 2, 0, 2, 3})
        indices_.push_back(static_cast<std::uint16_t>(base + i));
}

void DrawList::addText(const Text& text, const Affine& m, double alpha) {
    if (text.text().empty() || !text.face()) return;
    const double scale = textPixelScale(m);
    if (!(scale > 0)) return;
    const TextTexture t = textures_->text(text, scale);
    if (t.id == 0 || t.width <= 0 || t.height <= 0) return;
    const Box box = text.localBox();
    // The bitmap starts one pixel left of the pen's start.
    const double x0 = box.x0 - 1 / t.pixelScale;
    // The bitmap's pixels are turned back into units with the scale the texture reports: 200
    // pixels at scale 2 cover 100 units. The object's transform then brings them to the window.
    const Box quadBox{x0, box.y0, x0 + t.width / t.pixelScale, box.y0 + t.height / t.pixelScale};
    const std::uint16_t base = reserve(t.id, textures_->white(), 4);
    quad(m, quadBox, {0, 0, 1, 1}, nullptr, colourOf(text.color, alpha));
    for (const int i : {0, 1, 2, 0, 2, 3})
        indices_.push_back(static_cast<std::uint16_t>(base + i));
}

// Fills an outline with triangles around the average of its points, which works because a rounded
// rectangle is convex and so contains that average.
void DrawList::fan(const Affine& m, const std::vector<Point>& outline, Vertex colour) {
    const auto n = static_cast<std::uint32_t>(outline.size());
    if (n < 3) return;
    const std::uint16_t base = reserve(textures_->white(), textures_->white(), n + 1);
    Point centre{0, 0};
    for (const Point& p : outline) {
        centre.x += p.x / n;
        centre.y += p.y / n;
    }
    auto push = [&](Point local) {
        const Point p = m.apply(local);
        Vertex v = colour;
        v.x = static_cast<float>(p.x);
        v.y = static_cast<float>(p.y);
        v.u = v.v = v.mu = v.mv = 0.5f;
        vertices_.push_back(v);
    };
    push(centre);
    for (const Point& p : outline)
        push(p);
    for (std::uint32_t i = 0; i < n; ++i) {
        indices_.push_back(base);
        indices_.push_back(static_cast<std::uint16_t>(base + 1 + i));
        // The modulo joins the last point to the first and closes the shape.
        indices_.push_back(static_cast<std::uint16_t>(base + 1 + (i + 1) % n));
    }
    // Two triangles count as one quad, rounded up.
    quads_ += (n + 1) / 2;
}

// Fills the strip between two outlines, blending from one colour to the other. Point i of one is
// joined to point i of the other, so both must be made with the same number of segments.
void DrawList::ring(const Affine& m, const std::vector<Point>& outer, Vertex outerColour,
                    const std::vector<Point>& inner, Vertex innerColour) {
    const auto n = static_cast<std::uint32_t>(outer.size());
    if (n < 3 || inner.size() != outer.size()) return;
    const std::uint16_t base = reserve(textures_->white(), textures_->white(), 2 * n);
    for (std::uint32_t i = 0; i < n; ++i) {
        for (int k = 0; k < 2; ++k) {
            // Outer points get even places and inner ones odd, which is what the 2 * i below
            // relies on.
            const Point p = m.apply(k == 0 ? outer[i] : inner[i]);
            Vertex v = k == 0 ? outerColour : innerColour;
            v.x = static_cast<float>(p.x);
            v.y = static_cast<float>(p.y);
            v.u = v.v = v.mu = v.mv = 0.5f;
            vertices_.push_back(v);
        }
    }
    for (std::uint32_t i = 0; i < n; ++i) {
        const auto o0 = static_cast<std::uint16_t>(base + 2 * i);
        const auto i0 = static_cast<std::uint16_t>(o0 + 1);
        const auto o1 = static_cast<std::uint16_t>(base + 2 * ((i + 1) % n));
        const auto i1 = static_cast<std::uint16_t>(o1 + 1);
        for (const std::uint16_t index : {o0, o1, i1, o0, i1, i0})
            indices_.push_back(index);
    }
    quads_ += n;
}

void DrawList::addRect(const RoundedRect& rect, const Affine& m, double alpha) {
    const double det = std::abs(m.determinant());
    if (!(det > 0) || rect.width <= 0 || rect.height <= 0) return;
    // The determinant is the factor by which areas grow, so its root is an average scale even
    // where the axes differ.
    const double pixelsPerUnit = std::sqrt(det);
    // One pixel of soft edge, in the rectangle's units, so edges and
    // corners do not stair-step.
    const double feather = 1 / pixelsPerUnit;
    const Box box = rect.localBox();
    const double radius = std::clamp(rect.cornerRadius, 0.0, std::min(rect.width, rect.height) / 2);
    // About one segment for every three pixels of arc: radius 10 at scale 2 has an arc of 31.4
    // pixels and gets 11. The limit of 16 keeps an outline to 68 points.
    const int segments =
        std::clamp(static_cast<int>(std::ceil(radius * pixelsPerUnit * (M_PI / 2) / 3)), 1, 16);

    const bool stroked = rect.strokeWidth > 0 && rect.stroke.alpha > 0;
    // A stroke wider than half the shorter side would reach past the middle.
    const double strokeWidth = std::min(rect.strokeWidth, std::min(rect.width, rect.height) / 2);

    if (rect.fill.alpha > 0) {
        const Vertex solid = colourOf(rect.fill.color, alpha * std::min(rect.fill.alpha, 1.0));
        if (stroked) {
            // The stroke covers the fill's edge: fill up to its middle line.
            roundedOutline(box, radius, -strokeWidth / 2, segments, outlineA_);
            fan(m, outlineA_, solid);
        } else {
            // The fade straddles the true edge, half a pixel inside and half outside, so the
            // rectangle keeps its apparent size.
            roundedOutline(box, radius, -feather / 2, segments, outlineA_);
            roundedOutline(box, radius, feather / 2, segments, outlineB_);
            fan(m, outlineA_, solid);
            Vertex clear = solid;
            // Colours are premultiplied, so clear means 0 in all four channels.
            clear.r = clear.g = clear.b = clear.a = 0;
            ring(m, outlineB_, clear, outlineA_, solid);
        }
    }
    if (stroked) {
        // Inside the box: a solid band around its middle line, faded one
        // pixel on both sides; a line thinner than a pixel fades instead.
        const double middle = -strokeWidth / 2;
        // With a stroke of 4 and a feather of 1, middle is -2 and half is 1.5, which puts the four
        // outlines at 0.5, -0.5, -3.5 and -4.5.
        const double half = std::max(strokeWidth - feather, 0.0) / 2;
        // A stroke of half a pixel is drawn at half its opacity.
        const double coverage = std::min(1.0, strokeWidth / feather);
        const Vertex solid =
            colourOf(rect.stroke.color, alpha * std::min(rect.stroke.alpha, 1.0) * coverage);
        Vertex clear = solid;
        clear.r = clear.g = clear.b = clear.a = 0;
        roundedOutline(box, radius, middle + half + feather, segments, outlineA_);
        roundedOutline(box, radius, middle + half, segments, outlineB_);
        roundedOutline(box, radius, middle - half, segments, outlineC_);
        roundedOutline(box, radius, middle - half - feather, segments, outlineD_);
        ring(m, outlineA_, clear, outlineB_, solid);
        // For a stroke of a pixel or less half is 0, the two inner outlines coincide, and the band
        // between them would have no area.
        if (half > 0) ring(m, outlineB_, solid, outlineC_, solid);
        ring(m, outlineC_, solid, outlineD_, clear);
    }
}

} // namespace kv::gl
