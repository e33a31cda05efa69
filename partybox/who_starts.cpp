/*
 * Picks one of the fingers held on the screen at random. Before a choice, a press, a lift or a
 * large enough drift goes through restartCount, which begins the count again with the fingers now
 * down. A count left undisturbed ends in choose, and the stage then stays Chosen until reset,
 * called by the first press after the last finger has lifted or by a new visit. fingers_ lists the
 * fingers that are down, while their marks belong to a display group and can outlast them. pulse
 * animates by stage, frame by frame, between entered and exited.
 */
#include "partybox/who_starts.hpp"

#include "partybox/finger_frame.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace korvella::partybox {

namespace {

constexpr double ax = kv::contentWidth / 2;
constexpr double titleY = 40;
constexpr double hintY = 72;
constexpr double barY = 94;
constexpr double barWidth = 200;
constexpr double menuY = 452;

// A finger's mark: a disc under the finger, a ring round it and a glow.
constexpr double discRadius = 36;
constexpr double ringRadius = 44;
constexpr double glowRadius = 56;
// The ring of light round the chosen finger.
constexpr double lightRadius = 74;
constexpr double burstRadius = 96;
constexpr double fadeMs = 600;
constexpr double pulseMs = 900;
constexpr double burstMs = 1200;
constexpr int chosenBuzzMs = 80;

// One colour a finger number, far apart from their neighbours.
constexpr std::array<kv::Colour, whoStartsMaxFingers> fingerColours{{
    {255, 84, 96},
    {70, 160, 255},
    {255, 200, 50},
    {90, 215, 110},
    {200, 100, 255},
    {255, 140, 50},
    {40, 215, 215},
    {255, 110, 200},
    {180, 230, 80},
    {235, 235, 245},
}};

// A square whose corner radius is half its side draws as a circle. The default stroke has no width
// and no alpha.
kv::RectDef circle(double radius, kv::Paint fill, kv::Paint stroke = {{0, 0, 0}, 0},
                   double strokeWidth = 0, const std::string& name = {}) {
    return {.width = radius * 2,
            .height = radius * 2,
            .cornerRadius = radius,
            .name = name,
            .fill = fill,
            .stroke = stroke,
            .strokeWidth = strokeWidth};
}

const char* gatherHint(int fingers) {
    return fingers == 0 ? "Everyone: one finger on the screen" : "Waiting for more fingers...";
}

} // namespace

struct WhoStarts::View {
    std::shared_ptr<kv::RoundedRect> pad, shade, barFill;
    std::shared_ptr<kv::Text> title, hint;
    kv::GroupRef marks, light;
    std::optional<kv::TweenHandle> barTween;
};

WhoStarts::WhoStarts(App& app) : app_(app), engine_(app.engine) {
    app_.seedRandomOnce();
}

WhoStarts::~WhoStarts() = default;

