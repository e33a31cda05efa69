/*
 * Draws a wheel of dares and spins it, by a tap, a flick or an aimed hold, to rest on one of its
 * wedges. On entry the chosen pack's lines and the group's own are joined, and a deck deals one to
 * each wedge. A finished press goes from touch to spin, which picks an end angle and lets a tween
 * turn the wheel there; followWheel ticks at the edges meanwhile, and rest reads the wedge from
 * the wheel's final angle. Wedges count from 1, so 0 in landed_ means no dare yet and lists are
 * read at landed_ - 1. Dares and deck belong to the scene, not its view, so they outlast
 * destroyed.
 */
#include "partybox/dare_wheel.hpp"

#include "game/spin.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace korvella::partybox {

namespace {

// What each sound means; the files can be swapped here alone.
constexpr std::array<SoundCue, 3> soundTable = {{
    {"spin", "themes/theme_2/snd_switch.mp3"},
    {"wheel tick", "wheeltick.wav"},
    {"dare", "chosen.wav"},
}};

// 45 degrees with eight wedges; the wedge lookup, the fans, the numbers and the bulbs are worked
// out from it.
constexpr double wedgeDegrees = 360.0 / wheelWedges;
// Each wedge is filled by slim rectangles fanned from both its edges, each
// with a long side on a ray from the centre: a rectangle's far side is no
// ray, so the fan's slivers past the wedge's edge stay near the hub, which
// covers them.
constexpr int fanPerHalf = 5;
// Has to stay larger than the reach of the slivers. A fan rectangle is about 22 wide, and the last
// of a fan lies 27 degrees from the wedge's far edge, so it crosses that edge up to 22 / sin 27,
// about 49 units from the centre, inside the 62 covered here.
constexpr double hubRadius = 62;
constexpr double cardY = 770;
// A flick this long, against the clock, spins the wheel that way.
constexpr double flickUnits = 30;
constexpr const char* someone = "the player on your left";

// Indexed by wedge in buildWheel, so more wedges would need more colours here.
constexpr std::array<kv::Colour, wheelWedges> wedgeColours = {{
    {238, 64, 84},
    {255, 150, 40},
    {250, 206, 50},
    {96, 196, 72},
    {30, 184, 170},
    {56, 134, 240},
    {146, 92, 236},
    {236, 84, 190},
}};

// Brings an angle into one turn from 0. fmod keeps the sign of its input, so -100 stays -100 and
// needs the added 360 to become 260.
double positive(double degrees) {
    const double m = std::fmod(degrees, 360.0);
    return m < 0 ? m + 360 : m;
}

} // namespace

int wheelWedgeUnder(double rotation, double angle) {
    // The angle seen from the wheel's own top, with its turn taken off. Turned by 100 and looked
    // at from straight up, the point lies at 260 on the wheel; 260 / 45 is 5.8, cut to 5, so wedge
    // 6.
    const double local = positive(angle - rotation);
    // The clamp is for rounding: a tiny negative angle plus 360 can come out as exactly 360, which
    // would give a ninth wedge.
    return std::clamp(static_cast<int>(local / wedgeDegrees) + 1, 1, wheelWedges);
}

int wheelWedgeAt(double rotation) {
    return wheelWedgeUnder(rotation, 0);
}

double wheelAimedTarget(double R, double angle) {
    // Turning on by -angle carries the point up to the pointer, and positive keeps that part
    // clockwise; 1800 adds five whole turns, which change nothing in where it stops. From R = 0
    // with the point at 100 the end is 1800 + 260 = 2060, where wheelWedgeAt gives wedge 3, the
    // same wedge that lay under the point.
    return R + 1800 + positive(-angle);
}

DareWheel::DareWheel(App& app) : app_(app), engine_(app.engine) {
    app.seedRandomOnce();
}

double DareWheel::rotation() const {
    return view_ ? view_->wheel->rotation.value() : 0;
}

