// A short note in a bubble that points at what was touched and says what it
// stands for (a star of a strip, say). It takes no touch, so what lies under
// it stays the scene's, and it fades by itself.
#pragma once

#include "engine/engine.hpp"

#include <memory>
#include <optional>
#include <string>

namespace korvella {

class NoteBubble {
  public:
    static constexpr double height = 26;
    static constexpr double textSize = 12;
    // Shown this long before it fades.
    static constexpr double showsMs = 2500;

    // Made in `layer`, hidden, its text named `name`; the bubble stays
    // within 0 to `frameWidth` across.
    void build(kv::Engine& engine, kv::Group& layer, const std::string& name, double frameWidth);
    // The note with its tip on `at`: below it when `below`, else above it.
    void show(const std::string& text, kv::Point at, bool below);
    void hide();
    bool built() const { return group_ != nullptr; }
    bool shown() const { return group_ && group_->alpha > 0; }
    std::string text() const;

  private:
    kv::Engine* engine_ = nullptr;
    double frameWidth_ = 0;
    kv::GroupRef group_;
    std::shared_ptr<kv::RoundedRect> plate_;
    std::shared_ptr<kv::RoundedRect> tip_;
    std::shared_ptr<kv::Text> text_;
    std::optional<kv::TweenHandle> fade_;
};

} // namespace korvella
