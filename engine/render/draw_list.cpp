/*
 * Turns the display tree into a vertex list, an index list and a run of batches. build() walks the
 * tree from the stage down, combining transforms and opacities, and the objects that can be seen
 * add quads, grids, fans or rings. Each of these first calls reserve(), which joins the last batch
 * when its textures match and there is room. The lists keep the tree's order, so only pieces that
 * follow one another share a batch. Indices count from their batch's first vertex. The textures
 * are reached through textures_, which is valid only while build() runs.
 */
#include "engine/render/draw_list.hpp"

#include "engine/display/content_area.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kv {

namespace {

// The clamp comes before the cast, so that a value past either end cannot wrap round. 0.5 gives
// 127.5, which rounds to 128.
std::uint8_t unit8(double v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
}

// A colour with its opacity, premultiplied, as the vertices carry it.
Vertex colourOf(Colour c, double alpha) {
    Vertex v{};
    // The opacity is multiplied in before rounding, by the same formula as the alpha below. A
    // channel of 255 at opacity 0.5 becomes 128, as the alpha does, so a channel does not come out
    // above its alpha.
    v.r = unit8(c.r / 255.0 * alpha);
    v.g = unit8(c.g / 255.0 * alpha);
    v.b = unit8(c.b / 255.0 * alpha);
    v.a = unit8(alpha);
    return v;
}

// The outline of a rounded box grown outwards by `grow` units (inwards when
// negative), clockwise on screen from the top-left corner. Every corner gives
// segments + 1 points, even when its radius is 0, so that outlines of one
// rectangle pair up point by point. `arc` holds the cosine and sine of each
// of those points' angles, corner by corner.
void roundedOutline(const Box& box, double radius, double grow, const std::vector<Point>& arc,
                    std::vector<Point>& out) {
    out.clear();
    const double cx = (box.x0 + box.x1) / 2, cy = (box.y0 + box.y1) / 2;
    // Shrinking past the middle stops at the centre line instead of turning the box inside out: a
    // box 10 wide with grow -6 gets half width 0, not -1.
    const double halfW = std::max(0.0, (box.x1 - box.x0) / 2 + grow);
    const double halfH = std::max(0.0, (box.y1 - box.y0) / 2 + grow);
    // The radius grows with the box, so the corner centres stay put and outlines run parallel.
    // With half width 50 and radius 8, the centre lies 42 from the middle; grown by 2 it is 52
    // less 10, again 42. The clamp gives square corners once the radius is used up.
    const double r = std::clamp(radius + grow, 0.0, std::min(halfW, halfH));
    const Point centres[4] = {{cx - halfW + r, cy - halfH + r},
                              {cx + halfW - r, cy - halfH + r},
                              {cx + halfW - r, cy + halfH - r},
                              {cx - halfW + r, cy + halfH - r}};
    // The points come in four equal runs, one for each corner, so k / perCorner picks the centre.
    // An arc of 2 segments has 12 points, 3 to a corner.
    const std::size_t perCorner = arc.size() / 4;
    for (std::size_t k = 0; k < arc.size(); ++k) {
        const Point& centre = centres[k / perCorner];
        out.push_back({centre.x + r * arc[k].x, centre.y + r * arc[k].y});
    }
}

} // namespace

// Where an image's mask lies, in the image's own units. A width or height set on the image is
// kept; one left at 0 is worked out from the mask's pixels, each direction on its own.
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
        // With a source rectangle, its size sets the scale, since that part fills the image. A 50
        // pixel part shown 200 units wide gives 4 units a pixel, so a mask of 20 pixels becomes 80
        // units wide.
        if (image.sourceRect) {
            pixelsW = image.sourceRect->x1 - image.sourceRect->x0;
            pixelsH = image.sourceRect->y1 - image.sourceRect->y0;
        }
        // The absolute value keeps the mask's size positive for an image of negative width. With
        // no pixels to measure by, a mask pixel counts as one unit.
        const double sx = pixelsW > 0 ? std::abs(image.width) / pixelsW : 1;
        const double sy = pixelsH > 0 ? std::abs(image.height) / pixelsH : 1;
        if (p.width == 0) p.width = image.mask->width * sx;
        if (p.height == 0) p.height = image.mask->height * sy;
    }
    return p;
}

// The scale at which a text's bitmap is asked for: the larger of the two axes' scales, rounded up
// to a quarter power of two. Text that grows smoothly thus asks for a new size only at each step,
// and within the limits the bitmap is not stretched beyond its own pixels. A scale of 1.1 gives
// 2^(1/4), about 1.19.
double textPixelScale(const Affine& m) {
    const double s = std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
    // Written as a negation so that NaN is refused along with 0; addText() takes 0 as nothing to
    // draw.
    if (!(s > 0)) return 0;
    // The small subtraction keeps a scale that is already on a step where it is: for 2 the product
    // is 4, and a rounding error just above that would otherwise go up to 5.
    const double steps = std::ceil(std::log2(s) * 4 - 1e-6);
    return std::clamp(std::exp2(steps / 4), 1.0 / 16, 16.0);
}

