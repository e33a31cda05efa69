/*
 * Rolls a chosen number of dice on a tray and shows their faces, their sum and its parts. A tap or
 * a shake leads to roll, which draws the values at once and starts two timers: one repeats tumble,
 * which flicks random faces over, the other calls land, which puts the drawn values on the dice.
 * Empty values_ means nothing has been rolled for the present count, and rolling_ keeps a new roll
 * or a change of count from breaking into a tumble. entered makes the dice through place, so the
 * view has to be created before it.
 */
#include "partybox/dice.hpp"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace korvella::partybox {

namespace {

// What each sound means; the files can be swapped here alone.
constexpr std::array<SoundCue, 3> soundTable = {{
    {"dice", "dice.wav"},
    {"land", "themes/theme_2/snd_button.mp3"},
    {"choose", "themes/theme_1/snd_switch.mp3"},
}};

// A pip reaches 31 + 11.5 = 42.5 from the middle of the die, inside the pale inner face that place
// draws, which reaches 51.
constexpr double dieSize = 124;
constexpr double pipRadius = 11.5;
constexpr double pipOffset = 31;
constexpr double trayX = 320;
constexpr double trayY = 470;
constexpr double trayWidth = 600;
constexpr double trayHeight = 520;
// The faces flick over this often while the dice tumble.
constexpr double faceFlickMs = 90;

// Corners (top left, top right, bottom left, bottom right), the middles of
// the left and right sides, the centre.
constexpr std::array<kv::Point, 7> pipPlaces = {{
    {-pipOffset, -pipOffset},
    {pipOffset, -pipOffset},
    {-pipOffset, pipOffset},
    {pipOffset, pipOffset},
    {-pipOffset, 0},
    {pipOffset, 0},
    {0, 0},
}};

// Where n dice come to rest on the tray, before a little jitter.
std::vector<kv::Point> restPlaces(int n) {
    // Offsets from the tray's centre. With six dice, neighbours in a row are 180 apart; roll moves
    // each by up to 24 sideways, which leaves at least 132 between their centres, against a width
    // of 124.
    switch (n) {
    case 1:
        return {{0, 0}};
    case 2:
        return {{-130, 0}, {130, 0}};
    case 3:
        return {{-170, -70}, {170, -70}, {0, 100}};
    case 4:
        return {{-130, -120}, {130, -120}, {-130, 120}, {130, 120}};
    case 5:
        return {{-170, -120}, {170, -120}, {0, 0}, {-170, 120}, {170, 120}};
    // Gives six places for other counts too. place and roll index this list by die, so the count
    // must not go above six.
    default:
        return {{-180, -120}, {0, -120}, {180, -120}, {-180, 120}, {0, 120}, {180, 120}};
    }
}

} // namespace

// The flags follow the order of pipPlaces, so the two must be changed together: 5 lights the four
// corners and the centre, 6 the corners and both sides. A value outside 1 to 6 gives a blank face.
std::array<bool, 7> pipsOf(int value) {
    switch (value) {
    case 1:
        return {false, false, false, false, false, false, true};
    case 2:
        return {true, false, false, true, false, false, false};
    case 3:
        return {true, false, false, true, false, false, true};
    case 4:
        return {true, true, true, true, false, false, false};
    case 5:
        return {true, true, true, true, false, false, true};
    case 6:
        return {true, true, true, true, true, true, false};
    default:
        return {};
    }
}

Dice::Dice(App& app) : engine_(app.engine) {
    app.seedRandomOnce();
}

int Dice::total() const {
    // 0 before the first roll. The values are drawn as a roll starts, so during the tumble this is
    // already the coming total.
    return std::accumulate(values_.begin(), values_.end(), 0);
}