// Builds the view but deals nothing: the dares come in entered. On the first build landed_ is
// still 0, so the closing showCard writes the invitation without reading the empty onWheel_.
void DareWheel::created(kv::Group& view) {
    View& v = view_.emplace();
    const auto listener = kv::TouchListener::method(this, &DareWheel::touch);
    v.frame.build(engine_, view,
                  {.title = "DARE WHEEL", .hint = "TAP or FLICK to spin \u00b7 HOLD 1 s to aim"},
                  listener);
    sounds_.load(engine_, soundTable);
    kv::Engine& e = engine_;
    buildWheel(v);
    v.aimHold.build(e, *v.frame.layers.aniGroup, aimHoldMs);

    v.card = e.newGroup(*v.frame.layers.msgGroup, {.x = 320, .y = cardY, .name = "card"});
    newPanel(e, *v.card, 0, 0, 600, 200);
    e.newRect(*v.card, {.width = 200,
                        .height = 50,
                        .cornerRadius = 18,
                        .y = -100,
                        .fill = {{255, 92, 170}, 1},
                        .stroke = {{120, 20, 70}, 1},
                        .strokeWidth = 3});
    v.cardHeader = e.newText(*v.card, {.text = "DARE",
                                       .size = 26,
                                       .y = -100,
                                       .name = "cardHeader",
                                       .bold = true,
                                       .colour = boxColour::white});
    v.cardText.build(e, *v.card,
                     {.x = 0,
                      .y = 14,
                      .width = 550,
                      .maxLines = 4,
                      .size = 30,
                      .minSize = 16,
                      .bold = true,
                      .colour = boxColour::white,
                      .name = "cardText"});
    v.newDares = newBoxButton(e, *v.frame.layers.hudGroup,
                              {.caption = "NEW DARES",
                               .x = 548,
                               .y = 640,
                               .width = 170,
                               .height = 56,
                               .tag = newDaresTag,
                               .name = "newDares",
                               .look = buttonLook::violet,
                               .size = 22},
                              listener);
    showCard();
}

