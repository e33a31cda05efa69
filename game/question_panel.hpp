// A question over a shade with two answers, such as the party round's "Leave
// the round?" and the setup page's offer to go on with a round. The shade
// takes every touch while it shows, so nothing beneath acts.
#pragma once

#include "engine/engine.hpp"

#include <functional>
#include <memory>
#include <string>

namespace korvella {

struct QuestionDef {
    std::string title;
    std::string line = {};
    // The answer that keeps things as they are, and the one that goes on.
    std::string stay = "Keep playing";
    std::string go = "Leave";
    std::string name = "question";
    std::string stayName = "keepPlaying";
    std::string goName = "leaveRound";
    // Drawn in units of this size: 1 on the portrait frame, 2 on the canvas.
    double scale = 1;
    // The centre of the frame the shade covers, and that frame's size.
    kv::Point centre = {160, 240};
    double width = 320;
    double height = 480;
};

class QuestionPanel {
  public:
    // `answered` is told true for the going answer, false for staying; the
    // panel has closed by then.
    void open(kv::Engine& engine, kv::Group& parent, const QuestionDef& def,
              std::function<void(bool go)> answered);
    void close();
    bool shown() const { return static_cast<bool>(group_); }

  private:
    bool touched(const kv::TouchEvent& event);

    kv::Engine* engine_ = nullptr;
    kv::GroupRef group_;
    std::shared_ptr<kv::DisplayObject> stay_, go_, pressed_;
    std::function<void(bool)> answered_;
};

} // namespace korvella
