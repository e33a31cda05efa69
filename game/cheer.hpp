// The cheer for a game won: a ribbon with a word of praise springs up over
// the board with a burst of stars, and a success sound plays. Built once per
// screen, on its top layer; shown again for every win.
#pragma once

#include "engine/engine.hpp"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace korvella {

class Cheer {
  public:
    // The success sounds take turns on this channel, clear of the widget
    // kit's and the beach's.
    static constexpr int channel = 8;
    static constexpr int starCount = 8;

    // Made in `layer`, centred on `at`, hidden. suc1 and suc2 take turns by
    // `cheers`, the count of the screen's cheers, so that a cheer draws
    // nothing from the dice; the screen keeps it for the run, and a cheer
    // built anew goes on from it.
    void build(kv::Engine& engine, kv::Group& layer, kv::Point at, const std::string& name,
               int& cheers);
    // Shown until hidden; or, given a time, fading away after it.
    void show(const std::string& words, double fadeAfterMs = 0);
    void hide();
    bool shown() const { return group_ && group_->alpha > 0; }

  private:
    kv::Engine* engine_ = nullptr;
    int* cheers_ = nullptr;
    kv::GroupRef group_;
    std::shared_ptr<kv::Text> words_;
    std::array<std::shared_ptr<kv::Image>, starCount> stars_{};
    kv::Sound suc1_, suc2_;
    std::optional<kv::TweenHandle> fade_;
};

} // namespace korvella
