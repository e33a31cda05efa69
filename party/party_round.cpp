/*
 * Plays a round of truth or dare around a spinning bottle. Touches come in through touch2, and a
 * turn runs spin, rest, openCard, showCard, choose, finishTurn and closeCard, with stage_ deciding
 * which touch may act; endGame turns the points into a ranking and playAgain clears them. The
 * lasting state is party_.round, while view_ exists from created to destroyed, so callbacks that
 * may come late test it or the stage first. startRound and playAgain bring record and view back in
 * step, and the seats are built anew whenever their number or the screen changes.
 */
#include "party/party_round.hpp"

#include "engine/render/font_face.hpp"
#include "game/music.hpp"
#include "game/new_menu.hpp"
#include "game/question_panel.hpp"
#include "game/spin.hpp"
#include "game/text_fit.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace korvella::party {

namespace {

// Time for the group to see the lit seat before the card rises.
constexpr double cardDelayMs = 800;
// The shade and the results fade in over this time too, so the shade has fallen just as the card
// stands.
constexpr double cardRiseMs = 350;
constexpr double dimAlpha = 0.55;

// One colour a seat, told apart at a glance.
constexpr std::array<kv::Colour, maxSeats> seatColours = {{
    {255, 92, 92},
    {255, 164, 48},
    {250, 218, 62},
    {120, 212, 80},
    {40, 200, 180},
    {72, 164, 255},
    {160, 118, 255},
    {246, 104, 206},
    {255, 255, 255},
    {196, 150, 96},
    {150, 160, 184},
    {226, 52, 126},
}};

constexpr kv::Colour ink{44, 12, 60};
constexpr kv::Colour gold{255, 214, 90};
constexpr kv::Colour cream{255, 240, 200};
constexpr kv::Colour white{255, 255, 255};
// Shared by the results and the own prompts panel.
constexpr kv::Paint panelFill{{34, 8, 62}, 0.96};

// A seat's pieces, from the seat's point on the ring.
constexpr double tokenY = -18;
// With pieces placed by their centres the token reaches from -50 to 14 and the plate from 13 to
// 63, so the two just meet.
constexpr double tokenSize = 64;
constexpr double plateY = 38;
constexpr double plateHeight = 50;
constexpr double plateMinWidth = 100;
constexpr double plateMaxWidth = 140;
constexpr double nameSize = 21;
// Plates keep this far from the canvas's sides.
constexpr double sideRoom = 6;
// "Anna spins next" stands just outside the seat's token and plate: on the
// side away from the bottle where the bars leave room, else towards it.
constexpr double nextSpinnerAbove = -74;
// The pill is 34 high: above it ends at -57, clear of the token's top at -50; below it starts at
// 67, clear of the plate's foot at 63.
constexpr double nextSpinnerBelow = 84;
constexpr double clearOfBars = 70 + 22;

// Gives the y for a note about a seat; a negative offsetY means the upper half of the ring, where
// outside is above. With the area's top at 0, a seat at 200 gets 126, while one at 150 would get
// 76, less than the 92 kept for the bars, and so takes the inner side at 234. The inner place is
// not tested in turn.
double besideSeat(double seatY, double offsetY, const kv::Box& area) {
    const double outside = seatY + (offsetY < 0 ? nextSpinnerAbove : nextSpinnerBelow);
    const double inside = seatY + (offsetY < 0 ? nextSpinnerBelow : nextSpinnerAbove);
    return outside >= area.y0 + clearOfBars && outside <= area.y1 - clearOfBars ? outside : inside;
}

// The card's inside, from its centre.
constexpr double cardMargin = 28;
// buildCard makes this many lines and showPrompt fills or empties all of them; showCard writes to
// the second, so there must be at least two.
constexpr int cardLineCount = 4;
constexpr double promptSize = 28;
constexpr double promptTop = -36;
// The four lines stand at -36, -4, 28 and 60 at full size; showPrompt centres shorter prompts
// around their middle, 12.
constexpr double promptStep = 32;
constexpr double cardBandY = -128;
constexpr double cardKindY = -78;
constexpr double timerX = 190;

constexpr double resultRowTop = -250;
// A twelfth row lands at -250 + 46 * 11 = 256, still above the buttons, whose upper edge is at
// 285.
constexpr double resultRowStep = 46;

// The group's own prompts: as long as a card shows well.
constexpr std::size_t ownPromptLimit = 150;
// Rows are 66 apart from -200, so the sixth stands at 130 and leaves room for the refusal line at
// 200 and the buttons at 270.
constexpr int ownPromptsShown = 6;

// Just 1 takes the singular: "0 pts", "1 pt", "2 pts".
std::string pointsText(int points) {
    return std::to_string(points) + (points == 1 ? " pt" : " pts");
}

// For three points and one skip this gives "3 pts · 1 skip".
std::string scoreText(int points, int skipsLeft) {
    return pointsText(points) + " \u00b7 " + std::to_string(skipsLeft) +
           (skipsLeft == 1 ? " skip" : " skips");
}

std::string skipsLeftText(int skipsLeft) {
    if (skipsLeft == 0) return "no skips left";
    return std::to_string(skipsLeft) + (skipsLeft == 1 ? " skip left" : " skips left");
}

std::string countText(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// What the seat did, for the small line under its name in the results, such as "2 truths · 1 dare
// · 0 skips".
std::string tookText(const SeatRecord& seat) {
    return countText(seat.truths, "truth", "truths") + " \u00b7 " +
           countText(seat.dares, "dare", "dares") + " \u00b7 " +
           countText(seat.skips, "skip", "skips");
}

// Minutes and seconds, the seconds padded to two digits: 75 gives "1:15" and 5 gives "0:05".
// Expects a count of zero or more.
std::string secondsText(int seconds) {
    const int minutes = seconds / 60;
    const int rest = seconds % 60;
    return std::to_string(minutes) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

// The round's sounds, each on a channel of its own, clear of the widget
// kit's (1 to 5), the dig's (10 to 19) and the cheer's (8).
constexpr RoundSound spinSound{"spin.wav", 30, 0};
constexpr RoundSound clackSound{"clack.wav", 31, 1};
constexpr RoundSound pickSound{"pick.wav", 32, 2};
constexpr RoundSound cardSound{"card.wav", 33, 3};
// Done and skip share channel 34, as a turn ends in one or the other.
constexpr RoundSound doneSound{"done.wav", 34, 4};
constexpr RoundSound skipSound{"skip.wav", 34, 5};
constexpr RoundSound timeUpSound{"timeup.wav", 35, 6};
constexpr RoundSound resultsSound{"results.wav", 36, 7};
// The last number of each sound is its slot in sounds_, so the numbers must stay different from
// one another; the constructor fills the slots from this list, and a sound left out of it would
// never be loaded.
constexpr std::array<const RoundSound*, roundSoundCount> roundSounds = {
    &spinSound, &clackSound, &pickSound,   &cardSound,
    &doneSound, &skipSound,  &timeUpSound, &resultsSound};
// The spin's sound follows the bottle's speed: full at this many degrees a
// frame, silent at rest; its pitch rises with it.
constexpr double loudestTurn = 45;

// Keys of the own prompts panel's two ADD buttons' listeners.
const char ownTruthKey = 't';
// The listeners are keyed by the addresses of these two, so they must stay two separate objects;
// the letters themselves are not read.
const char ownDareKey = 'd';

// Gives false and leaves text as it was when the file cannot be read; an empty file counts as read
// and empties text.
bool readFile(const kv::AssetFiles& files, const std::string& file, std::string& text) {
    const std::optional<kv::Bytes> bytes = files.read(file);
    if (!bytes) return false;
    text.assign(bytes->begin(), bytes->end());
    return true;
}

} // namespace

// Takes the vertical centre of the card within top and bottom, on the half across from the seat so
// that the seat stays in sight. A seat exactly level with the centre counts as lower and gets the
// upper place.
double cardYFor(int seat, int seats, Ring ring, double top, double bottom) {
    // A seat on the upper half of the ring sends the card to the lower one.
    return seatOffset(seat, seats, ring).y < 0 ? bottom - cardFromEdge : top + cardFromEdge;
}

// The reader handed to the prompts holds the engine by reference, so the engine has to outlive
// this object. Names and prompts of the party live in the run, not here, and stay when the view
// goes.
PartyRound::PartyRound(App& app)
    : app_(app), engine_(app.engine), party_(app.run.party),
      prompts_(
          [&engine = app.engine](const std::string& file, std::string& text) {
              return readFile(engine.files(), file, text);
          },
          app.engine.log(), app.run.party.decks) {
    app.seedRandomOnce();
    // Loaded once, ahead of their first play: a browser decodes a sound in
    // the background and plays nothing until it has.
    for (const RoundSound* sound : roundSounds)
        sounds_[static_cast<std::size_t>(sound->index)] = engine_.loadSound(sound->file);
    // created reads the round while building the seats, so there has to be one before it runs.
    // There is no view yet, so startRound stops after filling the record; a round already under
    // way is left as it is.
    if (!party_.round) startRound(app_.run.roundSetup);
    // Once a frame for the run: the spin's sound follows the bottle.
    engine_.onFrame([this] { followSpin(); });
    // The setup is taken as the change into the round starts, so the round
    // fades in already set up; or, where the group chose to go on, as it was.
    engine_.onSceneChange([this](const std::string& from, const std::string& to) {
        // Acts just on a change from another scene into this one, and when the view is already
        // built, as the code below redraws it.
        if (to != "party" || from == "party" || !view_) return;
        // The wish to go on is used up by this one entry, whether or not there is a round to go on
        // with; one that has ended is not resumed.
        if (std::exchange(party_.goOn, false) && party_.round && !party_.round->ended) {
            // startRound puts a fresh record in place and clears the screen, so the old record is
            // copied out first and put back after. The seats are then built once more, because the
            // ones startRound made show zero points.
            const RoundRecord kept = round();
            startRound(kept.setup);
            round() = kept;
            buildSeats();
            // The record holds a card from choose onwards. A round left before the choice
            // therefore comes back at rest, with the picked seat named as the next to spin.
            if (round().card) {
                stage_ = Stage::Card;
                showCard(*round().card);
            } else {
                showNextSpinner();
            }
            return;
        }
        // Without a round to go on with, the setup's choices replace whatever record there was.
        startRound(app_.run.roundSetup);
    });
}

// The layers come first, as everything else is put into their groups. The controls, card and
// results must stand before placeForScreen at the end, which moves the controls and builds the
// seats.
void PartyRound::created(kv::Group& group) {
    view_ = std::make_unique<View>();
    View& v = *view_;
    v.layers = LayerStack::build(engine_, group);
    v.mapback = newCanvasBackground(engine_, *v.layers.backGroup);

    BarLayout layout;
    layout.alsoHidden = {3};
    layout.drawn = {{4, "prename.png"}, {8, "ppack1.png"}, {endButton, "pend.png"}};
    v.bar.build(engine_, *v.layers.hudGroup, layout);

    // Every bottle is drawn at the spin screen's size, whatever its picture.
    const kv::ImageRef spinBottle = engine_.images().get("b1.png");
    // The size is set here once; startRound changes the picture alone when another bottle is
    // chosen.
    v.bottle =
        engine_.newImage(*v.layers.inpGroup, {.file = "bottle1.png",
                                              .x = ax,
                                              .y = ay,
                                              .width = static_cast<double>(spinBottle->width),
                                              .height = static_cast<double>(spinBottle->height),
                                              .name = "bottle"});

    // It lies in aniGroup at alpha 0 until a card opens. Seats that should stay bright are moved
    // into this same group after it, and so above it.
    v.dimmer = engine_.newRect(*v.layers.aniGroup, {.width = canvasWidth,
                                                    .height = canvasHeight,
                                                    .x = ax,
                                                    .y = ay,
                                                    .name = "dimmer",
                                                    .fill = {{12, 2, 24}, 1},
                                                    .alpha = 0});
    v.aimHold.build(engine_, *v.layers.aniGroup, aimHoldMs);
    // Made ahead of its text in the same group, so that the text lies on top of it.
    v.nextSpinnerPill = engine_.newRect(*v.layers.msgGroup, {.height = 34,
                                                             .cornerRadius = 17,
                                                             .name = "nextSpinnerPill",
                                                             .fill = {{24, 6, 44}, 0.88},
                                                             .stroke = {gold, 1},
                                                             .strokeWidth = 2,
                                                             .visible = false});
    v.nextSpinner = engine_.newText(
        *v.layers.msgGroup,
        {.size = 22, .name = "nextSpinner", .bold = true, .colour = gold, .visible = false});
    v.typingNote = engine_.newText(
        *v.layers.hudGroup,
        {.size = 18, .name = "typingNote", .bold = true, .colour = cream, .visible = false});
    buildSeatControls();
    buildCard();
    buildResults();
    v.cheer.build(engine_, *v.layers.covGroup, {ax, 120}, "resultsCheer", cheers_);

    v.mapback->addTouchListener(kv::TouchListener::method(this, &PartyRound::touch2));
    // placeForScreen works from area_, so this has to be set first.
    area_ = engine_.screenArea(space());
    placeForScreen();
}

// Lays the whole view out for area_, whose sides may lie beyond the canvas. Places are worked out
// from fixed numbers and not from where things stand now, so it can run again after each change of
// screen without the shifts adding up.
void PartyRound::placeForScreen() {
    View& v = *view_;
    const kv::Box& a = area_;
    const double width = a.x1 - a.x0, height = a.y1 - a.y0;
    const double midX = (a.x0 + a.x1) / 2, midY = (a.y0 + a.y1) / 2;
    // The backdrop covers the whole screen, the shade too.
    const double cover = std::max(width / canvasWidth, height / canvasHeight);
    // The larger of the two ratios covers both directions: on a screen as wide as the canvas but
    // 1.3 times as high, the picture is scaled by 1.3 and runs over at the sides.
    v.mapback->xScale = v.mapback->yScale = cover;
    v.mapback->x = midX;
    v.mapback->y = midY;
    v.dimmer->width = width;
    v.dimmer->height = height;
    v.dimmer->x = midX;
    v.dimmer->y = midY;
    // The bar's rows along the screen's top and bottom edges, its ends at
    // the screen's sides.
    for (int n = 1; n <= barButtonCount; ++n) {
        // The bar need not have a button for every number.
        kv::Image* button = v.bar.button(n);
        if (!button) continue;
        const BarPlace usual = barPlace(n);
        const bool top = usual.y < ay;
        // A button of the upper row keeps its distance from the top edge and one of the lower row
        // its distance from the bottom edge, so both rows follow a screen taller than the canvas.
        button->y = top ? a.y0 + usual.y : a.y1 - (canvasHeight - usual.y);
        // Within one unit of ax a button counts as the middle one and is centred; the others keep
        // their distance from the side they are nearer to.
        button->x = usual.x < ax - 1   ? a.x0 + usual.x
                    : usual.x > ax + 1 ? a.x1 - (canvasWidth - usual.x)
                                       : midX;
    }
    const auto place = [](kv::DisplayObject& object, double x, double y) {
        object.x = x;
        object.y = y;
    };
    // These places take the place of the ones given when the controls were built: the right-hand
    // ones hang on the right edge, the others on the left.
    place(*v.fewerSeats.group, a.x1 - 136, a.y0 + 108);
    place(*v.moreSeats.group, a.x1 - 40, a.y0 + 108);
    place(*v.seatCountText, a.x1 - 88, a.y0 + 108);
    place(*v.ownPrompts.group, a.x0 + 80, a.y0 + 108);
    v.soundSwitch.moveTo({a.x0 + 34, a.y0 + 168});
    v.musicSwitch.moveTo({a.x0 + 34, a.y0 + 228});
    // The ring spreads into the room the screen adds, seats clear of the bars.
    ring_ = {ringHalfWidth + (width - canvasWidth) / 2,
             ringHalfHeight + (height - canvasHeight) / 2};
    // Comes last because seats are placed by ring_ and their plates by area_. On a screen 100
    // wider than the canvas, ring_ is 50 wider to each side.
    buildSeats();
}

void PartyRound::play(const RoundSound& sound) {
    engine_.audio().play(sounds_[static_cast<std::size_t>(sound.index)], sound.channel);
}

// Runs on each entry, while created runs when the view is built; the bar's listeners, the music
// and the state of the switches therefore belong here.
void PartyRound::entered() {
    view_->bar.attachAll(kv::TouchListener::method(this, &PartyRound::touch2));
    // A phone turned or a window resized while the round was away.
    if (const kv::Box now = engine_.screenArea(space());
        now.x0 != area_.x0 || now.y0 != area_.y0 || now.x1 != area_.x1 || now.y1 != area_.y1) {
        area_ = now;
        placeForScreen();
        // placeForScreen has just replaced the seats by unlit ones beneath the shade and may have
        // changed the card's place, so an open card is shown again from its record. Its clock goes
        // back to the full time.
        if (stage_ == Stage::Card && round().card) showCard(*round().card);
    }
    music_.play(engine_, "music_round.wav");
    view_->soundSwitch.show();
    view_->musicSwitch.show();
}

// Called each frame, and idle unless the bottle turns. A turn of 9 degrees since the last frame is
// a fifth of loudestTurn: the volume becomes 0.2 and the rate 0.6 + 0.8 * 0.2 = 0.76. At 45
// degrees or more the values stop at 1 and 1.4.
void PartyRound::followSpin() {
    if (!view_ || stage_ != Stage::Spinning) return;
    const double rotation = view_->bottle->rotation;
    const double turned = std::abs(rotation - lastRotation_);
    lastRotation_ = rotation;
    const double speed = std::clamp(turned / loudestTurn, 0.0, 1.0);
    engine_.audio().setVolume(spinSound.channel, speed);
    engine_.audio().setRate(spinSound.channel, 0.6 + 0.8 * speed);
}

// Needs the view still there. Forgetting the touch keeps a release that arrives after leaving from
// acting, and endTyping confirms a half-typed name instead of losing it.
void PartyRound::exited() {
    engine_.audio().stop(spinSound.channel);
    music_.stop();
    touchBegunHere_ = false;
    startt.reset();
    view_->aimHold.end();
    endTyping();
}

// The spin and the timers are stopped before the view goes, because their callbacks, rest and
// openCard, use it without a test. The round's record is not touched and can be gone on with.
void PartyRound::destroyed() {
    engine_.cancelTween(spinTween_);
    engine_.cancelTimer(cardTimer_);
    engine_.cancelTimer(countdown_);
    view_.reset();
    stage_ = Stage::Resting;
    question_.reset();
}

// Asks the bold face, in which the seats' names are drawn. The typed names and prompts are cleaned
// with this test.
bool PartyRound::drawable(char32_t cp) const {
    return engine_.fonts().system(true)->hasGlyph(cp);
}

// Replaces the round by a fresh one and, where there is a view, makes it show it. Values from
// outside are brought into range first, as they pick files and seats: a bottle of 9 becomes 6 and
// one of 0 becomes 1.
void PartyRound::startRound(const RoundSetup& setup) {
    RoundRecord fresh;
    fresh.setup = setup;
    fresh.setup.seats = std::clamp(setup.seats, minRoundSeats, maxRoundSeats);
    fresh.setup.pack = std::clamp(setup.pack, 1, packCount);
    fresh.setup.bottle = std::clamp(setup.bottle, 1, 6);
    // One record for each seat, all at their starting values; seats and setup.seats have to agree
    // from here on.
    fresh.seats.resize(static_cast<std::size_t>(fresh.setup.seats));
    party_.round = std::move(fresh);
    // The deck is handed the evening's own prompts again, so a new round deals them too.
    prompts_.setOwn(party_.ownPrompts);
    // A spin left running from before ends where it is: it belongs to no seat now.
    engine_.cancelTween(spinTween_);
    // A card still waiting to open, or a clock still running, would otherwise reach into the new
    // round.
    engine_.cancelTimer(cardTimer_);
    engine_.cancelTimer(countdown_);
    if (!view_) return;
    View& v = *view_;
    v.aimHold.end();
    const RoundSetup& s = round().setup;
    v.bottle->source = engine_.images().get("bottle" + std::to_string(s.bottle) + ".png");
    if (kv::Image* plate = v.bar.button(8))
        plate->source = engine_.images().get("ppack" + std::to_string(s.pack) + ".png");
    // The seats must match the new number before playAgain, which lights and writes every seat by
    // its number.
    buildSeats();
    playAgain();
}

// Throws all seats away and makes them anew from the record, so it serves a new number of seats as
// well as a new ring. Points and names are kept, as they live in the record and the party; light
// and place above the shade are lost.
void PartyRound::buildSeats() {
    View& v = *view_;
    // Taking the group out of its layer is needed as well as clearing the list, as the layer has
    // the group too. It works whether the seat stands in msgGroup or was moved above the shade.
    for (SeatView& seat : v.seats)
        if (seat.group) seat.group->removeSelf();
    v.seats.clear();
    kv::Engine& e = engine_;
    const int count = seatCount();
    for (int n = 1; n <= count; ++n) {
        SeatView seat;
        seat.colour = seatColours[static_cast<std::size_t>(n - 1)];
        const kv::Point at = seatOffset(n, count, ring_);
        seat.group =
            e.newGroup(*v.layers.msgGroup,
                       {.x = ax + at.x, .y = ay + at.y, .name = "seat" + std::to_string(n)});
        // touch2 takes seatTagBase off again to learn which seat was touched.
        seat.group->id = seatTagBase + n;
        // First in the group, so that it shines from behind the token; light gives it its alpha.
        seat.halo = e.newImage(
            *seat.group,
            {.file = "phalo.png", .y = tokenY, .name = "seatHalo" + std::to_string(n), .alpha = 0});
        seat.token = e.newImage(*seat.group, {.file = "ptoken.png",
                                              .y = tokenY,
                                              .width = tokenSize,
                                              .height = tokenSize,
                                              .name = "seatToken" + std::to_string(n)});
        seat.token->tint = seat.colour;
        seat.number = e.newText(
            *seat.group,
            {.text = std::to_string(n), .size = 28, .y = tokenY, .bold = true, .colour = ink});
        seat.plate = e.newRect(*seat.group, {.width = plateMinWidth,
                                             .height = plateHeight,
                                             .cornerRadius = 12,
                                             .y = plateY,
                                             .fill = {{24, 6, 44}, 0.84},
                                             .stroke = {seat.colour, 1},
                                             .strokeWidth = 2});
        seat.name = e.newText(*seat.group, {.size = nameSize,
                                            .y = plateY - 10,
                                            .name = "seatName" + std::to_string(n),
                                            .bold = true,
                                            .colour = white});
        seat.score = e.newText(*seat.group, {.size = 15,
                                             .y = plateY + 12,
                                             .name = "seatScore" + std::to_string(n),
                                             .colour = cream});
        seat.group->addTouchListener(kv::TouchListener::method(this, &PartyRound::touch2));
        v.seats.push_back(std::move(seat));
        // Has to follow the push_back, as showSeat looks the seat up in the list.
        showSeat(n);
    }
    // 0 stands for no seat picked. When seat 8 was picked and the count falls to 7, nobody is left
    // to spin next.
    if (round().picked > count) round().picked = 0;
    showSeatControls();
    showNextSpinner();
}

// Writes the name and score from the records and fits the plate to them; call it after either has
// changed. n counts from 1.
void PartyRound::showSeat(int n) {
    SeatView& seat = view_->seats.at(static_cast<std::size_t>(n - 1));
    const SeatRecord& record = seatRecord(n);
    seat.name->setText(party_.name(n));
    seat.score->setText(scoreText(record.points, record.skipsLeft));
    fitWidth(*seat.name, nameSize, plateMaxWidth - 14);
    // The width follows the longer of the two texts with 10 spare on each side, within 100 and
    // 140. The name has been fitted to 126 first, so it stays inside the widest plate.
    const double width = std::clamp(std::max(seat.name->width(), seat.score->width()) + 20,
                                    plateMinWidth, plateMaxWidth);
    seat.plate->width = width;
    // Plates near a side lean inwards, whole on the canvas; the token stays
    // on its ray.
    const double left = area_.x0 + sideRoom + width / 2;
    const double right = area_.x1 - sideRoom - width / 2;
    // How far the plate moves to stay on the screen. With the left edge at 0 and a plate 140 wide,
    // its centre may not come nearer than 6 + 70 = 76, so a seat at x 60 gets 16.
    seat.plateDx = std::clamp<double>(seat.group->x, left, right) - seat.group->x;
    seat.plate->x = seat.name->x = seat.score->x = seat.plateDx;
}

// Lights or unlights a seat by number. Numbers outside the ring are ignored, so callers may pass
// picked as it is, 0 included.
void PartyRound::light(int n, bool on) {
    if (n < 1 || n > static_cast<int>(view_->seats.size())) return;
    SeatView& seat = view_->seats[static_cast<std::size_t>(n - 1)];
    engine_.cancelTween(haloTween_);
    seat.halo->alpha = on ? 1 : 0;
    seat.token->xScale = seat.token->yScale = on ? 1.25 : 1;
    seat.plate->fill = on ? kv::Paint{{120, 30, 150}, 0.95} : kv::Paint{{24, 6, 44}, 0.84};
    seat.plate->stroke = on ? kv::Paint{gold, 1} : kv::Paint{seat.colour, 1};
    seat.plate->strokeWidth = on ? 4 : 2;
    seat.name->colour = on ? gold : white;
    if (on) {
        // The halo starts small and swells to its full size, which draws the eye to the seat.
        seat.halo->xScale = seat.halo->yScale = 0.4;
        haloTween_ = engine_.tween(
            seat.halo, {.xScale = 1, .yScale = 1, .time = 500, .easing = kv::Easing::OutExpo});
    }
}

void PartyRound::showHints(bool shown) {
    // The bottom row tells how to spin and rename; it says nothing while a
    // card, the results or a question is open.
    for (const int n : {4, 5, 6})
        if (kv::Image* hint = view_->bar.button(n)) hint->alpha = shown ? 1 : 0;
    // Hiding these is for the eye; touch2 tests the stage for itself before it lets them act.
    for (PanelButton* b : {&view_->fewerSeats, &view_->moreSeats, &view_->ownPrompts})
        b->group->visible = shown;
    view_->seatCountText->visible = shown;
}

// Shows who spins next, or hides the note. It reads the stage, the pick and the ended mark, so
// callers set those before calling it.
void PartyRound::showNextSpinner() {
    if (!view_) return;
    kv::Text& text = *view_->nextSpinner;
    kv::RoundedRect& pill = *view_->nextSpinnerPill;
    const int seat = round().picked;
    text.visible = pill.visible = seat != 0 && stage_ == Stage::Resting && !round().ended;
    if (!text.visible) return;
    text.setText(party_.name(seat) + " spins next");
    // Fitted before the pill is sized, as the pill takes its width from the finished text, 14
    // wider on each side.
    fitWidth(text, 22, 300);
    const kv::Point at = seatOffset(seat, seatCount(), ring_);
    pill.width = text.width() + 28;
    // Follows the seat but stays 8 inside the screen: a pill 200 wide on a screen starting at 0 is
    // centred no further left than 108.
    text.x = pill.x =
        std::clamp(ax + at.x, area_.x0 + 8 + pill.width / 2, area_.x1 - 8 - pill.width / 2);
    text.y = pill.y = besideSeat(ay + at.y, at.y, area_);
}

// A pill-shaped button made of a group, a face and a caption shrunk to leave 10 on each side. The
// tag goes on the group, where touch2 reads it; a caller that wants another handler must first
// remove the listener set here.
PartyRound::PanelButton PartyRound::newButton(kv::Group& parent, const std::string& caption,
                                              double x, double y, double width, int tag,
                                              const std::string& name) {
    PanelButton b;
    b.group = engine_.newGroup(parent, {.x = x, .y = y, .name = name});
    b.group->id = tag;
    b.face = engine_.newRect(*b.group, {.width = width,
                                        .height = 56,
                                        .cornerRadius = 16,
                                        .fill = {{255, 111, 181}, 1},
                                        .stroke = {{120, 20, 70}, 1},
                                        .strokeWidth = 3});
    b.caption =
        engine_.newText(*b.group, {.text = caption, .size = 24, .bold = true, .colour = white});
    fitWidth(*b.caption, 24, width - 20);
    b.group->addTouchListener(kv::TouchListener::method(this, &PartyRound::touch2));
    return b;
}

// The places given here are those on the bare canvas; placeForScreen moves everything to the
// screen's edges afterwards.
void PartyRound::buildSeatControls() {
    View& v = *view_;
    kv::Group& hud = *v.layers.hudGroup;
    // Under END, clear of the ring's seats: fewer and more seats, the count
    // between them; under MENU the group's own prompts.
    v.fewerSeats = newButton(hud, "-", 525, 108, 56, fewerSeatsTag, "fewerSeats");
    v.moreSeats = newButton(hud, "+", 615, 108, 56, moreSeatsTag, "moreSeats");
    v.seatCountText = engine_.newText(
        hud, {.size = 24, .x = 570, .y = 108, .name = "seatCount", .bold = true, .colour = white});
    v.ownPrompts = newButton(hud, "+ PROMPT", 80, 108, 140, ownPromptsTag, "ownPromptsButton");
    // Sound and music under it, on the left edge clear of the ring.
    v.soundSwitch.build(engine_, hud, app_.run.settings, SoundSwitch::Which::Sound, {34, 168}, 52);
    v.musicSwitch.build(engine_, hud, app_.run.settings, SoundSwitch::Which::Music, {34, 228}, 52);
    for (PanelButton* b : {&v.fewerSeats, &v.moreSeats}) {
        // Lower than newButton makes them; a radius of half the height gives round ends.
        b->face->height = 44;
        b->face->cornerRadius = 22;
    }
    v.ownPrompts.face->height = 44;
}

// At either limit the button is greyed but still takes touches, and changeSeats then finds nothing
// to change.
void PartyRound::showSeatControls() {
    View& v = *view_;
    v.seatCountText->setText(std::to_string(seatCount()));
    v.fewerSeats.group->alpha = seatCount() > minRoundSeats ? 1 : 0.35;
    v.moreSeats.group->alpha = seatCount() < maxRoundSeats ? 1 : 0.35;
}

// Makes one hidden card that serves every turn; showCard and choose fill it and switch its parts.
// TRUTH and DONE share the left place, DARE and SKIP the right, so each step must hide one pair as
// it shows the other.
void PartyRound::buildCard() {
    kv::Engine& e = engine_;
    CardView& card = view_->card;
    card.group = e.newGroup(*view_->layers.covGroup,
                            {.x = ax, .y = cardUpperY, .name = "card", .visible = false});
    card.face = e.newImage(
        *card.group,
        {.file = "pcard.png", .width = cardWidth, .height = cardHeight, .name = "cardFace"});
    card.band = e.newRect(*card.group, {.width = cardWidth - 28,
                                        .height = 56,
                                        .cornerRadius = 16,
                                        .y = cardBandY,
                                        .name = "cardBand",
                                        .fill = {white, 1}});
    card.name = e.newText(
        *card.group, {.size = 34, .y = cardBandY, .name = "cardName", .bold = true, .colour = ink});
    card.kind = e.newText(
        *card.group,
        {.size = 26, .y = cardKindY, .name = "cardKind", .bold = true, .colour = {200, 30, 110}});
    for (int i = 0; i < cardLineCount; ++i)
        card.lines.push_back(e.newText(*card.group, {.size = promptSize,
                                                     .y = promptTop + promptStep * i,
                                                     .name = "cardLine" + std::to_string(i + 1),
                                                     .colour = ink}));
    // The buttons start hidden, because which pair is wanted depends on the topic and on how far
    // the turn has come.
    auto button = [&](const char* file, const char* name, double x, int tag) {
        auto image = e.newImage(*card.group, {.file = file,
                                              .x = x,
                                              .y = cardButtonY,
                                              .width = 170,
                                              .height = 70,
                                              .name = name,
                                              .id = tag,
                                              .visible = false});
        image->addTouchListener(kv::TouchListener::method(this, &PartyRound::touch2));
        return image;
    };
    card.truth = button("ptruth.png", "cardTruth", -cardButtonX, truthTag);
    card.dare = button("pdare.png", "cardDare", cardButtonX, dareTag);
    card.done = button("pdone.png", "cardDone", -cardButtonX, doneTag);
    card.skip = button("pskip.png", "cardSkip", cardButtonX, skipTag);
    card.skips = e.newText(*card.group, {.size = 16,
                                         .x = cardButtonX,
                                         .y = cardButtonY + 43,
                                         .name = "cardSkips",
                                         .colour = {110, 70, 120}});
    // A timed dare's clock: touched, it counts down.
    card.timer = e.newRect(*card.group, {.width = 150,
                                         .height = 44,
                                         .cornerRadius = 22,
                                         .x = timerX,
                                         .y = cardKindY,
                                         .name = "cardTimer",
                                         .id = timerTag,
                                         .fill = {{40, 120, 220}, 1},
                                         .visible = false});
    card.timer->addTouchListener(kv::TouchListener::method(this, &PartyRound::touch2));
    card.timerText = e.newText(*card.group, {.size = 22,
                                             .x = timerX,
                                             .y = cardKindY,
                                             .name = "cardTimerText",
                                             .bold = true,
                                             .colour = white,
                                             .visible = false});
}

// Makes rows for the largest number of seats at once; endGame fills those in use, hides the rest
// and sets their final spacing.
void PartyRound::buildResults() {
    kv::Engine& e = engine_;
    ResultsView& results = view_->results;
    results.group = e.newGroup(*view_->layers.covGroup,
                               {.x = ax, .y = ay + 30, .name = "results", .visible = false});
    e.newRect(*results.group, {.width = 580,
                               .height = 760,
                               .cornerRadius = 28,
                               .name = "resultsPanel",
                               .fill = panelFill,
                               .stroke = {gold, 1},
                               .strokeWidth = 4});
    results.title = e.newText(*results.group, {.text = "RESULTS",
                                               .size = 40,
                                               .y = -320,
                                               .name = "resultsTitle",
                                               .bold = true,
                                               .colour = gold});
    for (int r = 0; r < maxSeats; ++r) {
        const double y = resultRowTop + resultRowStep * r;
        const std::string n = std::to_string(r + 1);
        ResultRow row;
        row.place = e.newText(*results.group, {.size = 26,
                                               .x = -210,
                                               .y = y,
                                               .name = "resultPlace" + n,
                                               .bold = true,
                                               .colour = gold,
                                               .anchorX = 1});
        row.token = e.newRect(*results.group, {.width = 22,
                                               .height = 22,
                                               .cornerRadius = 11,
                                               .x = -188,
                                               .y = y,
                                               .stroke = {{0, 0, 0}, 0.5},
                                               .strokeWidth = 1.5});
        row.name = e.newText(*results.group, {.size = 26,
                                              .x = -166,
                                              .y = y - 7,
                                              .name = "resultName" + n,
                                              .bold = true,
                                              .colour = white,
                                              .anchorX = 0});
        row.detail = e.newText(*results.group, {.size = 14,
                                                .x = -166,
                                                .y = y + 14,
                                                .name = "resultDetail" + n,
                                                .colour = cream,
                                                .anchorX = 0});
        row.points = e.newText(*results.group, {.size = 26,
                                                .x = 250,
                                                .y = y,
                                                .name = "resultPoints" + n,
                                                .colour = cream,
                                                .anchorX = 1});
        results.rows.push_back(std::move(row));
    }
    auto button = [&](const char* file, const char* name, double x, int tag) {
        auto image = e.newImage(
            *results.group,
            {.file = file, .x = x, .y = 320, .width = 240, .height = 70, .name = name, .id = tag});
        image->addTouchListener(kv::TouchListener::method(this, &PartyRound::touch2));
        return image;
    };
    results.again = button("pagain.png", "resultsAgain", -130, againTag);
    results.menu = button("pmenu.png", "resultsMenu", 130, resultsMenuTag);
}

// Takes the touches of the backdrop, the seats, the bar and the buttons. Began notes where and
// when, Moved is passed over, and the action falls on the release. Each button tests the stage
// again, so a second touch on a card that is fading out finds the round at rest and does nothing.
bool PartyRound::touch2(const kv::TouchEvent& event) {
    const int tag = kv::tagOf(event);
    // The upper bound is the current number of seats, so other tags are not taken for seats.
    const bool onSeat = tag > seatTagBase && tag <= seatTagBase + seatCount();
    if (event.phase == kv::TouchPhase::Began) {
        touchBegunHere_ = true;
        startt.reset();
        // While a name is typed, a touch anywhere else ends the typing and
        // does nothing more.
        if (engine_.textAsked()) {
            // Confirms what was typed. Clearing touchBegunHere_ afterwards makes the release of
            // this same touch do nothing.
            endTyping();
            touchBegunHere_ = false;
            return true;
        }
        // startt is set just when the press may lead to a spin; a press on the backdrop at another
        // time leaves it empty, and its release is then dropped.
        if ((tag == backgroundTag || onSeat) && mayPress() && !view_->panel) {
            startt = engine_.now();
            // The aim is where the finger came down. Later movement does not change it.
            ex = event.x;
            ey = event.y;
            pressSeat_ = onSeat ? tag - seatTagBase : 0;
            view_->aimHold.begin({ex, ey});
        }
        return true;
    }
    if (event.phase == kv::TouchPhase::Moved) return true;
    // Reached by a release or a cancelled touch; either way the mark for holding goes.
    view_->aimHold.end();
    if (engine_.hasFocus(event.target)) return true;
    if (event.phase == kv::TouchPhase::Cancelled) {
        touchBegunHere_ = false;
        startt.reset();
        return true;
    }
    // A touch that began on another screen acts on nothing here.
    if (!std::exchange(touchBegunHere_, false)) return true;
    // Taken and emptied in one step, so one press can lead to one spin at most.
    const std::optional<double> began = std::exchange(startt, std::nullopt);

    // The list of own prompts takes its own buttons; nothing else acts.
    if (view_->panel) {
        // CLOSE is the one panel button that comes here; the others have listeners of their own.
        if (tag == stayTag) closePanel();
        return true;
    }
    if (tag == backgroundTag || onSeat) {
        // The permission is asked again, as things may have changed since the finger came down.
        if (!began || !mayPress()) return true;
        const bool aimed = engine_.since(*began) >= aimHoldMs;
        // A short touch on a seat at rest is for its name; held, it aims.
        if (onSeat && !aimed && stage_ == Stage::Resting && pressSeat_ == tag - seatTagBase) {
            // Reached when the finger came down on the same seat it left; sliding from one seat to
            // another spins instead.
            rename(pressSeat_);
            return true;
        }
        // Gets the time of the press and works out again whether it was held long enough to aim.
        spin(*began);
        return true;
    }
    switch (tag) {
    case menuButton:
        engine_.console().write(menuButton);
        // Leaving is questioned while there is something to lose; before the first turn, or from
        // the results, it happens at once.
        if (round().begun() && stage_ != Stage::Results)
            ask(Question::Leave);
        else
            leave();
        break;
    case endButton:
        if (stage_ == Stage::Results) break;
        if (round().begun())
            ask(Question::End);
        else
            endGame();
        break;
    case truthTag:
        // An empty kind_ means the choice is still open, so a second touch cannot deal another
        // prompt.
        if (stage_ == Stage::Card && !kind_) choose(Kind::Truth);
        break;
    case dareTag:
        if (stage_ == Stage::Card && !kind_) choose(Kind::Dare);
        break;
    case doneTag:
        // From the choice on kind_ is set, and with it the turn can be finished.
        if (stage_ == Stage::Card && kind_) finishTurn(true);
        break;
    case skipTag:
        if (stage_ == Stage::Card && kind_) finishTurn(false);
        break;
    case timerTag:
        // A clock that is running or has reached 0 does not start again.
        if (stage_ == Stage::Card && kind_ && !timerRunning_ && timerLeft_ > 0) startTimer();
        break;
    case againTag:
        if (stage_ == Stage::Results) playAgain();
        break;
    case resultsMenuTag:
        if (stage_ == Stage::Results) goToNewMenu(engine_, kv::Effect::CrossFade, 800);
        break;
    case fewerSeatsTag:
        if (stage_ == Stage::Resting) changeSeats(-1);
        break;
    case moreSeatsTag:
        if (stage_ == Stage::Resting) changeSeats(1);
        break;
    case ownPromptsTag:
        if (stage_ == Stage::Resting) openOwnPrompts();
        break;
    default:
        break;
    }
    return true;
}

// Steps back through whatever is open, the innermost first: typing, then a question, then the
// panel, then the round itself. False means that nothing here needed the key and the caller may go
// on with it.
bool PartyRound::back() {
    if (engine_.textAsked()) {
        endTyping();
        return true;
    }
    if (question_) {
        engine_.console().write("keep playing");
        // closePanel closes the question too, and this counts as the answer to keep playing.
        closePanel();
        showHints(stage_ == Stage::Resting);
        return true;
    }
    if (view_ && view_->panel) {
        closePanel();
        return true;
    }
    if (!party_.round || !round().begun() || stage_ == Stage::Results) return false;
    ask(Question::Leave);
    return true;
}

// Turns the bottle to an aimed or a random target; began is the time the finger came down. The
// stage set here lets followSpin follow the bottle and lets rest act when it stops.
void PartyRound::spin(double began) {
    View& v = *view_;
    const double held = engine_.since(began);
    engine_.console().write(held);
    engine_.console().write(ex, ey);

    const double R = v.bottle->rotation;
    std::optional<double> T;
    // The direction is taken from the bottle's centre to the press. T stays empty for a short
    // press and can stay so for a held one, which the next step covers.
    if (held >= aimHoldMs) T = aimedTarget(R, ex - ax, ey - ay);
    // A press exactly at the centre points nowhere, so it spins at random.
    if (!T) {
        // Fair turns: a random spin never rests on the seat just picked; the
        // draw is taken again by the same formula until it does not.
        T = fairRandomTarget(R, round().picked, seatCount(),
                             [this] { return engine_.random().range(randomKLo, randomKHi); });
        engine_.console().write("+1");
    }
    // The last picked seat goes dark before the new spin; on the first spin picked is 0 and light
    // does nothing.
    light(round().picked, false);
    v.nextSpinner->visible = v.nextSpinnerPill->visible = false;
    stage_ = Stage::Spinning;
    engine_.cancelTween(spinTween_);
    kv::TweenDef def;
    def.rotation = *T;
    def.time = spinMs;
    def.easing = kv::Easing::OutExpo;
    def.onComplete = [this] { rest(); };
    spinTween_ = engine_.tween(v.bottle, std::move(def));
    // Set to the starting angle so that the first frame measures this spin alone, not the gap from
    // an earlier one.
    lastRotation_ = R;
    // Starts silent and at the rate of a still bottle; followSpin raises both from the next frame
    // on.
    engine_.audio().loop(sounds_[spinSound.index], spinSound.channel,
                         {.volume = 0, .rate = 0.6, .fadeInMs = 60});
}

// Ends a spin: the angle at which the bottle stopped decides the seat. The stage test drops a spin
// that was overtaken, as when the round was ended meanwhile.
void PartyRound::rest() {
    if (stage_ != Stage::Spinning) return;
    engine_.audio().stop(spinSound.channel);
    play(clackSound);
    play(pickSound);
    engine_.vibrate(restBuzzMs);
    const int seat = seatAt(neckDirection(view_->bottle->rotation), seatCount());
    round().picked = seat;
    engine_.console().write("seat " + std::to_string(seat));
    light(seat, true);
    stage_ = Stage::Picked;
    // Picked is a stage of its own for these 800 ms, between the lit seat and its card.
    cardTimer_ = engine_.after(cardDelayMs, [this] { openCard(); });
}

// The delay gives time for the round to end or start over, so the stage and the pick are tested
// once more.
void PartyRound::openCard() {
    if (stage_ != Stage::Picked || round().picked == 0) return;
    stage_ = Stage::Card;
    kind_.reset();
    OpenCard card;
    switch (round().setup.topic) {
    case Topic::TruthOrDare:
        break;
    case Topic::Random:
        // Draws 0 or 1, each as likely, for a truth or a dare.
        card.kind = engine_.random().range(0, 1) == 0 ? Kind::Truth : Kind::Dare;
        break;
    case Topic::TruthOnly:
        card.kind = Kind::Truth;
        break;
    case Topic::DareOnly:
        card.kind = Kind::Dare;
        break;
    }
    // The card carries no text yet, which is how showCard knows it is a new one. It must come
    // before choose, as it empties the lines and hides the buttons that choose fills and shows.
    showCard(card);
    if (round().setup.topic != Topic::TruthOrDare) choose(card.kind);
}

// Raises the card for the picked seat, which must be a real one and not 0. An open card with text
// is one kept from before and is shown as dealt; one without text asks for a choice, or is filled
// by choose right after.
void PartyRound::showCard(const OpenCard& open) {
    View& v = *view_;
    CardView& card = v.card;
    const int picked = round().picked;
    SeatView& seat = v.seats[static_cast<std::size_t>(picked - 1)];
    // The picked seat stays clear of the shade that falls over the rest.
    v.layers.aniGroup->insert(seat.group);
    light(picked, true);
    v.aimHold.end();
    v.nextSpinner->visible = v.nextSpinnerPill->visible = false;
    showHints(false);
    // The shade may still be fading out from the last card, and two tweens must not pull at the
    // same alpha.
    engine_.cancelTween(dimTween_);
    dimTween_ = engine_.tween(v.dimmer, {.alpha = dimAlpha, .time = cardRiseMs});
    play(cardSound);

    card.band->fill = {seat.colour, 1};
    card.name->setText(party_.name(picked));
    fitWidth(*card.name, 34, cardWidth - 2 * cardMargin - 8);
    card.skips->setText("");
    for (const auto& line : card.lines)
        line->setText("");
    card.done->visible = card.skip->visible = false;
    card.timer->visible = card.timerText->visible = false;
    const double y = cardYFor(picked, seatCount(), ring_, area_.y0, area_.y1);
    card.group->visible = true;
    card.group->alpha = 0;
    // Starts 60 below its place and rises as it fades in.
    card.group->y = y + 60;
    engine_.cancelTween(card.move);
    card.move = engine_.tween(
        card.group, {.y = y, .alpha = 1, .time = cardRiseMs, .easing = kv::Easing::OutExpo});

    if (!open.text.empty()) {
        // A card kept from before: its prompt as it was dealt.
        kind_ = open.kind;
        card.kind->setText(open.kind == Kind::Truth ? "TRUTH" : "DARE");
        showPrompt(open.text);
        // The record holds the prompt's full time, so a kept card's clock starts from the
        // beginning and waits for a touch.
        timerLeft_ = open.seconds;
        timerRunning_ = false;
        card.timer->visible = card.timerText->visible = open.seconds > 0;
        card.timerText->setText("GO " + secondsText(open.seconds));
        card.truth->visible = card.dare->visible = false;
        card.done->visible = card.skip->visible = true;
        const SeatRecord& record = seatRecord(picked);
        card.skip->alpha = record.skipsLeft > 0 ? 1 : 0.35;
        card.skips->setText(skipsLeftText(record.skipsLeft));
        return;
    }
    card.kind->setText("TRUTH OR DARE?");
    // Borrows the second prompt line; showPrompt overwrites it once a prompt is dealt.
    card.lines[1]->setText("Choose one:");
    // With any other topic the kind is already settled, so neither button is offered.
    card.truth->visible = card.dare->visible = round().setup.topic == Topic::TruthOrDare;
}

// Settles the turn's kind, deals a prompt from the round's pack and turns the card to it. It is
// reached by a touch on TRUTH or DARE, or straight from openCard when the topic decides.
void PartyRound::choose(Kind kind) {
    View& v = *view_;
    CardView& card = v.card;
    kind_ = kind;
    engine_.console().write(kindName(kind));
    const int pack = round().setup.pack;
    const PromptDeck::Dealt dealt = prompts_.deal(pack, kind, engine_.random());
    engine_.console().write(packInfo(pack).key, kindName(kind), dealt.number);
    // Separates the words to show from the seconds of a timed prompt; 0 seconds means no clock is
    // shown.
    PromptText prompt = readPrompt(dealt.text);
    if (namesPlayer(prompt.text)) {
        // Another seat, drawn evenly among the others; never the one picked.
        const int picked = round().picked;
        // Draws one number fewer than there are seats and steps over the picked one. With five
        // seats and seat 2 picked, 1 stays 1 while 2, 3 and 4 become 3, 4 and 5, each as likely.
        // This needs at least two seats.
        int other = engine_.random().range(1, seatCount() - 1);
        if (other >= picked) ++other;
        prompt.text = fillPlayer(prompt.text, party_.name(other));
    }
    // Recorded after the other player's name is filled in, so a card kept and shown again names
    // the same player.
    round().card = OpenCard{kind, prompt.text, prompt.seconds};
    card.kind->setText(kind == Kind::Truth ? "TRUTH" : "DARE");
    card.kind->colour = kind == Kind::Truth ? kv::Colour{40, 120, 220} : kv::Colour{214, 30, 100};
    card.truth->visible = card.dare->visible = false;
    showPrompt(prompt.text);
    timerLeft_ = prompt.seconds;
    timerRunning_ = false;
    card.timer->visible = card.timerText->visible = prompt.seconds > 0;
    // The last turn's clock may have left the button in its running or its time-up colour.
    card.timer->fill = {{40, 120, 220}, 1};
    card.timerText->setText("GO " + secondsText(prompt.seconds));

    const SeatRecord& seat = seatRecord(round().picked);
    card.done->visible = true;
    card.skip->visible = true;
    const bool canSkip = seat.skipsLeft > 0;
    // Greyed, and a touch on it goes through to the card beneath.
    card.skip->alpha = canSkip ? 1 : 0.35;
    // The button serves every turn, so a listener from an earlier one has to go before it is
    // decided whether this seat may skip.
    card.skip->removeAllTouchListeners();
    if (canSkip) card.skip->addTouchListener(kv::TouchListener::method(this, &PartyRound::touch2));
    card.skips->setText(skipsLeftText(seat.skipsLeft));
}

// Tries sizes from 28 down in steps of 2 until the wrapped text fits four lines. At 14 it stops in
// any case, and lines beyond the fourth are then left out.
void PartyRound::showPrompt(const std::string& text) {
    const kv::FontRef face = engine_.fonts().system(false);
    const double width = cardWidth - 2 * cardMargin;
    // Whole at the largest size that fits the card's lines.
    std::vector<std::string> lines;
    double size = promptSize;
    for (;; size -= 2) {
        // Measured anew at each size, as the breaks move with it; the regular face is the one the
        // lines are drawn in.
        lines = wrapLines(text, width, [&](std::string_view s) { return face->measure(s, size); });
        if (static_cast<int>(lines.size()) <= cardLineCount || size <= 14) break;
    }
    const int count = std::min(static_cast<int>(lines.size()), cardLineCount);
    // Smaller text stands closer: 32 apart at sizes 28 and 26, then 30 at 24 and 20 at 14.
    const double step = std::min(promptStep, size + 6);
    // The lines stand centred in the prompt's room.
    const double middle = promptTop + promptStep * (cardLineCount - 1) / 2.0;
    // With the middle at 12 and full-size steps, one line stands at 12 and two stand at -4 and 28.
    const double first = middle - step * (count - 1) / 2.0;
    for (int i = 0; i < cardLineCount; ++i) {
        auto& line = view_->card.lines[static_cast<std::size_t>(i)];
        // Lines without text are emptied too, or the end of a longer prompt from before would stay
        // on the card.
        line->setText(i < count ? lines[static_cast<std::size_t>(i)] : "");
        line->setSize(size);
        line->y = first + step * i;
    }
}

// Starts the clock of a timed prompt; touch2 has made sure that there is time left and that it is
// not running.
void PartyRound::startTimer() {
    timerRunning_ = true;
    engine_.console().write("timer " + std::to_string(timerLeft_));
    view_->card.timer->fill = {{214, 30, 100}, 1};
    view_->card.timerText->setText(secondsText(timerLeft_));
    // Each tick orders the next one, so cancelling countdown_ stops the whole chain.
    countdown_ = engine_.after(1000, [this] { tickTimer(); });
}

// A tick that comes after the card was closed or the view dropped does nothing. From 2 seconds the
// button shows "0:02", then "0:01", then "TIME!".
void PartyRound::tickTimer() {
    if (!view_ || !timerRunning_) return;
    --timerLeft_;
    if (timerLeft_ > 0) {
        view_->card.timerText->setText(secondsText(timerLeft_));
        countdown_ = engine_.after(1000, [this] { tickTimer(); });
        return;
    }
    // The end of the time does not end the turn: DONE and SKIP go on working, and the group
    // decides.
    timerRunning_ = false;
    engine_.console().write("time up");
    play(timeUpSound);
    engine_.vibrate(200);
    view_->card.timerText->setText("TIME!");
    view_->card.timer->fill = {{255, 164, 48}, 1};
}

// Books the turn on the picked seat and closes the card. kind_ tells a truth from a dare here, so
// this has to come before closeCard, which clears it.
void PartyRound::finishTurn(bool done) {
    const int picked = round().picked;
    SeatRecord& seat = round().seats[static_cast<std::size_t>(picked - 1)];
    if (done) {
        ++seat.points;
        if (kind_ == Kind::Truth)
            ++seat.truths;
        else
            ++seat.dares;
        engine_.console().write("done " + std::to_string(picked));
        play(doneSound);
    } else {
        // With no skips left nothing is booked and the card stays open.
        if (seat.skipsLeft <= 0) return;
        --seat.skipsLeft;
        ++seat.skips;
        engine_.console().write("skip " + std::to_string(picked));
        play(skipSound);
    }
    showSeat(picked);
    closeCard(false);
}

// Clears the turn and leaves the round at rest, whatever the stage was before; a caller that wants
// another stage sets it afterwards. With atOnce the card and shade vanish without a fade, for the
// end of a round or a new start.
void PartyRound::closeCard(bool atOnce) {
    View& v = *view_;
    engine_.cancelTimer(cardTimer_);
    engine_.cancelTimer(countdown_);
    timerRunning_ = false;
    kind_.reset();
    round().card.reset();
    const int picked = round().picked;
    // The seat goes back under the shade's layer. picked may be 0 here, when a round ends or
    // starts before anyone was picked.
    if (picked >= 1 && picked <= static_cast<int>(v.seats.size()))
        v.layers.msgGroup->insert(v.seats[static_cast<std::size_t>(picked - 1)].group);
    engine_.cancelTween(dimTween_);
    engine_.cancelTween(v.card.move);
    if (atOnce) {
        v.dimmer->alpha = 0;
        v.card.group->visible = false;
    } else {
        dimTween_ = engine_.tween(v.dimmer, {.alpha = 0, .time = 250});
        v.card.move = engine_.tween(v.card.group, {.alpha = 0, .time = 250, .onComplete = [this] {
                                                       // Hides the faded card unless another has been
                                                       // opened in the meantime.
                                                       if (stage_ != Stage::Card)
                                                           view_->card.group->visible = false;
                                                   }});
    }
    stage_ = Stage::Resting;
    showHints(true);
    // Comes after the stage is set to Resting, without which the note would stay hidden.
    showNextSpinner();
}

// Lets the player type a name for seat n, showing it on the plate as it grows. The party's name
// changes on confirming; until then the text is kept in typed_, which endTyping needs.
void PartyRound::rename(int n) {
    typing_ = true;
    typed_ = party_.name(n);
    View& v = *view_;
    const kv::Point at = seatOffset(n, seatCount(), ring_);
    v.typingNote->x = std::clamp(ax + at.x, area_.x0 + 110, area_.x1 - 110);
    v.typingNote->y = besideSeat(ay + at.y, at.y, area_);
    v.typingNote->visible = true;
    v.nextSpinner->visible = v.nextSpinnerPill->visible = false;
    const auto clean = [this](std::string_view text) {
        return cleanName(text, [this](char32_t cp) { return drawable(cp); });
    };
    const auto showTyped = [this, n, clean](const std::string& text) {
        // The typing can outlast the view or the seat, as when the scene is dropped or seats are
        // taken away.
        if (!view_ || n > seatCount()) return;
        typed_ = text;
        const std::string shown = clean(text);
        SeatView& seat = view_->seats[static_cast<std::size_t>(n - 1)];
        // While nothing usable is typed the plate keeps showing the current name.
        seat.name->setText(shown.empty() ? party_.name(n) : shown);
        fitWidth(*seat.name, nameSize, plateMaxWidth - 14);
        // Counts characters, not bytes, so an accented letter counts once. The test against
        // nameLimit also keeps the unsigned subtraction below from wrapping round.
        const std::size_t used = kv::decodeUtf8(shown).size();
        view_->typingNote->setText(used >= nameLimit
                                       ? "Full: 12 characters"
                                       : std::to_string(nameLimit - used) + " characters left");
    };
    // Called once by hand, so the note tells the room left before the first key.
    showTyped(typed_);
    engine_.askText(
        party_.name(n),
        [this, n](const std::string& text) {
            typing_ = false;
            auto& name = party_.names[static_cast<std::size_t>(n - 1)];
            name = renamed(name, text, [this](char32_t cp) { return drawable(cp); });
            // The new name is already stored in the party at this point, so it is kept even when
            // there is no view left to show it.
            if (!view_) return;
            view_->typingNote->visible = false;
            if (n <= seatCount()) showSeat(n);
            showNextSpinner();
        },
        showTyped);
}

// Ends a typing that this round asked for, be it a name or a prompt; without one it does nothing,
// so it can be called freely.
void PartyRound::endTyping() {
    if (!engine_.textAsked() || !typing_) return;
    // As if the player had confirmed what is typed so far.
    engine_.console().write("typing ended");
    engine_.finishText(typed_);
}

// Closes the play and shows the ranking. closeCard leaves the round at rest with its hints shown
// and the shade gone, so it comes first, and the hints, the shade and the stage are set for the
// results after it.
void PartyRound::endGame() {
    View& v = *view_;
    engine_.console().write("end");
    engine_.cancelTween(spinTween_);
    v.aimHold.end();
    closeCard(true);
    light(round().picked, false);
    round().ended = true;
    v.nextSpinner->visible = v.nextSpinnerPill->visible = false;
    showHints(false);

    std::vector<int> points;
    for (const SeatRecord& seat : round().seats)
        points.push_back(seat.points);
    // places is read by seat, order by row: order[0] is the seat, counted from 0, that stands in
    // the first row, and places gives that seat's rank.
    const std::vector<int> places = placesByPoints(points);
    const std::vector<int> order = rankingOrder(points);
    int winners = 0;
    for (int r = 0; r < maxSeats; ++r) {
        ResultRow& row = v.results.rows[static_cast<std::size_t>(r)];
        const bool used = r < seatCount();
        row.place->visible = row.name->visible = row.points->visible = row.token->visible =
            row.detail->visible = used;
        if (!used) continue;
        const auto seat = static_cast<std::size_t>(order[static_cast<std::size_t>(r)]);
        const int place = places[seat];
        row.place->setText(std::to_string(place) + ".");
        row.name->setText(party_.names[seat]);
        fitWidth(*row.name, 26, 300);
        row.detail->setText(tookText(round().seats[seat]));
        row.points->setText(pointsText(points[seat]));
        row.token->fill = {v.seats[seat].colour, 1};
        // Leading with no points is no win: where nobody scored, no row is gold, no seat lights
        // and no cheer is shown.
        const bool first = place == 1 && points[seat] > 0;
        row.name->colour = first ? gold : white;
        row.place->colour = first ? gold : cream;
        if (first) {
            ++winners;
            // The winners' seats light on the ring above the shade.
            v.layers.aniGroup->insert(v.seats[seat].group);
            light(static_cast<int>(seat) + 1, true);
        }
    }
    // Rows of twelve seats fill the panel; fewer stand a little apart.
    for (int r = 0; r < seatCount(); ++r) {
        ResultRow& row = v.results.rows[static_cast<std::size_t>(r)];
        // Eight rows at 56 end at -250 + 392 = 142; nine or more need the closer step.
        const double step = seatCount() <= 8 ? 56 : resultRowStep;
        const double y = resultRowTop + step * r;
        row.place->y = row.token->y = row.points->y = y;
        row.name->y = y - 7;
        row.detail->y = y + 14;
    }
    v.results.group->visible = true;
    v.results.group->alpha = 0;
    engine_.tween(v.results.group, {.alpha = 1, .time = cardRiseMs});
    v.dimmer->alpha = dimAlpha;
    play(resultsSound);
    // A shared first place gets a cheer without names.
    if (winners == 1) {
        const std::size_t top = static_cast<std::size_t>(order.front());
        v.cheer.show(party_.names[top] + " wins!");
    } else if (winners > 1) {
        v.cheer.show("A shared win!");
    }
    // The game has ended; only MENU and the results' own buttons act now.
    if (kv::Image* end = v.bar.button(endButton)) end->alpha = 0;
    // Set last, as closeCard above has put the stage at Resting.
    stage_ = Stage::Results;
}

// Starts the same group over: seats, names and setup stay, points, counts and skips go back to
// their start. startRound uses it as well to bring the view to a clean beginning.
void PartyRound::playAgain() {
    View& v = *view_;
    // Has to run while picked still names the old seat, as that is the one it moves back beneath
    // the shade.
    closeCard(true);
    for (int n = 1; n <= seatCount(); ++n)
        light(n, false);
    // After the results more than one winner may stand above the shade, so every seat is put back.
    for (SeatView& seat : v.seats)
        v.layers.msgGroup->insert(seat.group);
    round().picked = 0;
    round().ended = false;
    for (SeatRecord& seat : round().seats)
        seat = SeatRecord{};
    // Written after the records are reset, so the plates show the starting scores.
    for (int n = 1; n <= seatCount(); ++n)
        showSeat(n);
    v.results.group->visible = false;
    v.cheer.hide();
    v.dimmer->alpha = 0;
    if (kv::Image* end = v.bar.button(endButton)) end->alpha = 1;
    stage_ = Stage::Resting;
    showHints(true);
    // Nobody is picked any more, so this hides the note.
    showNextSpinner();
}

// Adds or takes away seats at the end of the ring, within the limits; at a limit nothing happens.
void PartyRound::changeSeats(int by) {
    const int count = std::clamp(seatCount() + by, minRoundSeats, maxRoundSeats);
    if (count == seatCount()) return;
    light(round().picked, false);
    // Points stay with their seats; a seat taken away takes its own.
    round().seats.resize(static_cast<std::size_t>(count));
    // Changed together with the list of records, so the two keep agreeing. A seat added starts
    // with a fresh record.
    round().setup.seats = count;
    engine_.console().write("seats " + std::to_string(count));
    // Spreads the seats anew and drops the pick if that seat is gone.
    buildSeats();
}

// Puts a question before ending or leaving. The round stays as it is until the answer comes.
void PartyRound::ask(Question question) {
    View& v = *view_;
    // Clears question_ too, so the new question is noted after it.
    closePanel();
    question_ = question;
    engine_.console().write(question == Question::End ? "end?" : "leave?");
    v.aimHold.end();
    startt.reset();
    showHints(false);
    QuestionDef def;
    def.scale = 2;
    // Centred on the screen and as large as it, not just the canvas.
    def.centre = {(area_.x0 + area_.x1) / 2, (area_.y0 + area_.y1) / 2};
    def.width = area_.x1 - area_.x0;
    def.height = area_.y1 - area_.y0;
    if (question == Question::End) {
        def.title = "End the round?";
        def.line = "The points so far become the results.";
        def.go = "End";
    } else {
        def.title = "Leave the round?";
        def.line = "It is kept: Start on the setup page goes on with it.";
    }
    v.question.open(engine_, *v.layers.covGroup, def, [this, question](bool go) {
        question_.reset();
        if (!go) {
            engine_.console().write("keep playing");
            // The hints come back only at rest: the question may have been asked over a card or a
            // turning bottle.
            showHints(stage_ == Stage::Resting);
            return;
        }
        if (question == Question::End)
            endGame();
        else
            leave();
    });
}

// Closes both a question and the own prompts panel, whichever is open, and does no harm when
// neither is. Without a view it still forgets the question.
void PartyRound::closePanel() {
    question_.reset();
    if (!view_) return;
    view_->question.close();
    if (!view_->panel) return;
    view_->panel->removeSelf();
    view_->panel.reset();
    view_->panelButtons.clear();
}

// Goes to the menu, confirming any typing first. A round that has not ended stays in the party,
// which lets the group go on with it later.
void PartyRound::leave() {
    endTyping();
    // What is left of a finished round is not worth going on with.
    if (party_.round && round().ended) party_.round.reset();
    goToNewMenu(engine_, kv::Effect::CrossFade, 800);
}

// Builds the panel from the party's list. It is built whole again after each prompt added or
// removed, so the rows and the places their buttons remember stay true.
void PartyRound::openOwnPrompts() {
    View& v = *view_;
    closePanel();
    engine_.console().write("own prompts");
    v.panel = engine_.newGroup(*v.layers.covGroup, {.x = ax, .y = ay, .name = "ownPrompts"});
    engine_.newRect(
        *v.panel,
        {.width = area_.x1 - area_.x0, .height = area_.y1 - area_.y0, .fill = {{12, 2, 24}, 0.6}});
    engine_.newRect(*v.panel, {.width = 600,
                               .height = 700,
                               .cornerRadius = 28,
                               .fill = panelFill,
                               .stroke = {gold, 1},
                               .strokeWidth = 4});
    const int pack = round().setup.pack;
    engine_.newText(
        *v.panel,
        {.text = "Your own prompts", .size = 36, .y = -310, .bold = true, .colour = gold});
    engine_.newText(*v.panel, {.text = std::string("Added to the ") + packInfo(pack).title +
                                       " pack for this evening",
                               .size = 20,
                               .y = -270,
                               .colour = cream});
    // Holds places in the party's list and not copies, since removing a prompt needs its place
    // there.
    std::vector<std::size_t> shown;
    for (std::size_t i = 0; i < party_.ownPrompts.size(); ++i)
        if (party_.ownPrompts[i].pack == pack) shown.push_back(i);
    // Keeps the newest six: of eight, the first two are left off the panel but stay in the deck.
    if (shown.size() > static_cast<std::size_t>(ownPromptsShown))
        shown.erase(shown.begin(), shown.end() - ownPromptsShown);
    if (shown.empty())
        engine_.newText(*v.panel, {.text = "None yet: add a truth or a dare of your own.",
                                   .size = 22,
                                   .y = -120,
                                   .name = "ownEmpty",
                                   .colour = white});
    for (std::size_t r = 0; r < shown.size(); ++r) {
        const OwnPrompt& own = party_.ownPrompts[shown[r]];
        const double y = -200 + 66.0 * static_cast<double>(r);
        auto line = engine_.newText(
            *v.panel,
            {.text = std::string(own.kind == Kind::Truth ? "TRUTH  " : "DARE  ") + own.text,
             .size = 20,
             .x = -260,
             .y = y,
             .name = "ownPrompt" + std::to_string(r + 1),
             .colour = white,
             .anchorX = 0});
        fitWidth(*line, 20, 440);
        // Each with its own way out of the deck; its tag names its place.
        PanelButton remove =
            newButton(*v.panel, "\u00d7", 250, y, 56, static_cast<int>(900 + shown[r]),
                      "ownRemove" + std::to_string(r + 1));
        remove.face->height = 48;
        // touch2 lets CLOSE alone act while the panel is open, so the row's button needs a
        // listener of its own.
        remove.group->removeAllTouchListeners();
        const std::size_t index = shown[r];
        remove.group->addTouchListener(kv::TouchListener::keyed(
            remove.group.get(), [this, index](const kv::TouchEvent& event) {
                // Acts on the release, and returns true for every phase so that the touch goes no
                // further.
                if (event.phase == kv::TouchPhase::Ended && !engine_.hasFocus(event.target))
                    removeOwnPrompt(index);
                return true;
            }));
        v.panelButtons.push_back(remove);
    }
    const auto adder = [this](Kind kind) {
        return kv::TouchListener::keyed(kind == Kind::Truth ? &ownTruthKey : &ownDareKey,
                                        [this, kind](const kv::TouchEvent& event) {
                                            if (event.phase == kv::TouchPhase::Ended &&
                                                !engine_.hasFocus(event.target))
                                                addOwnPrompt(kind);
                                            return true;
                                        });
    };
    for (const Kind kind : {Kind::Truth, Kind::Dare}) {
        PanelButton add = newButton(*v.panel, kind == Kind::Truth ? "+ TRUTH" : "+ DARE",
                                    kind == Kind::Truth ? -190 : 0, 270, 170, 0,
                                    kind == Kind::Truth ? "ownAddTruth" : "ownAddDare");
        // As with the rows' buttons, touch2 is replaced by a listener that knows its kind; the tag
        // 0 given above is not used.
        add.group->removeAllTouchListeners();
        add.group->addTouchListener(adder(kind));
        v.panelButtons.push_back(add);
    }
    // Keeps the touch2 listener, which closes the panel on stayTag.
    v.panelButtons.push_back(newButton(*v.panel, "CLOSE", 190, 270, 170, stayTag, "ownClose"));
}

// Asks for a prompt and adds it to the pack in play. typed_ follows the text key by key, so that a
// touch elsewhere, through endTyping, confirms what stands there.
void PartyRound::addOwnPrompt(Kind kind) {
    engine_.console().write(std::string("own ") + kindName(kind) + "?");
    typing_ = true;
    // Emptied so that text from an earlier typing is not confirmed in its place.
    typed_.clear();
    engine_.askText(
        "",
        [this, kind](const std::string& text) {
            typing_ = false;
            // Drops characters that cannot be drawn and holds the prompt to 150; text with nothing
            // usable in it comes out empty and is refused.
            const std::string clean = cleanName(
                text, [this](char32_t cp) { return drawable(cp); }, ownPromptLimit);
            if (clean.empty()) {
                engine_.console().write("own empty");
            } else {
                party_.ownPrompts.push_back({round().setup.pack, kind, clean});
                // The deck is told at once, so the prompt can come up in this round.
                prompts_.setOwn(party_.ownPrompts);
                engine_.console().write(std::string("own ") + kindName(kind) + " added");
            }
            // Must come before the refusal below, which would otherwise go with the old panel. If
            // the panel was closed during the typing it is not opened again.
            if (view_ && view_->panel) openOwnPrompts();
            if (clean.empty() && view_ && view_->panel)
                engine_.newText(*view_->panel,
                                {.text = "Type a prompt first: an empty one is not added.",
                                 .size = 20,
                                 .y = 200,
                                 .name = "ownRefused",
                                 .colour = {255, 140, 140}});
        },
        [this](const std::string& text) { typed_ = text; });
}

// Takes a prompt out by its place in the party's list; a place past the end is ignored. The later
// ones move down by one, so the deck is told and the panel rebuilt with new places.
void PartyRound::removeOwnPrompt(std::size_t index) {
    if (index >= party_.ownPrompts.size()) return;
    party_.ownPrompts.erase(party_.ownPrompts.begin() + static_cast<std::ptrdiff_t>(index));
    prompts_.setOwn(party_.ownPrompts);
    engine_.console().write("own removed");
    openOwnPrompts();
}

} // namespace korvella::party