// What is added to v.wheel turns with it, while the shadow disc and the pointer go on the layer
// itself and stand still. The order of the calls is the order of drawing: fans, band, dividers,
// numbers, rim, then the hub over the middle.
void DareWheel::buildWheel(View& v) {
    kv::Engine& e = engine_;
    kv::Group& layer = *v.frame.layers.inpGroup;
    newDisc(e, layer, wheelX + 10, wheelY + 16, wheelRadius + 16, {{10, 0, 20}, 0.45});
    v.wheel = e.newGroup(layer, {.x = wheelX, .y = wheelY, .name = "wheel"});
    const double halfWedge = wedgeDegrees / 2;
    const double step = halfWedge / fanPerHalf;
    // A little wider than a step, so that neighbours overlap.
    const double width = wheelRadius * std::sin(step * std::numbers::pi / 180) * 1.2;
    for (int w = 0; w < wheelWedges; ++w) {
        // Two fans fill the wedge. The first starts at this edge and steps clockwise by 4.5
        // degrees, its rectangles anchored at their left foot; the second starts at the far edge
        // and steps back, anchored at the right foot. They overlap a little at the middle, 22.5
        // degrees in.
        const double start = w * wedgeDegrees;
        const kv::Paint fill{wedgeColours[static_cast<std::size_t>(w)], 1};
        for (int j = 0; j < fanPerHalf; ++j)
            e.newRect(*v.wheel, {.width = width,
                                 .height = wheelRadius,
                                 .fill = fill,
                                 .rotation = start + j * step,
                                 .anchorX = 0,
                                 .anchorY = 1});
        for (int j = 0; j < fanPerHalf; ++j)
            e.newRect(*v.wheel, {.width = width,
                                 .height = wheelRadius,
                                 .fill = fill,
                                 .rotation = start + wedgeDegrees - j * step,
                                 .anchorX = 1,
                                 .anchorY = 1});
    }
    // A light band round the inside of each wedge gives the face depth.
    e.newRect(*v.wheel, {.width = 2 * wheelRadius - 20,
                         .height = 2 * wheelRadius - 20,
                         .cornerRadius = wheelRadius - 10,
                         .fill = {{255, 255, 255}, 0},
                         .stroke = {{255, 255, 255}, 0.16},
                         .strokeWidth = 26});
    for (int w = 0; w < wheelWedges; ++w)
        e.newRect(*v.wheel, {.width = 5,
                             .height = wheelRadius,
                             .cornerRadius = 2,
                             .fill = {{255, 244, 214}, 1},
                             .rotation = w * wedgeDegrees,
                             .anchorY = 1});
    for (int w = 0; w < wheelWedges; ++w) {
        // Angles run clockwise from straight up and y grows downwards, hence sin for x and minus
        // cos for y. The first number stands at 22.5 degrees, the middle of wedge 1.
        const double middle = (w + 0.5) * wedgeDegrees;
        const double turn = middle * std::numbers::pi / 180;
        const double r = wheelRadius * 0.7;
        const std::string number = std::to_string(w + 1);
        // Shadow first, so that the white number lies over it; the white one alone gets a name.
        for (const bool shadow : {true, false}) {
            const double off = shadow ? 3 : 0;
            e.newText(*v.wheel,
                      {.text = number,
                       .size = 58,
                       .x = r * std::sin(turn) + off,
                       .y = -r * std::cos(turn) + off,
                       .name = shadow ? "" : "wedge" + number,
                       .bold = true,
                       .colour = shadow ? kv::Colour{60, 10, 40} : kv::Colour{255, 255, 255},
                       .alpha = shadow ? 0.55 : 1});
            // Turns the text just added, which is taken to be the wheel's last child, so nothing
            // may be added to the wheel between the two calls.
            v.wheel->children().back()->rotation = middle;
        }
        // Upside down a 6 reads as a 9: a bar under it says which way is up.
        if (w + 1 == 6) {
            // Digits stand with their heads towards the rim, so the foot of the 6 is on the hub's
            // side, at a smaller radius.
            const double below = r - 31;
            e.newRect(*v.wheel, {.width = 30,
                                 .height = 6,
                                 .cornerRadius = 3,
                                 .x = below * std::sin(turn),
                                 .y = -below * std::cos(turn),
                                 .fill = {{255, 255, 255}, 1},
                                 .rotation = middle});
        }
    }
    // The rim with its bulbs, and the hub over the fan's slivers.
    e.newRect(*v.wheel, {.width = 2 * wheelRadius + 28,
                         .height = 2 * wheelRadius + 28,
                         .cornerRadius = wheelRadius + 14,
                         .fill = {{0, 0, 0}, 0},
                         .stroke = {boxColour::gold, 1},
                         .strokeWidth = 18});
    e.newRect(*v.wheel, {.width = 2 * wheelRadius + 30,
                         .height = 2 * wheelRadius + 30,
                         .cornerRadius = wheelRadius + 15,
                         .fill = {{0, 0, 0}, 0},
                         .stroke = {{130, 70, 10}, 1},
                         .strokeWidth = 3});
    // Two bulbs to a wedge, 22.5 degrees apart: the even ones, white, sit at the wedge edges and
    // the odd ones, orange, at the middles.
    for (int b = 0; b < 2 * wheelWedges; ++b) {
        const double turn = (b * wedgeDegrees / 2) * std::numbers::pi / 180;
        newDisc(e, *v.wheel, (wheelRadius + 5) * std::sin(turn),
                -(wheelRadius + 5) * std::cos(turn), 5.5,
                {b % 2 == 0 ? kv::Colour{255, 255, 255} : kv::Colour{255, 160, 60}, 1});
    }
    auto hub = newDisc(e, *v.wheel, 0, 0, hubRadius, {boxColour::gold, 1}, "hub");
    hub->stroke = {{130, 70, 10}, 1};
    hub->strokeWidth = 5;
    newDisc(e, *v.wheel, 0, 0, hubRadius - 14, {{200, 40, 110}, 1});
    newDisc(e, *v.wheel, -12, -14, 14, {{255, 255, 255}, 0.35});
    e.newText(*v.wheel, {.text = "SPIN", .size = 26, .bold = true, .colour = boxColour::white});

    // The pointer at the top, standing still: a gold point over the rim.
    const double top = wheelY - wheelRadius - 14;
    // A square turned by 45 degrees, so that one corner points down at the rim. followWheel tilts
    // it from this angle and back, so the two places must agree on 45.
    v.pointer = e.newRect(layer, {.width = 46,
                                  .height = 46,
                                  .cornerRadius = 6,
                                  .x = wheelX,
                                  .y = top,
                                  .name = "pointer",
                                  .fill = {boxColour::gold, 1},
                                  .stroke = {{130, 70, 10}, 1},
                                  .strokeWidth = 4,
                                  .rotation = 45});
    newDisc(e, layer, wheelX, top - 14, 20, {{200, 40, 110}, 1})->stroke = {{90, 10, 50}, 1};
}