void WhoStarts::created(kv::Group& group) {
    view_ = std::make_unique<View>();
    View& v = *view_;
    kv::Engine& e = engine_;
    v.pad = e.newRect(group, {.width = kv::contentWidth,
                              .height = kv::contentHeight,
                              .x = ax,
                              .y = kv::contentHeight / 2,
                              .name = "whoPad",
                              .fill = {night, 1}});
    // Rings on the floor of the pad, where the fingers go.
    for (int i = 3; i >= 1; --i)
        e.newRect(group, {.width = 70.0 * i,
                          .height = 70.0 * i,
                          .cornerRadius = 35.0 * i,
                          .x = ax,
                          .y = 262,
                          .fill = {{255, 255, 255}, 0.025},
                          .stroke = {{255, 214, 90}, 0.12},
                          .strokeWidth = 1.5});
    // Drawn over the pad and its rings but beneath the light, the marks and the texts, so
    // darkening it leaves those bright. It stays clear until choose fades it in.
    v.shade = e.newRect(group, {.width = kv::contentWidth,
                                .height = kv::contentHeight,
                                .x = ax,
                                .y = kv::contentHeight / 2,
                                .name = "whoShade",
                                .fill = {{0, 0, 0}, 1},
                                .alpha = 0});
    // Under the marks, so that the chosen finger's own colour shows whole.
    v.light = e.newGroup(group, {.name = "whoLight", .visible = false});
    // pulse takes the light's first child as the burst, so this one must be made before the ring.
    e.newRect(*v.light, circle(burstRadius, {gold, 0.1}, {white, 0.8}, 3, "whoBurst"));
    e.newRect(*v.light, circle(lightRadius, {gold, 0.3}, {gold, 1}, 6, "whoRing"));
    v.marks = e.newGroup(group, {.name = "whoMarks"});

    v.title = e.newText(group, {.text = "Who starts?",
                                .size = 28,
                                .x = ax,
                                .y = titleY,
                                .name = "whoTitle",
                                .bold = true,
                                .colour = gold});
    v.hint =
        e.newText(group, {.size = 14, .x = ax, .y = hintY, .name = "whoHint", .colour = cream});
    e.newRect(group, {.width = barWidth,
                      .height = 6,
                      .cornerRadius = 3,
                      .x = ax,
                      .y = barY,
                      .fill = {{255, 255, 255}, 0.15}});
    // Anchored at its left edge, so raising xScale from 0 to 1 fills the bar from left to right.
    v.barFill = e.newRect(group, {.width = barWidth,
                                  .height = 6,
                                  .cornerRadius = 3,
                                  .x = ax - barWidth / 2,
                                  .y = barY,
                                  .name = "whoCount",
                                  .fill = {gold, 1},
                                  .xScale = 0,
                                  .anchorX = 0});
    // Loaded ahead: the browser decodes a sound while the game goes on, and
    // one asked for before it is ready stays silent.
    chosenSound_ = e.loadSound("chosen.wav");
    v.pad->addTouchListener(kv::TouchListener::method(this, &WhoStarts::touched));
    newMenuButton(e, group, {ax, menuY}, "whoMenu");
}

void WhoStarts::entered() {
    reset();
    // Registered when no handle is held, so pulse doesn't run twice a frame; exited empties the
    // handle for the next visit.
    if (!frame_) frame_ = engine_.onFrame([this] { pulse(); });
}

void WhoStarts::exited() {
    if (timer_) engine_.cancelTimer(*timer_);
    timer_.reset();
    if (frame_) engine_.removeFrame(*frame_);
    frame_.reset();
    // The fingers held when the screen was left play no more.
    fingers_.clear();
}

void WhoStarts::destroyed() {
    view_.reset();
}

// The pointer goes into fingers_, so it holds just until a finger is added or erased.
WhoStarts::Finger* WhoStarts::find(std::int64_t id) {
    for (Finger& finger : fingers_)
        if (finger.id == id) return &finger;
    return nullptr;
}

// The lowest number not in use: with 1 and 3 down, the next finger is 2. With k fingers down the
// answer is k + 1 at most, and press turns fingers away at the limit, so the number stays within
// fingerColours.
int WhoStarts::freeNumber() const {
    for (int n = 1;; ++n)
        if (std::none_of(fingers_.begin(), fingers_.end(),
                         [n](const Finger& f) { return f.number == n; }))
            return n;
}

bool WhoStarts::touched(const kv::TouchEvent& event) {
    if (event.sceneLeft || !view_) return true;
    switch (event.phase) {
    case kv::TouchPhase::Began:
        press(event);
        break;
    case kv::TouchPhase::Moved:
        if (Finger* finger = find(event.finger)) {
            finger->mark->x = event.x;
            finger->mark->y = event.y;
            // Measured from where the finger last came to rest, not from the last event, so a slow
            // creep adds up. Passing the limit makes the present place the new rest.
            const double drift = std::hypot(event.x - finger->rest.x, event.y - finger->rest.y);
            if (stage_ != Stage::Chosen && drift > whoStartsDrift) {
                finger->rest = {event.x, event.y};
                restartCount();
            }
        }
        break;
    case kv::TouchPhase::Ended:
    case kv::TouchPhase::Cancelled:
        lift(event.finger);
        break;
    }
    return true;
}

