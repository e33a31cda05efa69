/*
 * Runs a bomb through three stages, Ready, Ticking and Burst, and back again. created() builds the
 * widgets once, and the later steps show, hide or animate them. START leads to light(), which
 * draws a random fuse and sets two timers: tick() re-arms itself at shrinking gaps, and burst()
 * ends the round and deals a dare. AGAIN goes back through showReady(). entered() fills dares_ and
 * deck_ before play, and exited() and destroyed() stop the timers, whose callbacks hold a bare
 * this pointer.
 */
#include "partybox/hot_potato.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace korvella::partybox {

namespace {

// What each sound means; the files can be swapped here alone.
constexpr std::array<SoundCue, 3> soundTable = {{
    {"start", "themes/theme_3/snd_button.mp3"},
    {"tick", "tick.wav"},
    {"boom", "boom.wav"},
}};

// The info panel is 150 high around 690 (615 to 765) and the dare card 380 high around 560 (370 to
// 750), so they overlap and must not show together. The card ends above the button, whose top edge
// lies at 830 - 44 = 786.
constexpr double bombX = 320;
constexpr double bombY = 390;
constexpr double bombRadius = 140;
constexpr double infoY = 690;
constexpr double buttonY = 830;
constexpr double dareCardY = 560;
// Whoever holds the phone is not known to the game: a dare that names
// another player names the neighbour.
constexpr const char* someone = "the player on your left";

// The fuse from the cap outwards, as points relative to the bomb's centre.
constexpr std::array<kv::Point, 7> fusePoints = {{
    {92, -138},
    {104, -160},
    {118, -180},
    {138, -196},
    {160, -204},
    {182, -202},
    {200, -192},
}};

// Turns a step between two points into a rotation. Since y grows downwards, dy is negated: a step
// of (0, -1) gives 0 and (1, 0) gives 90.
double degreesOf(double dx, double dy) {
    // The rect's length runs along its height: up is 0, clockwise.
    return std::atan2(dx, -dy) * 180 / std::numbers::pi;
}

} // namespace

// Gives the wait until the next tick. A fuse of zero or less counts as fully burnt, which avoids
// the division and yields the shortest gap; the clamp does the same for a tick that comes late.
double potatoTickGap(double burntMs, double fuseMs) {
    const double part = fuseMs > 0 ? std::clamp(burntMs / fuseMs, 0.0, 1.0) : 1.0;
    // Faster towards the end: the square brings the rush into the last third.
    const double left = 1 - part;
    // The weights 0.35 and 0.65 add up to 1, so the gap runs exactly from 1000 ms down to 120 ms.
    // With half the fuse burnt, left is 0.5, the weight is 0.175 + 0.1625 = 0.3375, and the gap is
    // 120 + 880 * 0.3375 = 417 ms.
    return potatoLastTickMs +
           (potatoFirstTickMs - potatoLastTickMs) * (0.35 * left + 0.65 * left * left);
}

HotPotato::HotPotato(App& app) : app_(app), engine_(app.engine) {
    app.seedRandomOnce();
}