void Dice::created(kv::Group& view) {
    View& v = view_.emplace();
    const auto listener = kv::TouchListener::method(this, &Dice::touch);
    v.frame.build(engine_, view, {.title = "DICE", .hint = "TAP the tray to roll"}, listener);
    sounds_.load(engine_, soundTable);
    kv::Engine& e = engine_;
    kv::Group& back = *v.frame.layers.backGroup;
    // The felt tray with its wooden rim; touches on it reach the background.
    e.newRect(back, {.width = trayWidth + 10,
                     .height = trayHeight + 10,
                     .cornerRadius = 44,
                     .x = trayX,
                     .y = trayY + 10,
                     .fill = {{10, 0, 20}, 0.45}});
    // Wood, felt and a faint lighter patch, laid over one another, each smaller than the one
    // before; the wood left showing at the edge makes the rim.
    e.newRect(back, {.width = trayWidth,
                     .height = trayHeight,
                     .cornerRadius = 40,
                     .x = trayX,
                     .y = trayY,
                     .name = "tray",
                     .fill = {{130, 76, 36}, 1},
                     .stroke = {{70, 36, 12}, 1},
                     .strokeWidth = 4});
    e.newRect(back, {.width = trayWidth - 44,
                     .height = trayHeight - 44,
                     .cornerRadius = 26,
                     .x = trayX,
                     .y = trayY,
                     .fill = {{24, 120, 70}, 1},
                     .stroke = {{12, 70, 40}, 1},
                     .strokeWidth = 3});
    e.newRect(back, {.width = trayWidth - 110,
                     .height = trayHeight - 110,
                     .cornerRadius = 60,
                     .x = trayX,
                     .y = trayY,
                     .fill = {{255, 255, 255}, 0.05}});

    kv::Group& hud = *v.frame.layers.hudGroup;
    std::tie(v.fewer, v.more) = newFewerMore(
        e, hud,
        {.y = 135, .width = 72, .height = 60, .size = 36, .fewerTag = fewerTag, .moreTag = moreTag},
        listener);
    v.count = e.newText(hud, {.size = 32,
                              .x = 320,
                              .y = 135,
                              .name = "count",
                              .bold = true,
                              .colour = boxColour::cream});

    newPanel(e, *v.frame.layers.msgGroup, 320, 820, 420, 110, "totalPanel");
    v.total = e.newText(
        *v.frame.layers.msgGroup,
        {.size = 46, .x = 320, .y = 806, .name = "total", .bold = true, .colour = boxColour::gold});
    v.each = e.newText(
        *v.frame.layers.msgGroup,
        {.size = 22, .x = 320, .y = 850, .name = "each", .bold = true, .colour = boxColour::cream});
    // The count, total and parts were made without words, and these two calls fill them in. They
    // read the scene's own state, so a view built again after destroyed shows the last roll.
    showCount();
    showTotal();
}

// Throws the dice away and makes them anew for the present count. roll relies on there being as
// many dice as count_, so this has to follow a change of the count.
void Dice::place() {
    if (!view_) return;
    View& v = *view_;
    for (Die& die : v.dice)
        die.group->removeSelf();
    v.dice.clear();
    kv::Engine& e = engine_;
    const std::vector<kv::Point> places = restPlaces(count_);
    for (int d = 0; d < count_; ++d) {
        Die die;
        const kv::Point at = places[static_cast<std::size_t>(d)];
        die.group = e.newGroup(
            *v.frame.layers.inpGroup,
            {.x = trayX + at.x, .y = trayY + at.y, .name = "die" + std::to_string(d + 1)});
        e.newRect(*die.group, {.width = dieSize,
                               .height = dieSize,
                               .cornerRadius = 24,
                               .x = 6,
                               .y = 10,
                               .fill = {{0, 20, 10}, 0.4}});
        e.newRect(*die.group, {.width = dieSize,
                               .height = dieSize,
                               .cornerRadius = 24,
                               .fill = {{252, 250, 244}, 1},
                               .stroke = {{90, 80, 90}, 1},
                               .strokeWidth = 3});
        e.newRect(*die.group, {.width = dieSize - 22,
                               .height = dieSize - 22,
                               .cornerRadius = 18,
                               .fill = {{255, 255, 255}, 1}});
        // Seven pips are made for each die, and showFace then shows or hides them, so a change of
        // face builds nothing.
        for (std::size_t p = 0; p < die.pips.size(); ++p)
            die.pips[p] = newDisc(e, *die.group, pipPlaces[p].x, pipPlaces[p].y, pipRadius,
                                  {{36, 24, 48}, 1});
        // A die keeps its rolled value if it has one. Before a roll the dice show 1, 2, 3 and so
        // on in turn; these faces are not put in values_ and count for nothing.
        const int value =
            d < static_cast<int>(values_.size()) ? values_[static_cast<std::size_t>(d)] : d % 6 + 1;
        showFace(die, value);
        v.dice.push_back(std::move(die));
    }
}

