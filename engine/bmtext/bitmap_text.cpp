#include "engine/bmtext/bitmap_text.hpp"

#include <algorithm>

namespace kv::bmtext {

namespace {

constexpr char blank = ' ';
constexpr char lineBreak = '|';

} // namespace

BitmapText::BitmapText(std::shared_ptr<const Charset> charset, TextDef def)
    : charset_(std::move(charset)), def_(std::move(def)) {
    anchorX = def_.anchorX;
    anchorY = def_.anchorY;
    layout();
}

void BitmapText::dumpExtra(std::string& line) const {
    line += " charset=";
    line += charset_->name;
    line += " text=";
    line += def_.text;
    if (windowShown()) {
        line += " window=";
        line += window();
    }
}

void BitmapText::setText(std::string text) {
    def_.text = std::move(text);
    ++version_;
    if (windowShown())
        showWindow(windowCount_);
    else
        layout();
}

void BitmapText::setAnchor(double horizontal, double vertical) {
    anchorX = def_.anchorX = horizontal;
    anchorY = def_.anchorY = vertical;
    if (!windowShown()) layout();
}

double BitmapText::advance(unsigned char c) const {
    if (c == blank) return charset_->blankWidth + def_.charSpacing;
    if (const Glyph* g = charset_->glyph(c)) return g->width + def_.charSpacing;
    // Outside the order: not drawn, and the pen does not move.
    return 0;
}

double BitmapText::lineWidth(std::string_view latin1) const {
    // From the left edge of the first glyph (or blank) to the right edge of
    // the last: the spacing after the last one is not part of the line.
    double pen = 0;
    bool any = false;
    for (const char c : latin1) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte != blank && !charset_->glyph(byte)) continue;
        pen += advance(byte);
        any = true;
    }
    return any ? pen - def_.charSpacing : 0;
}

Image& BitmapText::placeGlyph(std::size_t k, const Glyph& glyph, double atX, double atY) {
    if (k >= sprites_.size()) {
        auto sprite = std::make_shared<Image>(glyph.image, glyph.width, glyph.height);
        insert(sprite);
        sprites_.push_back(std::move(sprite));
    }
    Image& sprite = *sprites_[k];
    if (sprite.source != glyph.image) sprite.source = glyph.image;
    sprite.sourceRect = glyph.source;
    sprite.width = glyph.width;
    sprite.height = glyph.height;
    // Turned about its own centre, which is where it is placed.
    sprite.anchorX = sprite.anchorY = 0.5;
    sprite.x = atX;
    sprite.y = atY;
    sprite.rotation = 0;
    sprite.visible = true;
    return sprite;
}

void BitmapText::layout() {
    const std::string latin1 = latin1FromUtf8(def_.text);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = std::min(latin1.find(lineBreak, start), latin1.size());
        const std::string_view piece(latin1.data() + start, end - start);
        if (def_.wrapWidth <= 0 || lineWidth(piece) <= def_.wrapWidth) {
            lines.emplace_back(piece);
        } else {
            // Greedy: as many words as fit, broken at the blank before the
            // word that would make the line too wide. A word wider than the
            // wrap width stands on a line of its own.
            std::string current;
            bool started = false;
            std::size_t wordStart = 0;
            for (;;) {
                const std::size_t wordEnd = std::min(piece.find(blank, wordStart), piece.size());
                const std::string_view word = piece.substr(wordStart, wordEnd - wordStart);
                if (!started) {
                    current = word;
                    started = true;
                } else {
                    std::string candidate = current + blank;
                    candidate += word;
                    if (lineWidth(candidate) > def_.wrapWidth) {
                        lines.push_back(std::move(current));
                        current = word;
                    } else {
                        current = std::move(candidate);
                    }
                }
                if (wordEnd >= piece.size()) break;
                wordStart = wordEnd + 1;
            }
            lines.push_back(std::move(current));
        }
        if (end >= latin1.size()) break;
        start = end + 1;
    }

    std::vector<double> widths;
    widths.reserve(lines.size());
    for (const auto& line : lines)
        widths.push_back(lineWidth(line));
    const double lineHeight = charset_->lineHeight;
    const auto lineCount = static_cast<double>(lines.size());
    width_ = *std::max_element(widths.begin(), widths.end());
    height_ = lineCount * lineHeight + (lineCount - 1) * def_.lineSpacing;

    // Glyph places are worked out from the block's top-left corner, then
    // moved so that the anchor lies on the object's point.
    const double originX = anchorX * width_;
    const double originY = anchorY * height_;
    std::size_t k = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const double spare = width_ - widths[i];
        const double left = def_.align == Align::Centre  ? spare / 2
                            : def_.align == Align::Right ? spare
                                                         : 0;
        const double middle =
            static_cast<double>(i) * (lineHeight + def_.lineSpacing) + lineHeight / 2;
        double pen = 0;
        for (const char c : lines[i]) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte == blank) {
                pen += advance(byte);
                continue;
            }
            const Glyph* glyph = charset_->glyph(byte);
            // A character outside the order is skipped: nothing drawn, the
            // pen stays where it is.
            if (!glyph) continue;
            placeGlyph(k++, *glyph, left + pen + glyph->width / 2 - originX,
                       middle + glyph->offset - originY);
            pen += advance(byte);
        }
    }
    glyphCount_ = k;
    for (std::size_t j = k; j < sprites_.size(); ++j)
        remove(sprites_[j].get());
    sprites_.resize(k);
}