// The frame is built first because the other widgets hang in its layers. One listener serves the
// frame and both buttons, so touch() tells them apart by tag.
void HotPotato::created(kv::Group& view) {
    View& v = view_.emplace();
    const auto listener = kv::TouchListener::method(this, &HotPotato::touch);
    v.frame.build(engine_, view, {.title = "HOT POTATO"}, listener);
    sounds_.load(engine_, soundTable);
    kv::Engine& e = engine_;
    LayerStack& layers = v.frame.layers;

    buildBomb(v);

    // Kept as a member apart from the text, because light() and showReady() have to switch the
    // panel and its text separately.
    v.infoPanel = newPanel(e, *layers.msgGroup, 320, infoY, 580, 150, "infoPanel");
    v.info.build(e, *layers.msgGroup,
                 {.x = 320,
                  .y = infoY,
                  .width = 530,
                  .maxLines = 3,
                  .size = 28,
                  .bold = true,
                  .colour = boxColour::cream,
                  .name = "info"});
    v.info.setText("Pass the phone round the table. When the bomb bursts, whoever holds it "
                   "takes a dare!");
    // Sits at the same spot as the info text and starts hidden; light() swaps the two.
    v.passText = e.newText(*layers.msgGroup, {.text = "PASS IT ON!",
                                              .size = 64,
                                              .x = 320,
                                              .y = infoY,
                                              .name = "passText",
                                              .bold = true,
                                              .colour = {255, 226, 90},
                                              .visible = false});

    // The card's parts are placed relative to this group, so burst() can fade and slide the whole
    // card by changing the group alone.
    v.dareCard = e.newGroup(*layers.aniGroup,
                            {.x = 320, .y = dareCardY, .name = "dareCard", .visible = false});
    newPanel(e, *v.dareCard, 0, 0, 580, 380);
    e.newRect(
        *v.dareCard,
        {.width = 540, .height = 62, .cornerRadius = 18, .y = -140, .fill = {{255, 92, 170}, 1}});
    v.dareHeader = e.newText(*v.dareCard, {.text = "Whoever holds the phone takes a dare:",
                                           .y = -140,
                                           .name = "dareHeader",
                                           .bold = true,
                                           .colour = boxColour::white});
    fitText(*v.dareHeader, 26, 510);
    v.dareText.build(e, *v.dareCard,
                     {.x = 0,
                      .y = 10,
                      .width = 520,
                      .maxLines = 5,
                      .size = 34,
                      .minSize = 18,
                      .bold = true,
                      .colour = boxColour::white,
                      .name = "dareText"});
    // Created without text, since burst() fills it in, or empties it when the dare has no time
    // limit.
    v.dareTime = e.newText(
        *v.dareCard,
        {.size = 26, .y = 148, .name = "dareTime", .bold = true, .colour = boxColour::gold});

    v.start = newBoxButton(e, *layers.hudGroup,
                           {.caption = "START",
                            .x = 320,
                            .y = buttonY,
                            .width = 280,
                            .height = 88,
                            .tag = startTag,
                            .name = "start",
                            .look = buttonLook::green,
                            .size = 38},
                           listener);
    // Shares its place with START. The stage decides which of the two is visible, so a change to
    // one position needs the same change to the other.
    v.again = newBoxButton(e, *layers.hudGroup,
                           {.caption = "AGAIN",
                            .x = 320,
                            .y = buttonY,
                            .width = 280,
                            .height = 88,
                            .tag = againTag,
                            .name = "again",
                            .look = buttonLook::pink,
                            .size = 38},
                           listener);

    // The flash and the pieces of the burst, over the board.
    v.flash = e.newRect(*layers.covGroup, {.width = 640,
                                           .height = 960,
                                           .x = 320,
                                           .y = 480,
                                           .name = "flash",
                                           .fill = {{255, 246, 214}, 1},
                                           .alpha = 0});
    // Colours repeat every three pieces and sizes every four, with radii 14, 19, 24 and 29, so
    // neighbours differ in both. The pieces wait invisible at the bomb's centre until burst()
    // throws them.
    for (int i = 0; i < 14; ++i) {
        const kv::Colour colour = i % 3 == 0   ? kv::Colour{255, 214, 90}
                                  : i % 3 == 1 ? kv::Colour{255, 120, 40}
                                               : kv::Colour{60, 52, 80};
        v.shards.push_back(newDisc(e, *layers.aniGroup, bombX, bombY, 14 + (i % 4) * 5, {colour, 1},
                                   "shard" + std::to_string(i + 1)));
        v.shards.back()->alpha = 0;
    }
    // Needs the widgets above to exist, as it sets the visibility and alpha of nearly all of them;
    // before this call START and AGAIN would both show.
    showReady();
}