void Dice::showFace(Die& die, int value) {
    const std::array<bool, 7> shown = pipsOf(value);
    for (std::size_t p = 0; p < die.pips.size(); ++p)
        die.pips[p]->visible = shown[p];
    // A one is a red pip, as on real dice.
    die.pips[6]->fill.colour = value == 1 ? kv::Colour{210, 30, 50} : kv::Colour{36, 24, 48};
    // The centre pip also serves 3 and 5, so its size is set on each call to undo the last face:
    // 34.5 across for a one, 23 otherwise. Half the width as corner radius keeps it round.
    die.pips[6]->width = die.pips[6]->height = value == 1 ? 2 * pipRadius * 1.5 : 2 * pipRadius;
    die.pips[6]->cornerRadius = die.pips[6]->width / 2;
}

void Dice::entered() {
    // A shake of the phone rolls as a tap does, while the dice show.
    shake_ = engine_.onShake([this] { shaken(); });
    place();
    showCount();
}

void Dice::exited() {
    // The shake goes first, so that no new roll can start on a screen being left. land(false) then
    // settles a roll under way without its sound or console line.
    engine_.removeShake(shake_);
    press_.cancel();
    // Dice left tumbling come to rest at once.
    if (rolling_) land(false);
}

void Dice::destroyed() {
    // Both timers call back into this object, so neither may outlast the view by accident. The
    // values and the count are kept.
    engine_.cancelTimer(landTimer_);
    engine_.cancelTimer(faceTimer_);
    rolling_ = false;
    view_.reset();
}

void Dice::showCount() {
    if (!view_) return;
    View& v = *view_;
    v.count->setText(count_ == 1 ? "1 DIE" : std::to_string(count_) + " DICE");
    // The buttons go dead at the ends of the range; touch clamps the count as well.
    v.fewer.setEnabled(count_ > minDice);
    v.more.setEnabled(count_ < maxDice);
}

void Dice::showTotal() {
    if (!view_) return;
    View& v = *view_;
    if (values_.empty()) {
        v.total->setText("TAP TO ROLL");
        v.each->setText("");
        return;
    }
    // Has to come before the total is written: values_ is already filled during the tumble, and
    // without this check the result would show before the dice land.
    if (rolling_) {
        v.total->setText("ROLLING\u2026");
        v.each->setText("");
        return;
    }
    v.total->setText("TOTAL " + std::to_string(total()));
    std::string each;
    // Joins the values with plus signs: 2, 5 and 1 give "2 + 5 + 1" under "TOTAL 8". With a single
    // die the line stays empty, as it would only repeat the total.
    for (const int value : values_)
        each += (each.empty() ? "" : " + ") + std::to_string(value);
    v.each->setText(values_.size() > 1 ? each : "");
    v.total->xScale = v.total->yScale = 1.3;
    engine_.tween(v.total, {.xScale = 1, .yScale = 1, .time = 300, .easing = kv::Easing::OutExpo});
}

void Dice::shaken() {
    // A shake during a roll is ignored, so the values already drawn stand.
    if (!rolling_) roll();
}

