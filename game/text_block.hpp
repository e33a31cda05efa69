// A sentence shown whole on a card: wrapped to the card's width in centred
// lines, at the largest size up to the card's own at which it fits its
// lines. The engine's texts are single lines; this stacks them.
#pragma once

#include "engine/engine.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace korvella {

// Greedy word wrap to lines no wider than `width` as `measure` reads them; a
// word too long for a line of its own is broken between characters.
std::vector<std::string> wrapWords(std::string_view text, double width,
                                   const std::function<double(std::string_view)>& measure);

struct TextBlockDef {
    double x = 0;
    double y = 0;
    double width = 500;
    int maxLines = 4;
    double size = 34;
    double minSize = 16;
    // The step from one line to the next, in sizes.
    double lineStep = 1.25;
    bool bold = false;
    kv::Colour colour = {};
    std::string name = {};
};

class TextBlock {
  public:
    // An empty block in `parent`, centred on (x, y).
    void build(kv::Engine& engine, kv::Group& parent, const TextBlockDef& def);
    void clear() {
        group_.reset();
        lines_.clear();
    }
    void setText(const std::string& text);
    const std::string& text() const { return text_; }
    // The lines as shown, and their size.
    std::vector<std::string> lines() const;
    double size() const { return size_; }
    kv::Group* group() const { return group_.get(); }

  private:
    kv::Engine* engine_ = nullptr;
    TextBlockDef def_;
    kv::GroupRef group_;
    std::vector<std::shared_ptr<kv::Text>> lines_;
    std::string text_;
    double size_ = 0;
};

} // namespace korvella