// Draws the bomb in one group, with coordinates relative to its centre, so that scaling or fading
// the group takes body, fuse, glow and spark along. Later shapes lie over earlier ones, so the
// order of the calls matters.
void HotPotato::buildBomb(View& v) {
    kv::Engine& e = engine_;
    v.bomb = e.newGroup(*v.frame.layers.inpGroup, {.x = bombX, .y = bombY, .name = "bomb"});
    v.glow = newDisc(e, *v.bomb, 0, 0, bombRadius + 46, {{255, 70, 40}, 0.35}, "bombGlow");
    v.glow->alpha = 0;
    // Shadow, body, rim light and shine: a round black bomb lit from the
    // upper left.
    newDisc(e, *v.bomb, 10, 16, bombRadius, {{10, 0, 20}, 0.45});
    auto body = newDisc(e, *v.bomb, 0, 0, bombRadius, {{46, 40, 64}, 1}, "bombBody");
    body->stroke = {{12, 8, 24}, 1};
    body->strokeWidth = 6;
    newDisc(e, *v.bomb, 8, 10, bombRadius - 22, {{34, 28, 50}, 1});
    newDisc(e, *v.bomb, -52, -56, 40, {{255, 255, 255}, 0.16});
    newDisc(e, *v.bomb, -70, -74, 15, {{255, 255, 255}, 0.55});
    // The cap the fuse comes out of, at the upper right.
    const kv::Point cap = fusePoints.front();
    e.newRect(*v.bomb, {.width = 74,
                        .height = 46,
                        .cornerRadius = 8,
                        .x = cap.x - 8,
                        .y = cap.y + 12,
                        .fill = {{90, 84, 110}, 1},
                        .stroke = {{20, 14, 34}, 1},
                        .strokeWidth = 4,
                        .rotation = 34});
    e.newRect(*v.bomb, {.width = 54,
                        .height = 10,
                        .cornerRadius = 4,
                        .x = cap.x - 14,
                        .y = cap.y + 2,
                        .fill = {{150, 144, 170}, 1},
                        .rotation = 34});
    // Seven points give six pieces, each a bar centred between two neighbours. The first runs from
    // (92, -138) to (104, -160): its centre is (98, -149), its length about 25 plus 8, and its
    // rotation about 29 degrees. The extra 8 makes the pieces overlap at the bends instead of
    // leaving gaps.
    for (std::size_t i = 0; i + 1 < fusePoints.size(); ++i) {
        const kv::Point a = fusePoints[i];
        const kv::Point b = fusePoints[i + 1];
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        v.fuse.push_back(e.newRect(*v.bomb, {.width = 10,
                                             .height = length + 8,
                                             .cornerRadius = 5,
                                             .x = (a.x + b.x) / 2,
                                             .y = (a.y + b.y) / 2,
                                             .name = "fuse" + std::to_string(i + 1),
                                             .fill = {{214, 172, 110}, 1},
                                             .stroke = {{110, 70, 30}, 1},
                                             .strokeWidth = 2,
                                             .rotation = degreesOf(b.x - a.x, b.y - a.y)}));
    }
    // A group of its own at the fuse's far end, so showFuse() can move it and the frame callback
    // can spin it without touching the bomb.
    v.spark = e.newGroup(
        *v.bomb, {.x = fusePoints.back().x, .y = fusePoints.back().y, .name = "spark", .alpha = 0});
    // Four bars crossing at their middles, at 0, 45, 90 and 135 degrees, look like eight rays.
    for (int ray = 0; ray < 4; ++ray)
        e.newRect(*v.spark, {.width = 6,
                             .height = 64,
                             .cornerRadius = 3,
                             .fill = {{255, 236, 150}, 0.9},
                             .rotation = ray * 45.0});
    newDisc(e, *v.spark, 0, 0, 22, {{255, 130, 30}, 0.9});
    newDisc(e, *v.spark, 0, 0, 13, {{255, 222, 80}, 1});
    newDisc(e, *v.spark, 0, 0, 6, {{255, 255, 255}, 1});
}

void HotPotato::entered() {
    // The dares of the pack chosen last and the group's own for it, read
    // again when either changes.
    const int pack = app_.run.roundSetup.pack;
    std::vector<std::string> own = ownDares(app_.run.party.ownPrompts, pack);
    // The empty check makes the first visit load even if the pack equals the initial 0 and the
    // group has no dares of its own. When nothing changed, the deck is left as it was and goes on
    // from where it stood.
    if (pack != pack_ || own != own_ || dares_.empty()) {
        pack_ = pack;
        own_ = std::move(own);
        dares_ = packDares(engine_.files(), pack);
        // Reads own_, not own, which was moved from above. The deck is made after this insert
        // because its indices must cover the pack's dares and the group's together.
        dares_.insert(dares_.end(), own_.begin(), own_.end());
        deck_ = LineDeck(dares_.size());
    }
    // Set on each entry, outside the reload, because a view built anew has no badge even when the
    // dares are unchanged.
    if (view_) view_->frame.setBadge(packInfo(pack).title);
}

// stop() goes first and also works without a view, whereas showReady() returns early then and
// would leave the timers running.
void HotPotato::exited() {
    // A bomb left ticking would burst over another screen.
    stop();
    showReady();
    press_.cancel();
}

void HotPotato::destroyed() {
    stop();
    view_.reset();
}

// Ends a running bomb without bursting it. It leaves the widgets alone, so a view that stays in
// use needs showReady() afterwards. Setting the stage back also makes tick() and burst() return at
// once should they still be called.
void HotPotato::stop() {
    engine_.cancelTimer(tickTimer_);
    engine_.cancelTimer(burstTimer_);
    if (sparkRunning_) engine_.removeFrame(sparkFrame_);
    sparkRunning_ = false;
    stage_ = Stage::Ready;
}