void DareWheel::entered() {
    // The pack chosen last and the group's own dares for it; a change of
    // either puts new dares on the wheel.
    const int pack = app_.run.roundSetup.pack;
    // Compared with the list kept from the last entry. With the same pack and the same own dares
    // the wheel, the deck and the dare landed on are left as they were; the empty check catches
    // the first entry, when both may already match.
    std::vector<std::string> own = ownDares(app_.run.party.ownPrompts, pack);
    if (pack != pack_ || own != own_ || onWheel_.empty()) {
        pack_ = pack;
        own_ = std::move(own);
        packLines_ = packDares(engine_.files(), pack);
        packLines_.insert(packLines_.end(), own_.begin(), own_.end());
        // The deck deals indexes into packLines_, so it is made anew, at the new size, once the
        // own lines have been added.
        deck_ = LineDeck(packLines_.size());
        dealDares();
    }
    if (view_) view_->frame.setBadge(packInfo(pack).title);
    // The frame callback stays on after exited and is removed in destroyed, so this flag keeps a
    // second entry from adding another. Between spins followWheel returns at once.
    if (!following_) {
        following_ = true;
        follow_ = engine_.onFrame([this] { followWheel(); });
    }
}

void DareWheel::exited() {
    press_.cancel();
    if (!view_) return;
    view_->aimHold.end();
    // A wheel left spinning would ring and write its rest over another
    // screen: it stands at once where it would have come to rest.
    if (spinning_) {
        // The tween goes first, so that it no longer turns the wheel after it is put in place.
        // rest is not called: the wedge and the card are brought up to date here without its buzz,
        // sound and console lines.
        engine_.cancelTween(spinTween_);
        view_->wheel->rotation = target_;
        spinning_ = false;
        landed_ = wheelWedgeAt(target_);
        lastWedge_ = landed_;
        showCard();
    }
}

void DareWheel::destroyed() {
    // The tween and the frame callback both hold this object, so they are stopped before the view
    // they work on is dropped.
    engine_.cancelTween(spinTween_);
    if (following_) engine_.removeFrame(std::exchange(follow_, {}));
    following_ = false;
    spinning_ = false;
    if (view_) view_->aimHold.clear();
    view_.reset();
}

// Fills onWheel_ and lineNumbers_ side by side, the latter counting from 1 for the console. A spin
// under way goes on: rest looks its dare up by wedge, so it finds one of the new ones.
void DareWheel::dealDares() {
    onWheel_.clear();
    lineNumbers_.clear();
    for (int w = 0; w < wheelWedges; ++w) {
        const std::size_t index = deck_.deal(engine_.random());
        lineNumbers_.push_back(static_cast<int>(index) + 1);
        onWheel_.push_back(
            readDare(packLines_.empty() ? std::string() : packLines_[index], someone));
    }
    landed_ = 0;
    showCard();
}

void DareWheel::showCard() {
    if (!view_) return;
    View& v = *view_;
    // The 8 in the header is written out, so it has to change along with wheelWedges.
    if (landed_ == 0) {
        v.cardHeader->setText("8 DARES");
        v.cardText.setText("Spin the wheel: the wedge it stops on gives your dare.");
        return;
    }
    const BoxDare& dare = onWheel_[static_cast<std::size_t>(landed_ - 1)];
    v.cardHeader->setText("DARE " + std::to_string(landed_));
    v.cardText.setText(dare.seconds > 0
                           ? dare.text + " (" + std::to_string(dare.seconds) + " seconds)"
                           : dare.text);
}

