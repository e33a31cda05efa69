/*
 * Puts a question with two buttons over a shade and reports the answer through a callback. open
 * builds everything in one group; the shade and both buttons send their touches to touched, which
 * takes them all and closes the panel once a button is pressed and released. The listeners are
 * bound to this panel, so it must stay in place and alive while the question shows.
 */
#include "game/question_panel.hpp"

#include "game/text_fit.hpp"

#include <utility>

namespace korvella {

namespace {

constexpr kv::Colour gold{255, 214, 90};
constexpr kv::Colour cream{255, 240, 200};

} // namespace

void QuestionPanel::open(kv::Engine& engine, kv::Group& parent, const QuestionDef& def,
                         std::function<void(bool go)> answered) {
    // A question still open is dropped without its callback being told; the new callback then
    // replaces the old one.
    close();
    engine_ = &engine;
    answered_ = std::move(answered);
    // Lengths below are in units of u: at scale 2 the plate is 500 by 300. Only the shade's size
    // is taken as given.
    const double u = def.scale;
    // The group sits on the frame's centre, so positions inside it are offsets from there.
    group_ = engine.newGroup(parent, {.x = def.centre.x, .y = def.centre.y, .name = def.name});
    auto shade = engine.newRect(*group_, {.width = def.width,
                                          .height = def.height,
                                          .name = def.name + "Shade",
                                          .fill = {{12, 2, 24}, 0.6}});
    shade->addTouchListener(kv::TouchListener::method(this, &QuestionPanel::touched));
    engine.newRect(*group_, {.width = 250 * u,
                             .height = 150 * u,
                             .cornerRadius = 14 * u,
                             .fill = {{34, 8, 62}, 0.97},
                             .stroke = {gold, 1},
                             .strokeWidth = 2 * u});
    auto title = engine.newText(*group_, {.text = def.title,
                                          .size = 19 * u,
                                          .y = -40 * u,
                                          .name = def.name + "Title",
                                          .bold = true,
                                          .colour = gold});
    fitWidth(*title, 19 * u, 230 * u);
    auto line = engine.newText(*group_, {.text = def.line,
                                         .size = 10 * u,
                                         .y = -13 * u,
                                         .name = def.name + "Line",
                                         .colour = cream});
    fitWidth(*line, 10 * u, 230 * u);
    // The button is a group holding plate and caption, and the group has the listener. touched
    // therefore compares its target with the group, not with what is inside.
    const auto button = [&](const std::string& caption, const std::string& name, double x,
                            kv::Paint fill, kv::Paint edge) {
        auto b = engine.newGroup(*group_, {.x = x * u, .y = 35 * u, .name = name});
        engine.newRect(*b, {.width = 105 * u,
                            .height = 28 * u,
                            .cornerRadius = 8 * u,
                            .fill = fill,
                            .stroke = edge,
                            .strokeWidth = 1.5 * u});
        auto text = engine.newText(
            *b, {.text = caption, .size = 12 * u, .bold = true, .colour = {255, 255, 255}});
        fitWidth(*text, 12 * u, 95 * u);
        b->addTouchListener(kv::TouchListener::method(this, &QuestionPanel::touched));
        return b;
    };
    // At 105 wide and centred on -57.5 and 57.5, the buttons span -110 to -5 and 5 to 110, leaving
    // a gap of 10 between them and 15 to each side of the plate.
    stay_ = button(def.stay, def.stayName, -57.5, {{255, 111, 181}, 1}, {{120, 20, 70}, 1});
    go_ = button(def.go, def.goName, 57.5, {{72, 164, 255}, 1}, {{19, 70, 168}, 1});
}

// May be called when nothing is open. Closing from outside gives no answer; the callback is left
// unused until the next open replaces it.
void QuestionPanel::close() {
    if (group_) group_->removeSelf();
    group_.reset();
    stay_.reset();
    go_.reset();
    pressed_.reset();
}

bool QuestionPanel::touched(const kv::TouchEvent& event) {
    // An answer is the touch that begins on its button and ends there.
    const bool onAnswer = event.target == stay_.get() || event.target == go_.get();
    if (event.phase == kv::TouchPhase::Began) {
        // Each new touch forgets the last one, so a press that begins on the shade cannot become
        // an answer by ending on a button.
        pressed_.reset();
        if (event.target == stay_.get()) pressed_ = stay_;
        if (event.target == go_.get()) pressed_ = go_;
        return true;
    }
    // Anything else is still taken but changes nothing. A touch that begins on one button and ends
    // on the other is no answer, and the question stays.
    if (event.phase != kv::TouchPhase::Ended || !onAnswer || pressed_.get() != event.target)
        return true;
    // Read before close, which resets go_ and would make the comparison fail.
    const bool go = event.target == go_.get();
    // Moved to a local first, so the callback may open this panel again: open then writes
    // answered_ without replacing the function that is running.
    auto answered = std::move(answered_);
    close();
    if (answered) answered(go);
    return true;
}

} // namespace korvella