// Puts the widgets back to how they look before a round, whichever stage came before. It does not
// cancel timers: AGAIN reaches it only in the Burst stage, when both timers are done with, and
// exited() calls stop() first.
void HotPotato::showReady() {
    if (!view_) return;
    View& v = *view_;
    stage_ = Stage::Ready;
    // A burst still under way would carry the bomb off again.
    engine_.cancelTween(bombTween_);
    engine_.cancelTween(glowTween_);
    v.bomb->visible = true;
    v.bomb->alpha = 1;
    v.bomb->xScale = v.bomb->yScale = 1;
    v.bomb->rotation = 0;
    v.glow->alpha = 0;
    v.spark->alpha = 0;
    for (auto& piece : v.fuse)
        piece->visible = true;
    for (auto& shard : v.shards)
        shard->alpha = 0;
    v.flash->alpha = 0;
    v.infoPanel->visible = true;
    v.info.group()->visible = true;
    v.passText->visible = false;
    v.dareCard->visible = false;
    v.start.group->visible = true;
    v.again.group->visible = false;
    v.frame.hideOutcome();
    v.frame.setHint("Tap START, then pass the phone on");
}

// Starts a round. fuseMs_ and litAt_ are set before the timers because tick() and showFuse() work
// out the burnt part from them.
void HotPotato::light() {
    if (!view_) return;
    View& v = *view_;
    stage_ = Stage::Ticking;
    // Between 10 and 40 seconds, so later divisions by fuseMs_ cannot meet a zero while a bomb
    // ticks.
    fuseMs_ = engine_.random().range(potatoMinFuseMs, potatoMaxFuseMs);
    litAt_ = engine_.now();
    engine_.console().write("fuse " + std::to_string(static_cast<int>(fuseMs_)));
    sounds_.play("start");
    v.infoPanel->visible = false;
    v.info.group()->visible = false;
    v.passText->visible = true;
    v.start.group->visible = false;
    v.spark->alpha = 1;
    v.frame.setHint("Pass the phone on, quick!");
    // The burst has its own timer for the whole fuse, so its moment does not depend on how the
    // tick gaps add up.
    burstTimer_ = engine_.after(fuseMs_, [this] { burst(); });
    tickTimer_ = engine_.after(potatoTickGap(0, fuseMs_), [this] { tick(); });
    // The frame callback outlives a burst and idles until the stage is Ticking again. The flag
    // keeps a second round from registering it twice, which would double the spin; stop() removes
    // it.
    if (!sparkRunning_) {
        sparkRunning_ = true;
        sparkFrame_ = engine_.onFrame([this] {
            if (view_ && stage_ == Stage::Ticking) view_->spark->rotation += 23;
        });
    }
}

void HotPotato::tick() {
    if (!view_ || stage_ != Stage::Ticking) return;
    View& v = *view_;
    const double burnt = engine_.since(litAt_);
    sounds_.play("tick");
    engine_.vibrate(15);
    showFuse();
    // Each tick the bomb swells and the glow flares, redder as the end nears.
    const double part = std::clamp(burnt / fuseMs_, 0.0, 1.0);
    // The jump grows from 1.07 to 1.12 over the fuse. The shrink back takes 110 ms, just under the
    // shortest gap of 120 ms, so the bomb is at rest before the next tick.
    v.bomb->xScale = v.bomb->yScale = 1.07 + 0.05 * part;
    bombTween_ = engine_.tween(v.bomb, {.xScale = 1, .yScale = 1, .time = 110});
    v.glow->alpha = 0.5 + 0.5 * part;
    // The glow sinks to a level that rises with the burnt part. Halfway it flares to 0.75 and
    // falls back to 0.075; near the end it falls back to about 0.15.
    glowTween_ = engine_.tween(v.glow, {.alpha = 0.15 * part, .time = 200});
    v.passText->xScale = v.passText->yScale = 1.08;
    engine_.tween(v.passText, {.xScale = 1, .yScale = 1, .time = 120});
    // Each tick sets only the next one, with the gap taken from the time burnt so far. The chain
    // ends when burst() or stop() cancels this timer.
    tickTimer_ = engine_.after(potatoTickGap(burnt, fuseMs_), [this] { tick(); });
}