void WhoStarts::press(const kv::TouchEvent& event) {
    if (Finger* again = find(event.finger)) {
        // Pressed again while down: the same finger, somewhere new.
        again->mark->x = event.x;
        again->mark->y = event.y;
        again->rest = {event.x, event.y};
        if (stage_ != Stage::Chosen) restartCount();
        return;
    }
    if (stage_ == Stage::Chosen) {
        // Fingers of the game just played are still down: the outcome
        // stands until every one has lifted.
        if (!fingers_.empty()) return;
        // Takes the last outcome's marks and light away before this press becomes the first finger
        // of the new game.
        reset();
        engine_.console().write("again");
    }
    if (fingers() >= whoStartsMaxFingers) return;
    engine_.setFocus(event.target);
    const int number = freeNumber();
    fingers_.push_back(
        {event.finger, number, {event.x, event.y}, newMark(number, {event.x, event.y})});
    engine_.console().write("fingers " + std::to_string(fingers()));
    restartCount();
}

void WhoStarts::lift(std::int64_t id) {
    const auto at = std::find_if(fingers_.begin(), fingers_.end(),
                                 [id](const Finger& f) { return f.id == id; });
    // A finger that press turned away has no entry, so its lift changes nothing.
    if (at == fingers_.end()) return;
    if (stage_ == Stage::Chosen) {
        // The marks stay as the outcome; the finger plays no more.
        fingers_.erase(at);
        if (fingers_.empty()) setHint("Touch the screen to play again");
        return;
    }
    // The callback holds the mark weakly, as reset may clear the marks before the fade ends; lock
    // then finds nothing to remove. The tween gets the mark before the entry is erased.
    const std::weak_ptr<kv::Group> mark = at->mark;
    engine_.tween(at->mark, {.alpha = 0, .time = 150, .onComplete = [mark] {
                                 if (auto m = mark.lock()) m->removeSelf();
                             }});
    fingers_.erase(at);
    engine_.console().write("fingers " + std::to_string(fingers()));
    restartCount();
}

kv::GroupRef WhoStarts::newMark(int number, kv::Point at) {
    const kv::Colour colour = fingerColours[static_cast<std::size_t>(number - 1)];
    auto mark = engine_.newGroup(*view_->marks,
                                 {.x = at.x, .y = at.y, .name = "finger" + std::to_string(number)});
    // Glow, ring, disc: the order puts the disc on top, and pulse relies on the ring being the
    // second child.
    engine_.newRect(*mark, circle(glowRadius, {colour, 0.16}));
    engine_.newRect(*mark, circle(ringRadius, {colour, 0.3}, {colour, 1}, 6));
    engine_.newRect(*mark, circle(discRadius, {colour, 0.55}));
    // Pops in under the finger.
    mark->xScale = mark->yScale = 0.4;
    engine_.tween(mark, {.xScale = 1, .yScale = 1, .time = 250, .easing = kv::Easing::OutExpo});
    return mark;
}

// Stops the running count and bar before anything else, so two counts can't overlap. With too few
// fingers the stage goes back to Gathering. Needs view_, which touched checks.
void WhoStarts::restartCount() {
    View& v = *view_;
    if (timer_) engine_.cancelTimer(*timer_);
    timer_.reset();
    if (v.barTween) engine_.cancelTween(*v.barTween);
    v.barTween.reset();
    v.barFill->xScale = 0;
    if (fingers() < whoStartsMinFingers) {
        stage_ = Stage::Gathering;
        setHint(gatherHint(fingers()));
        return;
    }
    stage_ = Stage::Counting;
    engine_.console().write("count " + std::to_string(fingers()));
    v.barTween = engine_.tween(v.barFill, {.xScale = 1, .time = whoStartsStillMs});
    // The bar runs for the full time but the count in whole seconds, so the two end together just
    // when whoStartsStillMs is a multiple of 1000: 2500 would count 2 seconds.
    countDown(static_cast<int>(whoStartsStillMs / 1000));
}

// A chain of one-second timers. From 3 the hint shows 3, 2 and 1, and the choice falls at 0, after
// 3 seconds. timer_ holds the current link, so cancelling it stops the whole chain.
void WhoStarts::countDown(int secondsLeft) {
    if (secondsLeft == 0) {
        timer_.reset();
        choose();
        return;
    }
    setHint("Keep still... " + std::to_string(secondsLeft));
    timer_ = engine_.after(1000, [this, secondsLeft] { countDown(secondsLeft - 1); });
}