void BitmapText::showWindow(std::size_t count) {
    windowShown_ = true;
    windowCount_ = count;
    band_.clear();
    for (const char c : latin1FromUtf8(def_.text)) {
        const auto byte = static_cast<unsigned char>(c);
        // One line: the line breaks go. The window counts only what takes
        // room; characters outside the order would be skipped in it anyway.
        if (c == lineBreak) continue;
        if (byte == blank || charset_->glyph(byte)) band_ += c;
    }
    first_ = 0;
    // The whole pool up front, so that stepping the window never allocates.
    centres_.reserve(count);
    ImageRef anyImage;
    for (const Glyph& glyph : charset_->glyphs)
        if (glyph.inOrder && !anyImage) anyImage = glyph.image;
    if (!anyImage) anyImage = ImageStore::placeholder(charset_->name);
    while (sprites_.size() < count) {
        auto sprite = std::make_shared<Image>(anyImage, 0, 0);
        sprite->visible = false;
        insert(sprite);
        sprites_.push_back(std::move(sprite));
    }
    // No more than the window can show: the rest of the whole text's glyphs go.
    for (std::size_t j = count; j < sprites_.size(); ++j)
        remove(sprites_[j].get());
    sprites_.resize(count);
    layoutWindow();
}

void BitmapText::layoutWindow() {
    centres_.clear();
    double pen = 0;
    bool any = false;
    std::size_t k = 0;
    for (std::size_t j = 0; j < windowCount_ && !band_.empty(); ++j) {
        const auto byte = static_cast<unsigned char>(band_[(first_ + j) % band_.size()]);
        any = true;
        if (byte != blank) {
            const Glyph& glyph = *charset_->glyph(byte);
            const double centre = pen + glyph.width / 2;
            centres_.push_back(centre);
            // On one line whose middle is the object's point.
            placeGlyph(k++, glyph, rowX_ + centre, glyph.offset);
        }
        pen += advance(byte);
    }
    glyphCount_ = k;
    for (std::size_t j = k; j < sprites_.size(); ++j)
        sprites_[j]->visible = false;
    width_ = any ? pen - def_.charSpacing : 0;
    height_ = charset_->lineHeight;
}

std::string BitmapText::window() const {
    std::string shown;
    for (std::size_t j = 0; j < windowCount_ && !band_.empty(); ++j)
        shown += band_[(first_ + j) % band_.size()];
    return utf8FromLatin1(shown);
}

double BitmapText::firstAdvance() const {
    return band_.empty() ? 0 : advance(static_cast<unsigned char>(band_[first_]));
}

void BitmapText::dropFirst() {
    if (band_.empty()) return;
    first_ = (first_ + 1) % band_.size();
    layoutWindow();
}

void BitmapText::setRowX(double rowX) {
    rowX_ = rowX;
    for (std::size_t k = 0; k < glyphCount_; ++k)
        sprites_[k]->x = rowX + centres_[k];
}

} // namespace kv::bmtext