// Runs after the press has been released but still reads its time and starting point from press_.
// A press during a spin is taken too, and the new spin starts from the angle the wheel has
// reached.
void DareWheel::spin(const kv::TouchEvent& event) {
    if (!view_) return;
    View& v = *view_;
    const double held = engine_.since(press_.time);
    const double R = v.wheel->rotation;
    const double dx = press_.at.x - wheelX;
    const double dy = press_.at.y - wheelY;
    std::optional<double> target;
    if (held >= aimHoldMs) {
        // aimAngle may give no angle for the point pressed; the target then stays empty and the
        // random spin below is used, however long the hold.
        if (const auto angle = aimAngle(dx, dy)) {
            target = wheelAimedTarget(R, *angle);
            engine_.console().write("spin aimed " + std::to_string(wheelWedgeUnder(R, *angle)));
        }
    }
    if (!target) {
        const int k = engine_.random().range(randomKLo, randomKHi);
        // Which way the finger went round the centre.
        const double vx = event.x - event.xStart;
        const double vy = event.y - event.yStart;
        // The cross product of the line from the centre to the flick's start and the flick itself;
        // with y downwards it is positive for clockwise. A flick from 200 above the centre going
        // 50 to the right gives 0 - (-200 * 50) = 10000, forwards; to the left it gives -10000,
        // backwards.
        const double across = (event.xStart - wheelX) * vy - (event.yStart - wheelY) * vx;
        const bool backwards = std::hypot(vx, vy) >= flickUnits && across < 0;
        // Worked out from 0 instead of R, so that it is an amount of turn which can be added or
        // taken away.
        const double turn = randomTarget(0, k);
        target = backwards ? R - turn : R + turn;
        engine_.console().write(backwards ? "spin back" : "spin");
    }
    sounds_.play("spin");
    // Without this an earlier spin's tween would pull at the same rotation, and its end would call
    // rest too soon.
    engine_.cancelTween(spinTween_);
    spinning_ = true;
    v.cardHeader->setText("SPINNING");
    v.cardText.setText("...");
    // Kept so that exited can put the wheel where this spin would have ended.
    target_ = *target;
    kv::TweenDef def;
    def.rotation = *target;
    def.time = spinMs;
    def.easing = kv::Easing::OutExpo;
    def.onComplete = [this] { rest(); };
    spinTween_ = engine_.tween(v.wheel, std::move(def));
}

// Runs once a frame and compares wedges, not angles, so a frame in which the wheel turns 100
// degrees, past two edges or more, still ticks once.
void DareWheel::followWheel() {
    if (!view_ || !spinning_) return;
    View& v = *view_;
    const int wedge = wheelWedgeAt(v.wheel->rotation);
    if (wedge == lastWedge_) return;
    lastWedge_ = wedge;
    // The pointer flicks as each wedge's edge passes under it.
    sounds_.play("wheel tick");
    // Tilted at once and then eased back to 45 over 90 ms, whichever way the wheel turns.
    v.pointer->rotation = 45 - 14;
    engine_.tween(v.pointer, {.rotation = 45, .time = 90});
}

// Called when the spin's tween completes. landed_ is set before the console lines and the card,
// which both look up the dare by it, and lastWedge_ follows so that the next spin ticks at the
// first edge it passes and not at its start.
void DareWheel::rest() {
    if (!view_) return;
    spinning_ = false;
    landed_ = wheelWedgeAt(view_->wheel->rotation);
    lastWedge_ = landed_;
    engine_.vibrate(restBuzzMs);
    engine_.console().write("wedge " + std::to_string(landed_));
    engine_.console().write("dare " +
                            std::to_string(lineNumbers_[static_cast<std::size_t>(landed_ - 1)]));
    sounds_.play("dare");
    showCard();
    view_->card->xScale = view_->card->yScale = 0.9;
    engine_.tween(view_->card,
                  {.xScale = 1, .yScale = 1, .time = 300, .easing = kv::Easing::OutExpo});
}

bool DareWheel::touch(const kv::TouchEvent& event) {
    const int tag = kv::tagOf(event);
    if (event.phase == kv::TouchPhase::Began) {
        press_.begin(event, engine_.now());
        // Aiming shows for a press on the background alone, not on a button. It ends below with
        // the touch, whether that is lifted or cancelled.
        if (tag == boxBackgroundTag && view_) view_->aimHold.begin(press_.at);
        return true;
    }
    if (event.phase == kv::TouchPhase::Moved) return true;
    if (view_) view_->aimHold.end();
    if (event.phase == kv::TouchPhase::Cancelled) {
        press_.cancel();
        return true;
    }
    // Taken before release is called, so that it tells of the press as it stood while the finger
    // was down.
    const bool fromBackground = press_.down && press_.tag == boxBackgroundTag;
    const int released = press_.release(event);
    if (released == boxMenuTag) {
        goHomeFromBox(engine_);
    } else if (released == newDaresTag) {
        engine_.console().write("new dares");
        sounds_.play("spin");
        dealDares();
    } else if (fromBackground) {
        // A flick may end anywhere: over a button it is still a flick.
        spin(event);
    }
    return true;
}

} // namespace korvella::partybox
