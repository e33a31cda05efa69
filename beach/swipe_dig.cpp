/*
 * Turns touches on a beach view into scene changes, closeness hints and a dig for the treasure.
 * inter sets the cell and the exits that later touches are judged by; tbegin then notes where and
 * when a touch starts, and tend decides what it meant: an exit first, otherwise a tap whose
 * meaning depends on the mode. stovec is dig mode, startdig a dig under way in it, and digc its
 * strokes; the thirtieth stroke runs find, which clears all three. The images outlive a view on
 * the shared top level, so hideImages has to put them out of sight.
 */
#include "beach/swipe_dig.hpp"

#include "beach/beach_view.hpp"

#include <cmath>

namespace korvella::beach {

namespace {

// The point a found treasure flies to; its drop ends 300 below, at y 460.
constexpr double ax = 240;
constexpr double ay = 160;

// The callback holds the image weakly, so it neither keeps the image alive nor touches one that is
// already gone.
void releaseWhenDone(kv::TweenDef& def, const std::shared_ptr<kv::Image>& image) {
    const std::weak_ptr<kv::Image> weak = image;
    def.onComplete = [weak] {
        if (auto done = weak.lock()) done->removeSelf();
    };
}

} // namespace

// Both limits are inclusive. With the cell at (100, 100) and side 40, the middle is (120, 120):
// hot reaches 60 from it, warm 140.
Nearness nearness(double tsx, double tsy, double def, double x, double y) {
    const double d = std::hypot(x - (tsx + def / 2), y - (tsy + def / 2));
    if (d <= hotSides * def) return Nearness::Hot;
    if (d <= warmSides * def) return Nearness::Warm;
    return Nearness::Cold;
}

const char* nearnessWord(Nearness nearness) {
    switch (nearness) {
    case Nearness::Hot:
        return "hot";
    case Nearness::Warm:
        return "warm";
    case Nearness::Cold:
        break;
    }
    return "cold";
}

SwipeDig::SwipeDig(App& app) : engine_(app.engine) {
    engine_.module("b01m");
}

void SwipeDig::loads() {
    if (soundsLoaded_) return;
    soundsLoaded_ = true;
    dig_ = engine_.loadSound("digs.wav");
    suc1_ = engine_.loadSound("suc1.wav");
    suc2_ = engine_.loadSound("suc2.wav");
    // A bright ding-ding, a clean beep, a low bloop.
    hot_ = engine_.loadSound("gotit.wav");
    warm_ = engine_.loadSound("go.wav");
    cold_ = engine_.loadSound("pass.wav");
}

// An unknown id yields an empty sound: nothing plays, but the channel still advances. Channels run
// from 10 to 19; after 19 the counter wraps to 10, which keeps hintChannel, 20, free for hints.
void SwipeDig::playsd(const std::string& id) {
    const kv::Sound sound = id == "dig"    ? dig_
                            : id == "suc1" ? suc1_
                            : id == "suc2" ? suc2_
                                           : kv::Sound{};
    if (sound) engine_.audio().play(sound, audioct);
    // Every call moves on, so successive sounds never cut one another off.
    if (++audioct >= 20) audioct = 10;
}

void SwipeDig::inter(double x, double y, double side, Exit w, Exit e, Exit n, Exit s) {
    tsx = x;
    tsy = y;
    def = side;
    gow = std::move(w);
    goe = std::move(e);
    gon = std::move(n);
    gos = std::move(s);
}

bool SwipeDig::inCell(double x, double y) const {
    return x >= tsx && x <= tsx + def && y >= tsy && y <= tsy + def;
}

// The square of three by three cells round the treasure cell. It includes the cell itself, so
// callers must test inCell first.
bool SwipeDig::inNearRing(double x, double y) const {
    return x >= tsx - def && x <= tsx + 2 * def && y >= tsy - def && y <= tsy + 2 * def;
}

// Centred on the cell's top-left corner, so it reaches further up and left.
bool SwipeDig::inDigReach(double x, double y) const {
    // For a cell at x 100 with side 40 this spans 20 to 180: 80 beyond the left edge but 40 beyond
    // the right one.
    return x >= tsx - 2 * def && x <= tsx + 2 * def && y >= tsy - 2 * def && y <= tsy + 2 * def;
}

void SwipeDig::tbegin(const kv::Scene* view, double x, double y, double time) {
    view_ = view;
    startX_ = x;
    startY_ = y;
    startTime_ = time;
    engine_.console().write("startx", x);
    // Pushes the spade down to the cell's middle while the finger is down; tend lifts it by 30
    // again, which makes the digging motion.
    if (stovec && startdig && spade_ && inDigReach(x, y)) spade_->y = tsy + def / 2;
    engine_.console().write(gow.flag, gow.scene);
}

void SwipeDig::tend(double x, double y) {
    endX_ = x;
    endY_ = y;
    const double elapsed = engine_.since(startTime_);
    engine_.console().write("End");
    engine_.console().write(elapsed);
    engine_.console().write("Startx 2", startX_, x);

    // A touch of 800 ms or longer is neither swipe nor tap; it can still lift the spade below.
    if (elapsed < swiptime) {
        scenecdelay = fromB03View() ? 0 : 600;
        engine_.console().write(scenecdelay == 0 ? "scenecdelay = 0" : "scenecdelay = 600");
        // Horizontal exits are tried before vertical ones: a move of 250 right and 160 down goes
        // west if that exit is open, otherwise north if that one is. A swipe towards a closed exit
        // falls through and counts as a tap at its end point.
        const double dx = x - startX_;
        const double dy = y - startY_;
        // The finger drags the beach: moving right walks west, down walks north.
        if (dx >= swipx && gow.flag == 1) {
            leave(gow);
        } else if (dx <= -swipx && goe.flag == 1) {
            leave(goe);
        } else if (dy >= swipy && gon.flag == 1) {
            leave(gon);
        } else if (dy <= -swipy && gos.flag == 1) {
            leave(gos);
        } else if (!stovec) {
            tapFeedback(x, y);
        } else if (!startdig) {
            // The tap that starts the dig is not a stroke itself; counting begins with the next
            // one.
            if (inCell(x, y))
                startDig();
            else
                digHint(x, y);
        } else {
            engine_.console().write("Wolalalalla");
            if (inDigReach(x, y)) stroke();
        }
    }

    // Comes after the stroke on purpose: a thirtieth stroke has cleared both flags by now, so the
    // spade of a finished dig is left alone.
    if (stovec && startdig && spade_ && inDigReach(x, y)) spade_->y = tsy + def / 2 - 30;
}

// Leaves stovec and the images as they are, so in dig mode the next tap in the cell starts a fresh
// dig.
void SwipeDig::reset() {
    startdig = false;
    digc = 0;
}

// Hides without removing: a dig still under way shows both images again at its next stroke.
void SwipeDig::scenec() {
    if (hole_) hole_->alpha = 0;
    if (spade_) spade_->alpha = 0;
}

// The treasure needs no hiding before it is found, as its alpha is still 0; once found it is in
// passing_.
void SwipeDig::hideImages() {
    scenec();
    // Their tweens would show them again; gone, they show nothing.
    for (const auto& weak : passing_)
        if (const auto image = weak.lock()) image->removeSelf();
    passing_.clear();
}

void SwipeDig::letPass(const std::shared_ptr<kv::Image>& image) {
    // Drops entries whose image is gone, so the list does not grow with every tap.
    std::erase_if(passing_, [](const std::weak_ptr<kv::Image>& weak) { return weak.expired(); });
    passing_.push_back(image);
}

// loaded is asked first because module would load a view that is not there yet, as the constructor
// relies on for b01m.
bool SwipeDig::fromB03View() const {
    for (const char* name : {"b03m", "b03w", "b03e", "b03n", "b03s"})
        if (engine_.scenes().loaded(name) && engine_.module(name) == view_) return true;
    return false;
}

void SwipeDig::leave(const Exit& exit) {
    engine_.gotoScene(exit.scene, exit.effect, scenecdelay);
    scenec();
}

void SwipeDig::tapFeedback(double x, double y) {
    // Judges by squares round the cell, unlike digHint, which measures the distance from its
    // middle.
    showHint(inCell(x, y) ? "backing.png" : inNearRing(x, y) ? "backiny.png" : "backinr.png", x, y);
}

void SwipeDig::digHint(double x, double y) {
    const Nearness near = nearness(tsx, tsy, def, x, y);
    engine_.console().write(nearnessWord(near));
    const kv::Sound sound = near == Nearness::Hot ? hot_ : near == Nearness::Warm ? warm_ : cold_;
    if (sound) engine_.audio().play(sound, hintChannel);
    // Up at once and held long enough to read its word, then gone.
    auto hint = newHint(near == Nearness::Hot    ? "backing.png"
                        : near == Nearness::Warm ? "backiny.png"
                                                 : "backinr.png",
                        x, y);
    engine_.tween(hint, {.xScale = 0.8, .yScale = 0.8, .time = 250, .easing = kv::Easing::OutExpo});
    // The fade waits 650 ms and takes 350, ending at 1000. It outlasts the 250 ms growth, so it is
    // the tween that removes the image.
    kv::TweenDef fade{.alpha = 0, .time = 350, .delay = digHintShowsMs - 350};
    releaseWhenDone(fade, hint);
    engine_.tween(hint, std::move(fade));
}

std::shared_ptr<kv::Image> SwipeDig::newHint(const char* file, double x, double y) {
    auto hint = engine_.newImage(top(), {.file = file});
    letPass(hint);
    hint->name = "hint";
    hint->x = x;
    hint->y = y;
    hint->xScale = hint->yScale = 0.3;
    return hint;
}

void SwipeDig::showHint(const char* file, double x, double y) {
    auto hint = newHint(file, x, y);
    kv::TweenDef grow{.alpha = 0, .xScale = 1.5, .yScale = 1.5, .time = 500};
    // Faded out, it shows nothing more.
    releaseWhenDone(grow, hint);
    engine_.tween(hint, std::move(grow));
}

// digc is already 0 here, since startdig is cleared only by reset, which zeroes the count too.
void SwipeDig::startDig() {
    engine_.console().write("Problem here", true);
    startdig = true;
    // An earlier dig's spade and hole go with it, wherever it was dug; a
    // treasure still in flight finishes its flight and goes by itself.
    if (spade_) spade_->removeSelf();
    if (hole_) hole_->removeSelf();
    // Alpha 0 marks a treasure that never came up; find sets it to 1 before the flight.
    if (treasure_ && treasure_->alpha == 0) treasure_->removeSelf();

    const double cx = tsx + def / 2;
    const double cy = tsy + def / 2;
    spade_ = engine_.newImage(top(), {.file = "spade1.png",
                                      .x = cx + 6,
                                      .y = cy - 30,
                                      .name = "spade",
                                      .rotation = -20,
                                      .xScale = 1.6,
                                      .yScale = 1.6});

    // Both start small and unseen where the spade digs.
    const auto atDig = [&](const char* file, const char* name) {
        return engine_.newImage(top(), {.file = file,
                                        .x = cx - 5,
                                        .y = cy + 36,
                                        .name = name,
                                        .xScale = 0.1,
                                        .yScale = 0.1,
                                        .alpha = 0});
    };
    hole_ = atDig("hole1.png", "hole");
    treasure_ = atDig("ts1.png", "treasure");
}

// Needs the images made by startDig, so tend calls it only while startdig is set.
void SwipeDig::stroke() {
    engine_.console().write("+1");
    spade_->alpha = 1;
    ++digc;
    hole_->alpha = 0.55;
    // From 0.1, thirty strokes of 0.03 bring the hole to full size, 1.0, just as the treasure
    // comes up.
    hole_->xScale += 0.03;
    hole_->yScale += 0.03;
    playsd("dig");
    if (digc >= 30) find();
}

void SwipeDig::find() {
    if (cellEmpty_) {
        // Dug up before: the hole stays, and nothing comes out of it.
        spade_->alpha = 0;
        treasure_->removeSelf();
        reset();
        stovec = false;
        return;
    }
    playsd(engine_.random().range(1, 2) == 1 ? "suc1" : "suc2");
    spade_->alpha = 0;
    reset();
    // The bar may be missing or not yet filled, and the chest is its third entry, hence the size
    // check.
    if (auto* b01m = engine_.moduleAs<BeachView>("b01m"); b01m && b01m->inbar.size() >= 3) {
        b01m->inbar[2]->xScale = 0.8;
        b01m->inbar[2]->yScale = 0.8;
    }
    stovec = false;

    treasure_->alpha = 1;
    // The flight runs from 500 to 1900 ms; the treasure then rests until the drop starts at 3000
    // and ends at 3500.
    engine_.tween(
        treasure_,
        {.x = ax, .y = ay, .xScale = 1, .yScale = 1, .rotation = 720, .time = 1400, .delay = 500});
    kv::TweenDef away{
        .y = ay + 300, .xScale = 0.3, .yScale = 0.3, .rotation = -360, .time = 500, .delay = 3000};
    // Below the bottom edge it shows nothing more.
    releaseWhenDone(away, treasure_);
    engine_.tween(treasure_, std::move(away));
    letPass(treasure_);
    // Called last, when the dig state is cleared and the treasure is in passing_, so a handler
    // sees a finished dig and may call hideImages. An empty cell returns earlier and never gets
    // here.
    if (onFind) onFind();
}

} // namespace korvella::beach
