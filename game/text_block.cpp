/*
 * Breaks a text into lines that fit a width and shows them centred about the block's origin.
 * wrapWords knows nothing of fonts and asks its measure callback; setText calls it at falling
 * sizes, then writes the result into the fixed set of line objects that build made. Call build
 * first: a text set earlier is remembered but not drawn by a later build.
 */
#include "game/text_block.hpp"

#include <algorithm>

namespace korvella {

namespace {

// Length of a character from its first byte: 0xC3 gives 2, 0xE2 gives 3. A stray continuation byte
// counts as 1, so a loop over broken text still moves on.
std::size_t utf8Length(char lead) {
    const auto c = static_cast<unsigned char>(lead);
    if (c >= 0xF0) return 4;
    if (c >= 0xE0) return 3;
    if (c >= 0xC0) return 2;
    return 1;
}

} // namespace

// Newlines and tabs count as spaces, and a run of them as one break; a blank text gives no lines.
// At 10 a character and width 50, "ab cd efghijk" gives "ab cd", "efghi" and "jk".
std::vector<std::string> wrapWords(std::string_view text, double width,
                                   const std::function<double(std::string_view)>& measure) {
    std::vector<std::string> lines;
    std::string line;
    auto place = [&](std::string_view word) {
        std::string joined = line;
        if (!joined.empty()) joined += ' ';
        joined += word;
        if (measure(joined) <= width) {
            line = std::move(joined);
            return;
        }
        if (!line.empty()) lines.push_back(line);
        line.clear();
        // Too wide alone: in pieces, a whole character at a time.
        std::string piece;
        // A word that fits by itself also passes through here and comes out as one piece.
        for (std::size_t i = 0; i < word.size();) {
            // The limit keeps a character cut off at the word's end from reaching past it.
            const std::size_t n = std::min(utf8Length(word[i]), word.size() - i);
            std::string longer = piece;
            longer += word.substr(i, n);
            // The first character of a piece is taken even if it is wider than the line, so no
            // empty line is pushed.
            if (!piece.empty() && measure(longer) > width) {
                lines.push_back(piece);
                piece = std::string(word.substr(i, n));
            } else {
                piece = std::move(longer);
            }
            i += n;
        }
        // The last piece stays open, so the next word may still join it.
        line = std::move(piece);
    };
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\n' || text[i] == '\t'))
            ++i;
        std::size_t end = i;
        while (end < text.size() && text[end] != ' ' && text[end] != '\n' && text[end] != '\t')
            ++end;
        if (end > i) place(text.substr(i, end - i));
        i = end;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

void TextBlock::build(kv::Engine& engine, kv::Group& parent, const TextBlockDef& def) {
    engine_ = &engine;
    def_ = def;
    group_ = engine.newGroup(parent, {.x = def.x, .y = def.y, .name = def.name});
    lines_.clear();
    for (int i = 0; i < def.maxLines; ++i)
        lines_.push_back(engine.newText(*group_, {.size = def.size,
                                                  .name = def.name + "Line" + std::to_string(i + 1),
                                                  .bold = def.bold,
                                                  .colour = def.colour}));
    size_ = def.size;
}

void TextBlock::setText(const std::string& text) {
    text_ = text;
    if (!group_) return;
    // Without a face each text measures 0, so all words land on one line at the full size.
    const kv::FontRef face = engine_->fonts().system(def_.bold);
    std::vector<std::string> wrapped;
    double size = def_.size;
    // From 34 down to 16 this tries ten sizes and stops at the first whose lines fit.
    for (;; size -= 2) {
        wrapped = wrapWords(text, def_.width, [&](std::string_view s) {
            return face ? face->measure(s, size) : 0.0;
        });
        if (static_cast<int>(wrapped.size()) <= def_.maxLines || size <= def_.minSize) break;
    }
    size_ = size;
    // Still too many at the smallest size: the rest joins the last line,
    // which is then drawn narrower, so no word is lost.
    while (static_cast<int>(wrapped.size()) > def_.maxLines && def_.maxLines > 0) {
        // Joined from the end, which keeps the words in order: with three lines allowed, a, b, c,
        // d, e become a, b and "c d e".
        std::string rest = wrapped.back();
        wrapped.pop_back();
        wrapped.back() += ' ';
        wrapped.back() += rest;
    }
    const int count = std::min(static_cast<int>(wrapped.size()), def_.maxLines);
    const double step = size * def_.lineStep;
    // Centres the stack on the group: three lines at size 20 and step 25 stand at -25, 0 and 25.
    const double first = -step * (count - 1) / 2.0;
    for (int i = 0; i < def_.maxLines; ++i) {
        kv::Text& line = *lines_[static_cast<std::size_t>(i)];
        // Lines not needed are emptied, or the end of an earlier, longer text would stay on the
        // card.
        line.setText(i < count ? wrapped[static_cast<std::size_t>(i)] : "");
        line.setSize(size);
        line.y = first + step * i;
        // A line that holds the rest: made to fit.
        line.xScale = line.yScale = 1;
        if (line.width() > def_.width && line.width() > 0)
            line.xScale = line.yScale = def_.width / line.width();
    }
}

std::vector<std::string> TextBlock::lines() const {
    std::vector<std::string> shown;
    for (const auto& line : lines_)
        if (!line->text().empty()) shown.push_back(line->text());
    return shown;
}

} // namespace korvella