void HotPotato::showFuse() {
    View& v = *view_;
    // The fuse burns down from its far end; the spark rides its end.
    const double part = std::clamp(engine_.since(litAt_) / fuseMs_, 0.0, 1.0);
    const int pieces = static_cast<int>(v.fuse.size());
    // Multiplying by pieces + 1 gives seven equal spans for six pieces. At part 0 all 6 are left,
    // at 0.5 it is 6 - 3 = 3, and from 6/7 on none are, so the spark spends the last span at the
    // cap. At part 1 the result would be -1, which the clamp raises to 0.
    const int left = std::clamp(pieces - static_cast<int>(part * (pieces + 1)), 0, pieces);
    for (int i = 0; i < pieces; ++i)
        v.fuse[static_cast<std::size_t>(i)]->visible = i < left;
    // With left pieces standing, the burning end is point number left. As there is one more point
    // than pieces, the index stays valid from 0 to 6.
    const kv::Point end = fusePoints[static_cast<std::size_t>(left)];
    v.spark->x = end.x;
    v.spark->y = end.y;
}

// Ends the round from the burst timer. The stage moves to Burst before anything is shown, which
// halts the spark's spin and lets touch() accept AGAIN.
void HotPotato::burst() {
    if (!view_ || stage_ != Stage::Ticking) return;
    View& v = *view_;
    engine_.cancelTimer(tickTimer_);
    stage_ = Stage::Burst;
    engine_.console().write("boom");
    sounds_.play("boom");
    engine_.vibrate(400);
    v.spark->alpha = 0;
    v.passText->visible = false;
    bombTween_ = engine_.tween(v.bomb, {.alpha = 0, .xScale = 1.5, .yScale = 1.5, .time = 220});
    v.flash->alpha = 1;
    engine_.tween(v.flash, {.alpha = 0, .time = 700});
    for (std::size_t i = 0; i < v.shards.size(); ++i) {
        auto& shard = v.shards[i];
        // Spreads the pieces evenly round the circle, starting straight up and going clockwise.
        // Piece 0 flies from y 390 to 390 - 230 = 160; the reach cycles through 230, 290 and 350
        // to make the ring uneven.
        const double turn = 2 * std::numbers::pi * static_cast<double>(i) / v.shards.size();
        const double reach = 230 + 60 * static_cast<double>(i % 3);
        shard->x = bombX;
        shard->y = bombY;
        shard->alpha = 1;
        engine_.tween(shard, {.x = bombX + reach * std::sin(turn),
                              .y = bombY - reach * std::cos(turn),
                              .time = 600,
                              .easing = kv::Easing::OutExpo});
        // A second tween on alpha alone runs beside the movement: the fade starts at 450 ms and
        // ends at 750 ms, after the piece has arrived at 600 ms.
        engine_.tween(shard, {.alpha = 0, .time = 300, .delay = 450});
    }

    const std::size_t index = deck_.deal(engine_.random());
    // The deck was sized from dares_, so the index fits. With no dares at all the list is not
    // indexed and an empty line is read instead.
    dare_ = readDare(dares_.empty() ? std::string() : dares_[index], someone);
    engine_.console().write("dare " + std::to_string(index + 1));
    v.frame.showOutcome("BOOM!", 200);
    v.dareCard->visible = true;
    v.dareCard->alpha = 0;
    // The card starts 40 below its place and unseen, then rises after 250 ms, once the bomb has
    // faded out in 220 ms.
    v.dareCard->y = dareCardY + 40;
    engine_.tween(
        v.dareCard,
        {.y = dareCardY, .alpha = 1, .time = 350, .delay = 250, .easing = kv::Easing::OutExpo});
    v.dareText.setText(dare_.text);
    v.dareTime->setText(
        dare_.seconds > 0 ? "Timed dare: " + std::to_string(dare_.seconds) + " seconds" : "");
    v.again.group->visible = true;
    v.frame.setHint("Do the dare, then tap AGAIN");
}

// Acts on a completed press, not on the first contact. The stage checks matter because a tag alone
// does not say whether its button fits the moment: while the bomb ticks, only the menu button has
// an effect.
bool HotPotato::touch(const kv::TouchEvent& event) {
    const std::optional<int> released = press_.follow(event, engine_.now());
    if (!released) return true;
    const int tag = *released;
    if (tag == boxMenuTag) {
        goHomeFromBox(engine_);
    } else if (tag == startTag && stage_ == Stage::Ready) {
        light();
    } else if (tag == againTag && stage_ == Stage::Burst) {
        engine_.console().write("again");
        showReady();
    }
    return true;
}

} // namespace korvella::partybox