// Both callers check rolling_ first, so a roll is not started over another. Without a view the
// values are still drawn and the landing timer still set.
void Dice::roll() {
    // The values are drawn as the roll starts; the tumble only shows them.
    values_.clear();
    for (int d = 0; d < count_; ++d)
        values_.push_back(engine_.random().range(1, 6));
    std::string line = "roll";
    for (const int value : values_)
        line += " " + std::to_string(value);
    engine_.console().write(line);
    // Set before showTotal, which would otherwise write out the new total straight away.
    rolling_ = true;
    rolledAt_ = engine_.now();
    sounds_.play("dice");
    engine_.vibrate(30);
    showTotal();
    if (view_) {
        View& v = *view_;
        const std::vector<kv::Point> places = restPlaces(count_);
        for (std::size_t d = 0; d < v.dice.size(); ++d) {
            kv::Group& group = *v.dice[d].group;
            // Thrown up from the near edge, then across the felt to rest
            // near its place, turned a little.
            const kv::Point at = places[d];
            const double jitterX = engine_.random().range(-24, 24);
            const double jitterY = engine_.random().range(-20, 20);
            const double turn = engine_.random().range(-25, 25);
            // The dice start bunched together, at 0.3 of their place's distance from the middle:
            // one due 180 to the left starts 54 to the left. The y is 40 inside the tray's near
            // edge, and the larger scale makes the die look lifted.
            group.x = trayX + at.x * 0.3;
            group.y = trayY + trayHeight / 2 - 40;
            group.xScale = group.yScale = 1.35;
            // Wound back by one and a half to two turns, so that the tween to the small final turn
            // spins it forwards. From 0 with 100 drawn it starts at -640, and ending at 10 it
            // turns 650 degrees.
            group.rotation = group.rotation - 540 - engine_.random().range(0, 180);
            engine_.tween(v.dice[d].group, {.x = trayX + at.x + jitterX,
                                            .y = trayY + at.y + jitterY,
                                            .xScale = 1,
                                            .yScale = 1,
                                            .rotation = turn,
                                            .time = tumbleMs,
                                            .easing = kv::Easing::OutExpo});
        }
    }
    // Timers still waiting are stopped before new ones are set, so that one chain of tumble calls
    // and one landing belong to this roll. The landing waits tumbleMs, the same time as the
    // tweens, so the true faces appear as the dice stop.
    engine_.cancelTimer(faceTimer_);
    faceTimer_ = engine_.after(faceFlickMs, [this] { tumble(); });
    engine_.cancelTimer(landTimer_);
    landTimer_ = engine_.after(tumbleMs, [this] { land(); });
}

// Shows random faces and sets the timer for its own next call; values_ is not touched.
void Dice::tumble() {
    if (!rolling_ || !view_) return;
    // Random faces flick over while the dice roll, slower as they settle.
    for (Die& die : view_->dice)
        showFace(die, engine_.random().range(1, 6));
    const double left = tumbleMs - engine_.since(rolledAt_);
    // The wait grows by 12 percent of the time gone: 90 ms at first, 90 + 60 = 150 ms after 500
    // ms. Within the last 135 ms no further flick is set, and one set earlier that would come
    // after the landing is cancelled by land.
    if (left > faceFlickMs * 1.5)
        faceTimer_ = engine_.after(faceFlickMs + (tumbleMs - left) * 0.12, [this] { tumble(); });
}

// Ends a roll, from its timer or early from exited. rolling_ is cleared before showTotal so that
// the total is written, and the drawn values replace whatever random faces tumble left.
void Dice::land(bool aloud) {
    engine_.cancelTimer(landTimer_);
    engine_.cancelTimer(faceTimer_);
    rolling_ = false;
    if (aloud) {
        engine_.console().write("total " + std::to_string(total()));
        sounds_.play("land");
    }
    if (view_) {
        for (std::size_t d = 0; d < view_->dice.size() && d < values_.size(); ++d)
            showFace(view_->dice[d], values_[d]);
    }
    showTotal();
}

bool Dice::touch(const kv::TouchEvent& event) {
    const std::optional<int> released = press_.follow(event, engine_.now());
    // No tag means that no press has been completed on something yet, so there is nothing to do.
    if (!released) return true;
    const int tag = *released;
    if (tag == boxMenuTag) {
        goHomeFromBox(engine_);
    } else if ((tag == fewerTag || tag == moreTag) && !rolling_) {
        // The count changes first, then the old values go, as they no longer match the number of
        // dice; place reads both, so it comes after them. showTotal then asks for a new roll.
        count_ = std::clamp(count_ + (tag == moreTag ? 1 : -1), minDice, maxDice);
        engine_.console().write("dice " + std::to_string(count_));
        sounds_.play("choose");
        values_.clear();
        place();
        showCount();
        showTotal();
    } else if (tag == boxBackgroundTag && !rolling_) {
        // Reached by a tap on the tray, whose touches fall through to the background. During a
        // roll taps are ignored, though the menu button above still works.
        roll();
    }
    return true;
}

} // namespace korvella::partybox