PixelRect contentRect(const Presentation& presentation) {
    const Affine m = presentation.contentToWindow();
    const Point a = m.apply({0, 0});
    const Point b = m.apply({contentWidth, contentHeight});
    // A turned presentation can swap the two corners, hence the min and max. The edges are rounded
    // and the size taken from them: edges at 10.4 and 20.6 give 10 and 21, so 11 pixels, where
    // rounding the size would give 10.
    const int x0 = static_cast<int>(std::lround(std::min(a.x, b.x)));
    const int y0 = static_cast<int>(std::lround(std::min(a.y, b.y)));
    const int x1 = static_cast<int>(std::lround(std::max(a.x, b.x)));
    const int y1 = static_cast<int>(std::lround(std::max(a.y, b.y)));
    return {x0, y0, x1 - x0, y1 - y0};
}

// The content area with half its size added on every side, cut to the window. Content 200 wide at
// x 400 in a window 1000 wide gives 300 to 700. Objects beyond this are culled, and
// blendedPixels() counts nothing outside it.
PixelRect drawableRect(const Presentation& presentation) {
    const PixelRect content = contentRect(presentation);
    const int x0 = std::max(0, content.x - content.width / 2);
    const int y0 = std::max(0, content.y - content.height / 2);
    const int x1 =
        std::min(presentation.windowWidth, content.x + content.width + content.width / 2);
    const int y1 =
        std::min(presentation.windowHeight, content.y + content.height + content.height / 2);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Rebuilds the lists from nothing for one frame. Clearing the vectors keeps their room for the
// next build. The order matters: the drawable rectangle is set before the walk that culls against
// it, and the batches are finished after the walk, when their vertex counts no longer change.
void DrawList::build(const Group& stage, const Presentation& presentation, TextureSource& textures,
                     DrawOptions options) {
    textures_ = &textures;
    options_ = options;
    const PixelRect drawable = drawableRect(presentation);
    drawable_ = {static_cast<double>(drawable.x), static_cast<double>(drawable.y),
                 static_cast<double>(drawable.x + drawable.width),
                 static_cast<double>(drawable.y + drawable.height)};
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    quads_ = 0;
    walk(stage, presentation.contentToWindow(), 1.0);
    // Room to spare once grown: a frame with a few more glyphs or cells than
    // the last (a ticker scrolling a wider letter in) then allocates nothing.
    auto spare = [](auto& buffer) {
        // A buffer of 100 elements with room for 110 has less than a quarter to spare, so it is
        // given room for 150.
        if (buffer.capacity() < buffer.size() + buffer.size() / 4)
            buffer.reserve(buffer.size() + buffer.size() / 2);
    };
    spare(vertices_);
    spare(indices_);
    spare(batches_);
    // Batches follow one another in the index list.
    for (std::size_t i = 0; i < batches_.size(); ++i) {
        // The last batch runs to the end of the list. Batches that start at 0 and 36 in a list of
        // 90 indices get 36 and 54.
        const std::size_t end =
            i + 1 < batches_.size() ? batches_[i + 1].firstIndex : indices_.size();
        batches_[i].indexCount = static_cast<std::uint32_t>(end - batches_[i].firstIndex);
        batches_[i].look = lookOf(batches_[i]);
    }
    // The texture source belongs to the caller, so the pointer is dropped here, after lookOf(),
    // the last to use it.
    textures_ = nullptr;
}

// Works out a batch's flags from its finished vertices. TexelExact was settled by reserve() and is
// carried over; White and Opaque are found here. White means that every vertex is full white at
// full alpha, so a white batch also passes the vertex test for Opaque.
std::uint32_t DrawList::lookOf(const Batch& batch) const {
    bool white = true, opaque = true;
    const Vertex* v = vertices_.data() + batch.firstVertex;
    for (std::uint32_t i = 0; i < batch.vertexCount && (white || opaque); ++i) {
        opaque = opaque && v[i].a == 255;
        white = white && v[i].a == 255 && v[i].r == 255 && v[i].g == 255 && v[i].b == 255;
    }
    // Full alpha at the vertices is not enough: a mask or a texture with see-through texels also
    // rules out Opaque.
    opaque = opaque && batch.mask == textures_->white() && textures_->opaque(batch.texture);
    return (batch.look & Batch::TexelExact) | (white ? Batch::White : 0u) |
           (opaque ? Batch::Opaque : 0u);
}

// Adds an object and everything below it, parents before children and children in their group's
// order. A hidden or fully transparent group ends the descent, so its children cost nothing.
void DrawList::walk(const DisplayObject& object, const Affine& parent, double parentAlpha) {
    if (!object.visible) return;
    const double alpha = parentAlpha * object.alpha;
    // The opacity is passed down uncapped and limited to 1 only where something is drawn: a group
    // at 2 with a child at 0.25 shows the child at 0.5.
    if (!(alpha > 0)) return;
    const Affine m = parent * object.localTransform();
    switch (object.kind()) {
    case ObjectKind::Group:
        for (const auto& child : static_cast<const Group&>(object).children())
            walk(*child, m, alpha);
        break;
    case ObjectKind::Image:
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

// The box's corners in the window, clockwise from its top left before any turn. quad() pairs them
// with texture corners in this order, and texelExact() takes 0 and 2 as opposite corners.
void DrawList::corners(const Affine& m, const Box& box, Point (&window)[4]) {
    window[0] = m.apply({box.x0, box.y0});
    window[1] = m.apply({box.x1, box.y0});
    window[2] = m.apply({box.x1, box.y1});
    window[3] = m.apply({box.x0, box.y1});
}

// Tests the upright rectangle around the four corners, not the shape itself, so a turned picture
// close to a corner of the drawable area may be kept though none of it shows.
bool DrawList::outside(const Point (&window)[4]) const {
    if (!options_.cull) return false;
    double x0 = window[0].x, x1 = x0, y0 = window[0].y, y1 = y0;
    for (const Point& p : window) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // A pixel of room for soft edges and rounding.
    constexpr double margin = 1;
    // With the drawable area starting at 0, a box whose right edge is at -1 is dropped and one at
    // -0.5 is kept.
    return x1 + margin <= drawable_.x0 || x0 - margin >= drawable_.x1 ||
           y1 + margin <= drawable_.y0 || y0 - margin >= drawable_.y1;
}

bool DrawList::outside(const Affine& m, const Box& box) const {
    if (!options_.cull) return false;
    Point window[4];
    corners(m, box, window);
    return outside(window);
}

// Takes room in a batch for one piece and returns the piece's first index within it. The caller
// must then append exactly vertexCount vertices, and its indices, before the next call, because a
// new batch starts at the current ends of both lists. A batch holding 8 vertices that is asked for
// 4 more returns 8 and then counts 12.
std::uint16_t DrawList::reserve(unsigned texture, unsigned mask, std::uint32_t vertexCount,
                                bool texelExact) {
    // Indices are 16 bits wide, so a batch that would pass maxBatchVertices is followed by a new
    // one, even with the same textures. A piece is not split, so it must fit within the limit by
    // itself.
    if (batches_.empty() || batches_.back().texture != texture || batches_.back().mask != mask ||
        batches_.back().vertexCount + vertexCount > maxBatchVertices) {
        Batch batch;
        batch.texture = texture;
        batch.mask = mask;
        batch.firstVertex = static_cast<std::uint32_t>(vertices_.size());
        batch.firstIndex = static_cast<std::uint32_t>(indices_.size());
        batch.look = Batch::TexelExact;
        batches_.push_back(batch);
    }
    Batch& batch = batches_.back();
    // A new batch starts out as texel exact, and a single piece that is not takes the flag from
    // the whole batch.
    if (!texelExact) batch.look &= ~std::uint32_t{Batch::TexelExact};
    const auto first = static_cast<std::uint16_t>(batch.vertexCount);
    batch.vertexCount += vertexCount;
    return first;
}

// Picks the texture for a shape of plain colour. If the last batch has no mask and its texture
// holds a white spot, that texture is used again, so a rectangle between two pictures of one atlas
// page need not break the batch. The result depends on the last batch, so reserve() should follow
// at once.
unsigned DrawList::solidTexture(Point& whiteUv) {
    if (!batches_.empty() && batches_.back().mask == textures_->white()) {
        if (const auto white = textures_->whiteIn(batches_.back().texture)) {
            whiteUv = *white;
            return batches_.back().texture;
        }
    }
    const unsigned texture = textures_->solid();
    whiteUv = textures_->whiteIn(texture).value_or(Point{0.5, 0.5});
    return texture;
}

void DrawList::vertex(Point window, Point local, Point uv, const MaskPlacement* mask,
                      Vertex colour) {
    vertices_.push_back(makeVertex(window, local, uv, mask, colour));
}

Vertex DrawList::makeVertex(Point window, Point local, Point uv, const MaskPlacement* mask,
                            Vertex colour) {
    Vertex v = colour;
    v.x = static_cast<float>(window.x);
    v.y = static_cast<float>(window.y);
    v.u = static_cast<float>(uv.x);
    v.v = static_cast<float>(uv.y);
    if (mask) {
        // The mask is placed by the object's own units, not the window's, so it turns and scales
        // with the object.
        const Point mp = mask->at(local);
        v.mu = static_cast<float>(mp.x);
        v.mv = static_cast<float>(mp.y);
    } else {
        // With no mask, every corner reads the middle of the mask texture.
        v.mu = v.mv = 0.5f;
    }
    return v;
}

void DrawList::quad(unsigned texture, unsigned maskTexture, const Point (&window)[4],
                    const Box& box, const Box& uv, const MaskPlacement* mask, Vertex colour,
                    bool texelExact) {
    // Must come before the vertices are added, since a new batch takes the present end of the list
    // as its first vertex.
    const std::uint16_t base = reserve(texture, maskTexture, 4, texelExact);
    // Every picture and glyph comes this way: its room is taken at once
    // rather than checked vertex by vertex.
    const std::size_t firstVertex = vertices_.size();
    vertices_.resize(firstVertex + 4);
    Vertex* v = vertices_.data() + firstVertex;
    v[0] = makeVertex(window[0], {box.x0, box.y0}, {uv.x0, uv.y0}, mask, colour);
    v[1] = makeVertex(window[1], {box.x1, box.y0}, {uv.x1, uv.y0}, mask, colour);
    v[2] = makeVertex(window[2], {box.x1, box.y1}, {uv.x1, uv.y1}, mask, colour);
    v[3] = makeVertex(window[3], {box.x0, box.y1}, {uv.x0, uv.y1}, mask, colour);
    // Two triangles that share the diagonal from corner 0 to corner 2. With base 8 the indices are
    // 8, 9, 10, 8, 10, 11.
    constexpr int order[6] = {0, 1, 2, 0, 2, 3};
    const std::size_t firstIndex = indices_.size();
    indices_.resize(firstIndex + 6);
    std::uint16_t* index = indices_.data() + firstIndex;
    for (int i = 0; i < 6; ++i)
        index[i] = static_cast<std::uint16_t>(base + order[i]);
    ++quads_;
}

// Draws a picture as a frame around its clear middle, so that no pixels are blended there. The
// four lines each way make 16 vertices, row by row, and at most eight of the nine cells get
// triangles.
void DrawList::bezel(unsigned texture, unsigned maskTexture, const Affine& m, const double (&xs)[4],
                     const double (&ys)[4], const double (&us)[4], const double (&vs)[4],
                     const MaskPlacement* mask, Vertex colour) {
    // All 16 vertices are added even if some cells are skipped, so that a corner's index is simply
    // row * 4 + column.
    const std::uint16_t base = reserve(texture, maskTexture, 16);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            vertex(m.apply({xs[column], ys[row]}), {xs[column], ys[row]}, {us[column], vs[row]},
                   mask, colour);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            // The centre is the clear part; cells of no size draw nothing.
            if ((row == 1 && column == 1) || xs[column] == xs[column + 1] || ys[row] == ys[row + 1])
                continue;
            const int corner = base + row * 4 + column;
            // Adding 4 goes one row down. The cell at row 1, column 2 starts at 6 and uses 6, 7,
            // 11 and 6, 11, 10.
            for (const int i : {0, 1, 5, 0, 5, 4})
                indices_.push_back(static_cast<std::uint16_t>(corner + i));
            ++quads_;
        }
}

// Adds a picture in the cheapest form that suits it: the mesh of its visible cells, the mesh of a
// part's cells, a frame around a clear middle, or else a plain quad. All four cover the same box
// with the same texture mapping and differ only in how much clear area they leave out.
void DrawList::addImage(const Image& image, const Affine& m, double alpha) {
    if (!image.source || image.source->width <= 0 || image.source->height <= 0) return;
    if (!m.invertible()) return;
    const Box box = image.localBox();
    Point window[4];
    corners(m, box, window);
    // Culled before any texture is asked for, so a picture outside the drawable area makes no
    // request of the texture source.
    if (outside(window)) return;
    // A mask without pixels counts as no mask and the picture is drawn whole, unlike a mask placed
    // at no size, which hides it.
    const bool masked = image.mask && image.mask->width > 0 && image.mask->height > 0;
    MaskPlacement placement;
    if (masked) {
        placement = maskPlacement(image);
        // A mask of no size shows nothing.
        if (!(placement.width > 0) || !(placement.height > 0)) return;
    }
    const TextureRegion region = textures_->image(image.source);
    const unsigned maskTexture = masked ? textures_->mask(image.mask) : textures_->white();
    const MaskPlacement* mask = masked ? &placement : nullptr;
    const Vertex colour = colourOf(image.tint, alpha);

    // The part of the picture shown, in its pixels, and where a pixel of it
    // lies in the texture.
    const double w = image.source->width, h = image.source->height;
    const Box part = image.sourceRect ? *image.sourceRect : Box{0, 0, w, h};
    // Maps picture pixels into the picture's region of the texture. In a region from 0.25 to 0.75,
    // pixel 50 of 100 lies at 0.5.
    auto u = [&](double px) { return region.uv.x0 + px / w * (region.uv.x1 - region.uv.x0); };
    auto v = [&](double py) { return region.uv.y0 + py / h * (region.uv.y1 - region.uv.y0); };

    // The clear area cut to the part shown. It comes out empty when the two do not meet, and
    // hasClear is then false.
    const Box clear{std::max(region.clear.x0, part.x0), std::max(region.clear.y0, part.y0),
                    std::min(region.clear.x1, part.x1), std::min(region.clear.y1, part.y1)};
    const bool hasClear = clear.x0 < clear.x1 && clear.y0 < clear.y1;
    // This mesh is measured over the whole picture, so it cannot serve an image that shows just a
    // part.
    if (options_.skipClear && !hasClear && region.visible && !image.sourceRect) {
        cells(region.texture, maskTexture, m, box, region.uv, *region.visible, w, h, mask, colour);
        return;
    }
    if (options_.skipClear && !hasClear && image.sourceRect && part.x0 < part.x1 &&
        part.y0 < part.y1) {
        // Asked for wherever the part is drawn, so that a letter's cells are
        // ready (and their room taken) before it is first drawn large.
        const CellMesh* mesh = textures_->visiblePart(image.source, part);
        // The part's cells are worth their corners only where each covers a
        // good many window pixels (letters drawn large).
        constexpr double leastCellPixels = 16 * 16;
        // The area of one cell in the object's units; the determinant turns it into window pixels,
        // and its sign is dropped for mirrored objects. At one unit a pixel and a scale of 2 both
        // ways, a cell covers four times partCell squared.
        const double cellUnits = TextureSource::partCell * TextureSource::partCell *
                                 (box.x1 - box.x0) / (part.x1 - part.x0) * (box.y1 - box.y0) /
                                 (part.y1 - part.y0);
        if (mesh && std::abs(cellUnits * m.determinant()) >= leastCellPixels) {
            cells(region.texture, maskTexture, m, box,
                  {u(part.x0), v(part.y0), u(part.x1), v(part.y1)}, *mesh, part.x1 - part.x0,
                  part.y1 - part.y0, mask, colour);
            return;
        }
    }
    // A part of no width or height ends here too, which keeps the divisions by its size below from
    // dividing by zero.
    if (!options_.skipClear || !hasClear || !(part.x0 < part.x1) || !(part.y0 < part.y1)) {
        quad(region.texture, maskTexture, window, box,
             {u(part.x0), v(part.y0), u(part.x1), v(part.y1)}, mask, colour,
             texelExact(window, part, image.source->pixelScale));
        return;
    }
    // The grid's lines in the picture's pixels, then in the object's units.
    const double px[4] = {part.x0, clear.x0, clear.x1, part.x1};
    const double py[4] = {part.y0, clear.y0, clear.y1, part.y1};
    double xs[4], ys[4], us[4], vs[4];
    for (int i = 0; i < 4; ++i) {
        // With a part from 0 to 100 shown in a box from 0 to 200, a clear area that starts at
        // pixel 25 puts its line at 50.
        xs[i] = box.x0 + (px[i] - part.x0) / (part.x1 - part.x0) * (box.x1 - box.x0);
        ys[i] = box.y0 + (py[i] - part.y0) / (part.y1 - part.y0) * (box.y1 - box.y0);
        us[i] = u(px[i]);
        vs[i] = v(py[i]);
    }
    // The outer lines exactly as a whole quad has them.
    xs[0] = box.x0;
    xs[3] = box.x1;
    ys[0] = box.y0;
    ys[3] = box.y1;
    bezel(region.texture, maskTexture, m, xs, ys, us, vs, mask, colour);
}

// Whether each texel falls on exactly one window pixel. The comparisons are exact on purpose: a 32
// unit part at pixelScale 2 must cover 64 pixels, and a tiny turn or shift makes the answer false.
bool DrawList::texelExact(const Point (&window)[4], const Box& part, double pixelScale) {
    // Upright, unflipped, on whole pixels, and as many pixels across and
    // down as the part has texels.
    auto whole = [](double v) { return v == std::round(v); };
    const double x0 = window[0].x, y0 = window[0].y, x1 = window[2].x, y1 = window[2].y;
    return window[1].x == x1 && window[1].y == y0 && window[3].x == x0 && window[3].y == y1 &&
           whole(x0) && whole(y0) && whole(x1) && whole(y1) && whole(part.x0 * pixelScale) &&
           whole(part.y0 * pixelScale) && x1 - x0 == (part.x1 - part.x0) * pixelScale &&
           y1 - y0 == (part.y1 - part.y0) * pixelScale;
}

void DrawList::addText(const Text& text, const Affine& m, double alpha) {
    if (text.text().empty() || !text.face()) return;
    const double scale = textPixelScale(m);
    if (!(scale > 0)) return;
    const Box box = text.localBox();
    // The line's bitmap reaches a pixel or two past the text's box.
    const double reach = 2 / scale;
    // Tested before the line's bitmap is asked for. The margin is in the text's units: at scale 2,
    // two bitmap pixels are 1 unit.
    if (outside(m, {box.x0 - reach, box.y0 - reach, box.x1 + reach, box.y1 + reach})) return;
    const TextLine line = textures_->text(text, scale);
    if (line.width <= 0 || line.height <= 0) return;
    // The bitmap starts one pixel left of the pen's start.
    const double x0 = box.x0 - 1 / line.pixelScale;
    const Vertex colour = colourOf(text.colour, alpha);
    for (const TextureQuad& piece : line.pieces) {
        // Bitmap pixels are divided by pixelScale to get the text's units. For a box at 10 and
        // pixelScale 2, x0 is 9.5, and pixel 1 lands at 10, where the pen starts.
        const Box local{
            x0 + piece.pixels.x0 / line.pixelScale, box.y0 + piece.pixels.y0 / line.pixelScale,
            x0 + piece.pixels.x1 / line.pixelScale, box.y0 + piece.pixels.y1 / line.pixelScale};
        Point window[4];
        corners(m, local, window);
        // A piece's texels are the line bitmap's pixels.
        quad(piece.texture, textures_->white(), window, local, piece.uv, nullptr, colour,
             texelExact(window, piece.pixels, 1));
    }
}

// Fills an outline with triangles from its middle to each side. This needs an outline whose every
// side can be seen from the middle, as those of roundedOutline() can.
void DrawList::fan(const Affine& m, const std::vector<Point>& outline, Vertex colour) {
    const auto n = static_cast<std::uint32_t>(outline.size());
    if (n < 3) return;
    Point white;
    const unsigned texture = solidTexture(white);
    // The middle of a white square reads white however it is sampled.
    const std::uint16_t base = reserve(texture, textures_->white(), n + 1, true);
    Point centre{0, 0};
    for (const Point& p : outline) {
        centre.x += p.x / n;
        centre.y += p.y / n;
    }
    vertex(m.apply(centre), centre, white, nullptr, colour);
    for (const Point& p : outline)
        vertex(m.apply(p), p, white, nullptr, colour);
    // The remainder closes the shape: with 8 points the last triangle is base, base + 8, base + 1.
    for (std::uint32_t i = 0; i < n; ++i) {
        indices_.push_back(base);
        indices_.push_back(static_cast<std::uint16_t>(base + 1 + i));
        indices_.push_back(static_cast<std::uint16_t>(base + 1 + (i + 1) % n));
    }
    // Counted as quads, two triangles to one, with an odd one rounded up.
    quads_ += (n + 1) / 2;
}

// Adds a ready-made mesh. Its corners are in pixels from the top left of the picture or part,
// which is width by height, and are scaled here to the object's box and to the texture.
void DrawList::cells(unsigned texture, unsigned maskTexture, const Affine& m, const Box& box,
                     const Box& uv, const CellMesh& mesh, double width, double height,
                     const MaskPlacement* mask, Vertex colour) {
    const auto count = static_cast<std::uint32_t>(mesh.corners.size());
    const std::uint16_t base = reserve(texture, maskTexture, count);
    const std::size_t firstVertex = vertices_.size();
    vertices_.resize(firstVertex + count);
    Vertex* v = vertices_.data() + firstVertex;
    const double sx = (box.x1 - box.x0) / width, sy = (box.y1 - box.y0) / height;
    const double su = (uv.x1 - uv.x0) / width, sv = (uv.y1 - uv.y0) / height;
    for (std::uint32_t i = 0; i < count; ++i) {
        const Point p = mesh.corners[i];
        // The picture's own edges exactly as a whole quad has them.
        const double lx = p.x == 0 ? box.x0 : p.x == width ? box.x1 : box.x0 + p.x * sx;
        const double ly = p.y == 0 ? box.y0 : p.y == height ? box.y1 : box.y0 + p.y * sy;
        const double tu = p.x == width ? uv.x1 : uv.x0 + p.x * su;
        const double tv = p.y == height ? uv.y1 : uv.y0 + p.y * sv;
        v[i] = makeVertex(m.apply({lx, ly}), {lx, ly}, {tu, tv}, mask, colour);
    }
    const std::size_t firstIndex = indices_.size();
    indices_.resize(firstIndex + mesh.triangles.size());
    std::uint16_t* index = indices_.data() + firstIndex;
    // The mesh numbers its corners from 0, so they are moved up by the piece's place in the batch.
    for (const std::uint16_t corner : mesh.triangles)
        *index++ = static_cast<std::uint16_t>(base + corner);
    quads_ += (mesh.triangles.size() / 3 + 1) / 2;
}

// Points of a unit circle for the four corners, kept until another number of segments is asked
// for. The reference is to arc_ itself, so such a call changes what an earlier caller holds.
const std::vector<Point>& DrawList::arc(int segments) {
    if (segments == arcSegments_) return arc_;
    arc_.clear();
    // The angle each corner's arc starts at (y down: 180 is left, 270 is up).
    for (const double start : {180.0, 270.0, 0.0, 90.0}) {
        // Both ends are included. With 2 segments the first corner has 180, 225 and 270 degrees
        // and the next starts at 270 again; the straight side runs between those two equal angles.
        for (int i = 0; i <= segments; ++i) {
            const double deg = start + 90.0 * i / segments;
            const double rad = deg * (M_PI / 180.0);
            arc_.push_back({std::cos(rad), std::sin(rad)});
        }
    }
    arcSegments_ = segments;
    return arc_;
}

// Fills the bands between neighbouring outlines, blending from one outline's colour to the next.
// The outlines must have equal numbers of points, since point i of one is joined to point i of the
// next; otherwise nothing is drawn.
void DrawList::rings(const Affine& m, std::span<const std::vector<Point>* const> outlines,
                     std::span<const Vertex> colours) {
    if (outlines.size() < 2 || outlines.size() != colours.size()) return;
    const auto n = static_cast<std::uint32_t>(outlines.front()->size());
    if (n < 3) return;
    for (const std::vector<Point>* outline : outlines)
        if (outline->size() != n) return;
    Point white;
    const unsigned texture = solidTexture(white);
    const auto count = static_cast<std::uint32_t>(outlines.size());
    const std::uint16_t base = reserve(texture, textures_->white(), count * n, true);
    for (std::uint32_t k = 0; k < count; ++k)
        for (const Point& p : *outlines[k])
            vertex(m.apply(p), p, white, nullptr, colours[k]);
    // Each ring's quads, outer then inner corners.
    for (std::uint32_t k = 0; k + 1 < count; ++k) {
        for (std::uint32_t i = 0; i < n; ++i) {
            // The outlines lie one after another in the batch, so adding n reaches the same point
            // on the next one. With 8 points, the last quad of the first band uses 7 and 0
            // outside, 15 and 8 inside.
            const auto o0 = static_cast<std::uint16_t>(base + k * n + i);
            const auto o1 = static_cast<std::uint16_t>(base + k * n + (i + 1) % n);
            const auto i0 = static_cast<std::uint16_t>(o0 + n);
            const auto i1 = static_cast<std::uint16_t>(o1 + n);
            for (const std::uint16_t index : {o0, o1, i1, o0, i1, i0})
                indices_.push_back(index);
        }
        quads_ += n;
    }
}

// Draws the fill first and the stroke after it. Edges are smoothed by bands one window pixel wide
// that fade to nothing, built from outlines that share one arc and so pair up.
void DrawList::addRect(const RoundedRect& rect, const Affine& m, double alpha) {
    const double det = std::abs(m.determinant());
    if (!(det > 0) || rect.width <= 0 || rect.height <= 0) return;
    // One scale for both directions, from the area: a transform that scales by 2 and 8 gives 4,
    // and a soft edge of 0.25 units.
    const double pixelsPerUnit = std::sqrt(det);
    // One pixel of soft edge, in the rectangle's units, so edges and
    // corners do not stair-step.
    const double feather = 1 / pixelsPerUnit;
    const Box box = rect.localBox();
    if (outside(m, {box.x0 - feather, box.y0 - feather, box.x1 + feather, box.y1 + feather}))
        return;
    const double radius = std::clamp(rect.cornerRadius, 0.0, std::min(rect.width, rect.height) / 2);
    // About 3 window pixels of arc to a segment. A radius of 10 pixels has a quarter circle of
    // 15.7, which gives 6 segments.
    const int segments =
        std::clamp(static_cast<int>(std::ceil(radius * pixelsPerUnit * (M_PI / 2) / 3)), 1, 16);
    const std::vector<Point>& cornerArc = arc(segments);

    const bool stroked = rect.strokeWidth > 0 && rect.stroke.alpha > 0;
    const double strokeWidth = std::min(rect.strokeWidth, std::min(rect.width, rect.height) / 2);

    if (rect.fill.alpha > 0) {
        const Vertex solid = colourOf(rect.fill.colour, alpha * std::min(rect.fill.alpha, 1.0));
        if (stroked) {
            // The stroke covers the fill's edge: fill up to its middle line.
            roundedOutline(box, radius, -strokeWidth / 2, cornerArc, outlineA_);
            fan(m, outlineA_, solid);
        } else {
            // The fade lies half a pixel to either side of the true edge, so the shape keeps its
            // apparent size.
            roundedOutline(box, radius, -feather / 2, cornerArc, outlineA_);
            roundedOutline(box, radius, feather / 2, cornerArc, outlineB_);
            fan(m, outlineA_, solid);
            Vertex clear = solid;
            // The colours are premultiplied, so clear is zero in all four channels, not just in
            // alpha.
            clear.r = clear.g = clear.b = clear.a = 0;
            const std::vector<Point>* outlines[] = {&outlineB_, &outlineA_};
            const Vertex colours[] = {clear, solid};
            rings(m, outlines, colours);
        }
    }
    if (stroked) {
        // Inside the box: a solid band around its middle line, faded one
        // pixel on both sides; a line thinner than a pixel fades instead.
        const double middle = -strokeWidth / 2;
        // The two fades together look one pixel wide, so the solid band is one pixel narrower than
        // the stroke: a 3 pixel stroke has 2 solid pixels and a 1 pixel fade on each side.
        const double half = std::max(strokeWidth - feather, 0.0) / 2;
        // A stroke half a pixel wide is drawn at half its opacity.
        const double coverage = std::min(1.0, strokeWidth / feather);
        const Vertex solid =
            colourOf(rect.stroke.colour, alpha * std::min(rect.stroke.alpha, 1.0) * coverage);
        Vertex clear = solid;
        clear.r = clear.g = clear.b = clear.a = 0;
        // The fill's points are already in the vertex list, so its outline buffers can be used
        // again.
        roundedOutline(box, radius, middle + half + feather, cornerArc, outlineA_);
        roundedOutline(box, radius, middle + half, cornerArc, outlineB_);
        roundedOutline(box, radius, middle - half, cornerArc, outlineC_);
        roundedOutline(box, radius, middle - half - feather, cornerArc, outlineD_);
        // The solid band's edges are shared with the fades on either side;
        // without a band the two fades meet at one line.
        if (half > 0) {
            const std::vector<Point>* outlines[] = {&outlineA_, &outlineB_, &outlineC_, &outlineD_};
            const Vertex colours[] = {clear, solid, solid, clear};
            rings(m, outlines, colours);
        } else {
            // With no band, outlines B and C are the same line, so C is left out.
            const std::vector<Point>* outlines[] = {&outlineA_, &outlineB_, &outlineD_};
            const Vertex colours[] = {clear, solid, clear};
            rings(m, outlines, colours);
        }
    }
}

// Whether two builds would draw the same. Textures are compared by number, so a change to what a
// texture holds does not show here.
bool DrawList::sameAs(const DrawList& other) const {
    // Byte for byte: the structs have no padding, and a corner that moved
    // by a hair, or a zero of the other sign, counts as a change.
    static_assert(sizeof(Vertex) == 7 * 4 && sizeof(Batch) == 7 * 4);
    auto same = [](const auto& a, const auto& b) {
        // The sizes are compared first, and empty lists skip memcmp, which must not be given null
        // pointers.
        return a.size() == b.size() &&
               (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0);
    };
    return drawable_.x0 == other.drawable_.x0 && drawable_.y0 == other.drawable_.y0 &&
           drawable_.x1 == other.drawable_.x1 && drawable_.y1 == other.drawable_.y1 &&
           same(batches_, other.batches_) && same(indices_, other.indices_) &&
           same(vertices_, other.vertices_);
}

// Exchanges the built results without copying them. The arc and the outline buffers stay, as they
// are working room and not part of a frame.
void DrawList::swap(DrawList& other) noexcept {
    std::swap(drawable_, other.drawable_);
    vertices_.swap(other.vertices_);
    indices_.swap(other.indices_);
    batches_.swap(other.batches_);
    std::swap(quads_, other.quads_);
}

// The window area of all triangles added up, a pixel covered twice counting twice. It measures how
// much the list asks to be filled, clear texels included.
double DrawList::blendedPixels() const {
    // Each triangle cut to the drawable rectangle, one side at a time; a
    // triangle cut by four lines has at most seven corners.
    struct Polygon {
        Point points[8];
        int count = 0;
    };
    auto cut = [](const Polygon& in, auto inside, auto cross) {
        Polygon out;
        for (int i = 0; i < in.count; ++i) {
            const Point a = in.points[i], b = in.points[(i + 1) % in.count];
            if (inside(a)) out.points[out.count++] = a;
            // A crossing is worked out only when one end is inside and the other is not, so the
            // two ends differ in the coordinate that cross() divides by.
            if (inside(a) != inside(b)) out.points[out.count++] = cross(a, b);
        }
        return out;
    };
    auto alongX = [](double x) {
        return [x](Point a, Point b) {
            return Point{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)};
        };
    };
    auto alongY = [](double y) {
        return [y](Point a, Point b) {
            return Point{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y};
        };
    };
    const Box r = drawable_;
    double total = 0;
    for (const Batch& batch : batches_) {
        for (std::uint32_t i = 0; i + 2 < batch.indexCount; i += 3) {
            Polygon p;
            p.count = 3;
            for (int k = 0; k < 3; ++k) {
                // The stored index is relative to the batch, so the batch's first vertex is added
                // to find it in the whole list.
                const Vertex& v = vertices_[batch.firstVertex + indices_[batch.firstIndex + i + k]];
                p.points[k] = {v.x, v.y};
            }
            p = cut(
                p, [&](Point q) { return q.x >= r.x0; }, alongX(r.x0));
            p = cut(
                p, [&](Point q) { return q.x <= r.x1; }, alongX(r.x1));
            p = cut(
                p, [&](Point q) { return q.y >= r.y0; }, alongY(r.y0));
            p = cut(
                p, [&](Point q) { return q.y <= r.y1; }, alongY(r.y1));
            double twice = 0;
            for (int k = 0; k < p.count; ++k) {
                const Point a = p.points[k], b = p.points[(k + 1) % p.count];
                // The shoelace sum, twice the signed area: corners (0,0), (4,0), (0,3) give 12, so
                // an area of 6. Mirrored triangles give a negative sum, and a triangle cut away
                // entirely gives 0.
                twice += a.x * b.y - b.x * a.y;
            }
            total += std::abs(twice) / 2;
        }
    }
    return total;
}

} // namespace kv