void WhoStarts::choose() {
    View& v = *view_;
    std::vector<const Finger*> inOrder;
    for (const Finger& finger : fingers_)
        inOrder.push_back(&finger);
    // fingers_ is in order of pressing, but the draw goes by number, so a given draw picks the
    // same number whatever the order. With 1, 2 and 4 down, a draw of 3 picks finger 4. The
    // pointers hold because fingers_ doesn't change here.
    std::sort(inOrder.begin(), inOrder.end(),
              [](const Finger* a, const Finger* b) { return a->number < b->number; });
    const Finger& pick = *inOrder[static_cast<std::size_t>(
        engine_.random().range(1, static_cast<int>(inOrder.size())) - 1)];
    stage_ = Stage::Chosen;
    chosen_ = pick.number;
    chosenAt_ = engine_.now();
    engine_.console().write("chosen " + std::to_string(chosen_));

    for (const Finger& finger : fingers_)
        if (&finger != &pick) engine_.tween(finger.mark, {.alpha = 0, .time = fadeMs});
    // Lit above the shade, the ring of light round it.
    pick.mark->toFront();
    engine_.tween(pick.mark,
                  {.xScale = 1.15, .yScale = 1.15, .time = 400, .easing = kv::Easing::OutExpo});
    engine_.tween(v.shade, {.alpha = 0.5, .time = fadeMs});
    // The light is a group apart from the marks, so it is moved to the finger before it shows.
    v.light->x = pick.mark->x;
    v.light->y = pick.mark->y;
    v.light->visible = true;
    v.light->alpha = 0;
    v.light->xScale = v.light->yScale = 0.3;
    engine_.tween(
        v.light,
        {.alpha = 1, .xScale = 1, .yScale = 1, .time = 500, .easing = kv::Easing::OutExpo});
    v.title->setText("This finger starts!");
    setHint("Lift your fingers to play again");
    engine_.audio().play(chosenSound_, whoStartsChannel);
    engine_.vibrate(chosenBuzzMs);
}

// Used on entering and by the first press of a new game. Clearing the group also removes marks
// whose fingers have lifted since the choice.
void WhoStarts::reset() {
    if (!view_) return;
    View& v = *view_;
    if (timer_) engine_.cancelTimer(*timer_);
    timer_.reset();
    if (v.barTween) engine_.cancelTween(*v.barTween);
    v.barTween.reset();
    fingers_.clear();
    v.marks->clear();
    stage_ = Stage::Gathering;
    chosen_ = 0;
    v.barFill->xScale = 0;
    v.shade->alpha = 0;
    v.light->visible = false;
    v.title->setText("Who starts?");
    setHint(gatherHint(0));
}

void WhoStarts::pulse() {
    if (!view_) return;
    const double wave = std::sin(engine_.now() * 2 * std::numbers::pi / pulseMs);
    View& v = *view_;
    if (stage_ == Stage::Chosen) {
        // Rings of light leave the chosen finger, one after another.
        const double phase = std::fmod(engine_.since(chosenAt_), burstMs) / burstMs;
        // The phase runs from 0 to 1 every 1200 ms, and the burst grows from 0.7 to 1.5 as it
        // fades out. At 600 ms it is at scale 1.1 and half alpha.
        kv::DisplayObject& burst = *v.light->children()[0];
        burst.xScale = burst.yScale = 0.7 + 0.8 * phase;
        burst.alpha = 1 - phase;
        return;
    }
    // The rings beat while the count runs, still while fingers gather.
    const double beat = stage_ == Stage::Counting ? 1 + 0.05 * wave : 1;
    // The scale swings between 0.95 and 1.05 every 900 ms. Outside the count it is set to 1, so a
    // ring stopped in mid-beat returns to its size.
    for (const Finger& finger : fingers_) {
        auto& ring = *finger.mark->children()[1];
        ring.xScale = ring.yScale = beat;
    }
}

// Has no check for view_, so callers must hold one; countDown's timer is cancelled on leaving for
// that reason too.
void WhoStarts::setHint(const std::string& hint) {
    view_->hint->setText(hint);
}

} // namespace korvella::partybox
