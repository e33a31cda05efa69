#include "party/party_round.hpp"

#include "game/new_menu.hpp"
#include "game/spin.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <utility>

namespace korvella::party {

namespace {

// Time for the group to see the lit seat before the card covers the middle.
constexpr double cardDelayMs = 800;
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

// A seat's pieces, from the seat's point on the ring.
constexpr double tokenY = -18;
constexpr double tokenSize = 64;
constexpr double plateY = 38;
constexpr double plateHeight = 50;
constexpr double plateMinWidth = 100;
constexpr double plateMaxWidth = 140;
constexpr double nameSize = 21;
// Plates keep this far from the canvas's sides.
constexpr double sideRoom = 6;

// The card, from the canvas centre.
constexpr double cardWidth = 400;
constexpr double cardHeight = 560;
constexpr double cardMargin = 28;
constexpr int cardLineCount = 7;
constexpr double promptSize = 30;
constexpr double promptTop = -95;
constexpr double promptStep = 38;
constexpr double cardButtonY = 195;

constexpr double resultRowTop = -262;
constexpr double resultRowStep = 42;

void fitWidth(kv::Text& text, double size, double maxWidth) {
    text.setSize(size);
    if (text.width() > maxWidth) text.setSize(size * maxWidth / text.width());
}

std::string pointsText(int points) {
    return std::to_string(points) + (points == 1 ? " pt" : " pts");
}

std::string scoreText(int points, int skipsLeft) {
    return pointsText(points) + " \u00b7 " + std::to_string(skipsLeft) +
           (skipsLeft == 1 ? " skip" : " skips");
}

std::string skipsLeftText(int skipsLeft) {
    if (skipsLeft == 0) return "no skips left";
    return std::to_string(skipsLeft) + (skipsLeft == 1 ? " skip left" : " skips left");
}

bool readFile(const kv::AssetFiles& files, const std::string& file, std::string& text) {
    const std::optional<kv::Bytes> bytes = files.read(file);
    if (!bytes) return false;
    text.assign(bytes->begin(), bytes->end());
    return true;
}

} // namespace

PartyRound::PartyRound(App& app)
    : app_(app), engine_(app.engine),
      prompts_(
          [&engine = app.engine](const std::string& file, std::string& text) {
              return readFile(engine.files(), file, text);
          },
          app.engine.log()) {
    app.seedRandomOnce();
    for (int seat = 1; seat <= maxSeats; ++seat)
        names_[static_cast<std::size_t>(seat - 1)] = defaultName(seat);
    // The setup is taken as the change into the round starts, so the round
    // fades in already set up.
    engine_.onSceneChange([this](const std::string& from, const std::string& to) {
        if (to != "party" || from == "party" || !layers_.backGroup) return;
        startRound(app_.run.roundSetup);
    });
}

void PartyRound::created(kv::Group& view) {
    layers_ = LayerStack::build(engine_, view);
    mapback = newCanvasBackground(engine_, *layers_.backGroup);

    BarLayout layout;
    layout.alsoHidden = {3};
    layout.drawn = {{4, "prename.png"}, {8, "ppack1.png"}, {endButton, "pend.png"}};
    bar_.build(engine_, *layers_.hudGroup, layout);

    // Every bottle is drawn at the spin screen's size, whatever its picture.
    const kv::ImageRef spinBottle = engine_.images().get("b1.png");
    bottle_ =
        engine_.newImage(*layers_.inpGroup, {.file = "bottle1.png",
                                             .x = ax,
                                             .y = ay,
                                             .width = static_cast<double>(spinBottle->width),
                                             .height = static_cast<double>(spinBottle->height),
                                             .name = "bottle"});

    dimmer_ = engine_.newRect(*layers_.aniGroup, {.width = canvasWidth,
                                                  .height = canvasHeight,
                                                  .x = ax,
                                                  .y = ay,
                                                  .name = "dimmer",
                                                  .fill = {{12, 2, 24}, 1},
                                                  .alpha = 0});
    aimHold_.build(engine_, *layers_.aniGroup, aimHoldMs);
    buildCard();
    buildResults();

    mapback->addTouchListener(kv::TouchListener::method(this, &PartyRound::touch2));
    buildSeats(setup_.seats);
}

void PartyRound::entered() {
    bar_.attachAll(kv::TouchListener::method(this, &PartyRound::touch2));
}

void PartyRound::exited() {
    touchBegunHere_ = false;
    startt.reset();
    aimHold_.end();
}

void PartyRound::destroyed() {
    engine_.cancelTween(spinTween_);
    engine_.cancelTimer(cardTimer_);
    aimHold_.clear();
    bar_.clear();
    seats_.clear();
    card_ = {};
    results_ = {};
    mapback.reset();
    bottle_.reset();
    dimmer_.reset();
    layers_ = {};
    stage_ = Stage::Resting;
}

bool PartyRound::drawable(char32_t cp) const {
    return engine_.fonts().system(true)->hasGlyph(cp);
}

void PartyRound::startRound(const RoundSetup& setup) {
    setup_ = setup;
    setup_.seats = std::clamp(setup.seats, minSeats, maxSeats);
    setup_.pack = std::clamp(setup.pack, 1, packCount);
    setup_.bottle = std::clamp(setup.bottle, 1, 6);
    // A spin left running from before ends where it is: it belongs to no seat now.
    engine_.cancelTween(spinTween_);
    engine_.cancelTimer(cardTimer_);
    aimHold_.end();
    if (!layers_.backGroup) return;
    bottle_->source = engine_.images().get("bottle" + std::to_string(setup_.bottle) + ".png");
    if (kv::Image* plate = bar_.button(8))
        plate->source = engine_.images().get("ppack" + std::to_string(setup_.pack) + ".png");
    buildSeats(setup_.seats);
    playAgain();
}

void PartyRound::buildSeats(int count) {
    for (Seat& seat : seats_)
        if (seat.group) seat.group->removeSelf();
    seats_.clear();
    picked_ = 0;
    kv::Engine& e = engine_;
    for (int n = 1; n <= count; ++n) {
        Seat seat;
        seat.colour = seatColours[static_cast<std::size_t>(n - 1)];
        const kv::Point at = seatOffset(n, count);
        seat.group =
            e.newGroup(*layers_.msgGroup,
                       {.x = ax + at.x, .y = ay + at.y, .name = "seat" + std::to_string(n)});
        seat.group->id = seatTagBase + n;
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
                                            .colour = {255, 255, 255}});
        seat.score = e.newText(*seat.group, {.size = 15,
                                             .y = plateY + 12,
                                             .name = "seatScore" + std::to_string(n),
                                             .colour = cream});
        seat.group->addTouchListener(kv::TouchListener::method(this, &PartyRound::touch2));
        seats_.push_back(std::move(seat));
        showSeat(n);
    }
}

void PartyRound::showSeat(int n) {
    Seat& seat = seats_.at(static_cast<std::size_t>(n - 1));
    seat.name->setText(names_[static_cast<std::size_t>(n - 1)]);
    seat.score->setText(scoreText(seat.points, seat.skipsLeft));
    fitWidth(*seat.name, nameSize, plateMaxWidth - 14);
    const double width = std::clamp(std::max(seat.name->width(), seat.score->width()) + 20,
                                    plateMinWidth, plateMaxWidth);
    seat.plate->width = width;
    // Plates near a side lean inwards, whole on the canvas; the token stays
    // on its ray.
    const double left = sideRoom + width / 2, right = canvasWidth - sideRoom - width / 2;
    seat.plateDx = std::clamp<double>(seat.group->x, left, right) - seat.group->x;
    seat.plate->x = seat.name->x = seat.score->x = seat.plateDx;
}

void PartyRound::light(int n, bool on) {
    if (n < 1 || n > seatCount()) return;
    Seat& seat = seats_[static_cast<std::size_t>(n - 1)];
    engine_.cancelTween(haloTween_);
    seat.halo->alpha = on ? 1 : 0;
    seat.token->xScale = seat.token->yScale = on ? 1.25 : 1;
    seat.plate->fill = on ? kv::Paint{{120, 30, 150}, 0.95} : kv::Paint{{24, 6, 44}, 0.84};
    seat.plate->stroke = on ? kv::Paint{gold, 1} : kv::Paint{seat.colour, 1};
    seat.plate->strokeWidth = on ? 4 : 2;
    seat.name->colour = on ? gold : kv::Colour{255, 255, 255};
    if (on) {
        seat.halo->xScale = seat.halo->yScale = 0.4;
        haloTween_ = engine_.tween(
            seat.halo, {.xScale = 1, .yScale = 1, .time = 500, .easing = kv::Easing::OutExpo});
    }
}

void PartyRound::buildCard() {
    kv::Engine& e = engine_;
    card_.group =
        e.newGroup(*layers_.covGroup, {.x = ax, .y = ay, .name = "card", .visible = false});
    card_.face = e.newImage(
        *card_.group,
        {.file = "pcard.png", .width = cardWidth, .height = cardHeight, .name = "cardFace"});
    card_.band = e.newRect(*card_.group, {.width = cardWidth - 28,
                                          .height = 72,
                                          .cornerRadius = 18,
                                          .y = -cardHeight / 2 + 54,
                                          .name = "cardBand",
                                          .fill = {{255, 255, 255}, 1}});
    card_.name = e.newText(
        *card_.group,
        {.size = 40, .y = -cardHeight / 2 + 54, .name = "cardName", .bold = true, .colour = ink});
    card_.kind = e.newText(
        *card_.group,
        {.size = 30, .y = -140, .name = "cardKind", .bold = true, .colour = {200, 30, 110}});
    for (int i = 0; i < cardLineCount; ++i)
        card_.lines.push_back(e.newText(*card_.group, {.size = promptSize,
                                                       .y = promptTop + promptStep * i,
                                                       .name = "cardLine" + std::to_string(i + 1),
                                                       .colour = ink}));
    auto button = [&](const char* file, const char* name, double x, int tag) {
        auto image = e.newImage(*card_.group, {.file = file,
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
    card_.truth = button("ptruth.png", "cardTruth", -95, truthTag);
    card_.dare = button("pdare.png", "cardDare", 95, dareTag);
    card_.done = button("pdone.png", "cardDone", -95, doneTag);
    card_.skip = button("pskip.png", "cardSkip", 95, skipTag);
    card_.skips = e.newText(*card_.group, {.size = 17,
                                           .x = 95,
                                           .y = cardButtonY + 50,
                                           .name = "cardSkips",
                                           .colour = {110, 70, 120}});
}

void PartyRound::buildResults() {
    kv::Engine& e = engine_;
    results_.group =
        e.newGroup(*layers_.covGroup, {.x = ax, .y = ay, .name = "results", .visible = false});
    e.newRect(*results_.group, {.width = 560,
                                .height = 780,
                                .cornerRadius = 28,
                                .name = "resultsPanel",
                                .fill = {{34, 8, 62}, 0.95},
                                .stroke = {gold, 1},
                                .strokeWidth = 4});
    e.newText(*results_.group, {.text = "RESULTS",
                                .size = 46,
                                .y = -330,
                                .name = "resultsTitle",
                                .bold = true,
                                .colour = gold});
    for (int r = 0; r < maxSeats; ++r) {
        const double y = resultRowTop + resultRowStep * r;
        const std::string n = std::to_string(r + 1);
        ResultRow row;
        row.place = e.newText(*results_.group, {.size = 28,
                                                .x = -200,
                                                .y = y,
                                                .name = "resultPlace" + n,
                                                .bold = true,
                                                .colour = gold,
                                                .anchorX = 1});
        row.token = e.newRect(*results_.group, {.width = 22,
                                                .height = 22,
                                                .cornerRadius = 11,
                                                .x = -176,
                                                .y = y,
                                                .stroke = {{0, 0, 0}, 0.5},
                                                .strokeWidth = 1.5});
        row.name = e.newText(*results_.group, {.size = 28,
                                               .x = -152,
                                               .y = y,
                                               .name = "resultName" + n,
                                               .bold = true,
                                               .colour = {255, 255, 255},
                                               .anchorX = 0});
        row.points = e.newText(*results_.group, {.size = 28,
                                                 .x = 236,
                                                 .y = y,
                                                 .name = "resultPoints" + n,
                                                 .colour = cream,
                                                 .anchorX = 1});
        results_.rows.push_back(std::move(row));
    }
    auto button = [&](const char* file, const char* name, double x, int tag) {
        auto image = e.newImage(
            *results_.group,
            {.file = file, .x = x, .y = 315, .width = 240, .height = 70, .name = name, .id = tag});
        image->addTouchListener(kv::TouchListener::method(this, &PartyRound::touch2));
        return image;
    };
    results_.again = button("pagain.png", "resultsAgain", -130, againTag);
    results_.menu = button("pmenu.png", "resultsMenu", 130, resultsMenuTag);
}

bool PartyRound::touch2(const kv::TouchEvent& event) {
    const int tag = kv::tagOf(event);
    const bool onSeat = tag > seatTagBase && tag <= seatTagBase + seatCount();
    if (event.phase == kv::TouchPhase::Began) {
        touchBegunHere_ = true;
        startt.reset();
        if ((tag == backgroundTag || onSeat) && mayPress()) {
            startt = engine_.now();
            ex = event.x;
            ey = event.y;
            pressSeat_ = onSeat ? tag - seatTagBase : 0;
            aimHold_.begin({ex, ey});
        }
        return true;
    }
    if (event.phase == kv::TouchPhase::Moved) return true;
    aimHold_.end();
    if (engine_.hasFocus(event.target)) return true;
    if (event.phase == kv::TouchPhase::Cancelled) {
        touchBegunHere_ = false;
        startt.reset();
        return true;
    }
    // A touch that began on another screen acts on nothing here.
    if (!std::exchange(touchBegunHere_, false)) return true;
    const std::optional<double> began = std::exchange(startt, std::nullopt);

    if (tag == backgroundTag || onSeat) {
        if (!began || !mayPress()) return true;
        const bool aimed = engine_.since(*began) >= aimHoldMs;
        // A short touch on a seat at rest is for its name; held, it aims.
        if (onSeat && !aimed && stage_ == Stage::Resting && pressSeat_ == tag - seatTagBase) {
            rename(pressSeat_);
            return true;
        }
        spin(*began);
        return true;
    }
    switch (tag) {
    case menuButton:
        goHomeFromBar(engine_);
        break;
    case endButton:
        if (stage_ != Stage::Results) endGame();
        break;
    case truthTag:
        if (stage_ == Stage::Card && !kind_) choose(Kind::Truth);
        break;
    case dareTag:
        if (stage_ == Stage::Card && !kind_) choose(Kind::Dare);
        break;
    case doneTag:
        if (stage_ == Stage::Card && kind_) finishTurn(true);
        break;
    case skipTag:
        if (stage_ == Stage::Card && kind_) finishTurn(false);
        break;
    case againTag:
        if (stage_ == Stage::Results) playAgain();
        break;
    case resultsMenuTag:
        if (stage_ == Stage::Results) goToNewMenu(engine_, kv::Effect::CrossFade, 800);
        break;
    default:
        break;
    }
    return true;
}

void PartyRound::spin(double began) {
    if (!bottle_) return;
    const double held = engine_.since(began);
    engine_.console().write(held);
    engine_.console().write(ex, ey);

    const double R = bottle_->rotation;
    std::optional<double> T;
    if (held >= aimHoldMs) T = aimedTarget(R, ex - ax, ey - ay);
    // A press exactly at the centre points nowhere, so it spins at random.
    if (!T) {
        const int k = engine_.random().range(randomKLo, randomKHi);
        engine_.console().write("+1");
        T = randomTarget(R, k);
    }
    light(picked_, false);
    picked_ = 0;
    stage_ = Stage::Spinning;
    engine_.cancelTween(spinTween_);
    kv::TweenDef def;
    def.rotation = *T;
    def.time = spinMs;
    def.easing = kv::Easing::OutExpo;
    def.onComplete = [this] { rest(); };
    spinTween_ = engine_.tween(bottle_, std::move(def));
}

void PartyRound::rest() {
    if (stage_ != Stage::Spinning) return;
    engine_.vibrate(restBuzzMs);
    picked_ = seatAt(neckDirection(bottle_->rotation), seatCount());
    engine_.console().write("seat " + std::to_string(picked_));
    light(picked_, true);
    stage_ = Stage::Picked;
    cardTimer_ = engine_.after(cardDelayMs, [this] { openCard(); });
}

void PartyRound::openCard() {
    if (stage_ != Stage::Picked || picked_ == 0) return;
    stage_ = Stage::Card;
    kind_.reset();
    Seat& seat = seats_[static_cast<std::size_t>(picked_ - 1)];
    // The picked seat stays clear of the shade that falls over the rest.
    layers_.aniGroup->insert(seat.group);
    aimHold_.end();
    engine_.cancelTween(dimTween_);
    dimTween_ = engine_.tween(dimmer_, {.alpha = dimAlpha, .time = cardRiseMs});

    card_.band->fill = {seat.colour, 1};
    card_.name->setText(names_[static_cast<std::size_t>(picked_ - 1)]);
    fitWidth(*card_.name, 40, cardWidth - 2 * cardMargin - 8);
    card_.skips->setText("");
    for (const auto& line : card_.lines)
        line->setText("");
    card_.done->visible = card_.skip->visible = false;
    card_.group->visible = true;
    card_.group->alpha = 0;
    card_.group->y = ay + 120;
    engine_.cancelTween(card_.move);
    card_.move = engine_.tween(
        card_.group, {.y = ay, .alpha = 1, .time = cardRiseMs, .easing = kv::Easing::OutExpo});

    switch (setup_.topic) {
    case Topic::TruthOrDare:
        card_.kind->setText("TRUTH OR DARE?");
        card_.lines[2]->setText("Choose one:");
        card_.truth->visible = card_.dare->visible = true;
        break;
    case Topic::Random:
        card_.truth->visible = card_.dare->visible = false;
        choose(engine_.random().range(0, 1) == 0 ? Kind::Truth : Kind::Dare);
        break;
    case Topic::TruthOnly:
        card_.truth->visible = card_.dare->visible = false;
        choose(Kind::Truth);
        break;
    case Topic::DareOnly:
        card_.truth->visible = card_.dare->visible = false;
        choose(Kind::Dare);
        break;
    }
}

void PartyRound::choose(Kind kind) {
    kind_ = kind;
    engine_.console().write(kindName(kind));
    const PromptDeck::Dealt dealt = prompts_.deal(setup_.pack, kind, engine_.random());
    engine_.console().write(packs[static_cast<std::size_t>(setup_.pack - 1)].key, kindName(kind),
                            dealt.number);
    card_.kind->setText(kind == Kind::Truth ? "TRUTH" : "DARE");
    card_.kind->colour = kind == Kind::Truth ? kv::Colour{40, 120, 220} : kv::Colour{214, 30, 100};
    card_.truth->visible = card_.dare->visible = false;
    showPrompt(dealt.text);

    const Seat& seat = seats_[static_cast<std::size_t>(picked_ - 1)];
    card_.done->visible = true;
    card_.skip->visible = true;
    const bool canSkip = seat.skipsLeft > 0;
    // Greyed, and a touch on it goes through to the card beneath.
    card_.skip->alpha = canSkip ? 1 : 0.35;
    card_.skip->removeAllTouchListeners();
    if (canSkip) card_.skip->addTouchListener(kv::TouchListener::method(this, &PartyRound::touch2));
    card_.skips->setText(skipsLeftText(seat.skipsLeft));
}

void PartyRound::showPrompt(const std::string& text) {
    const kv::FontRef face = engine_.fonts().system(false);
    const double width = cardWidth - 2 * cardMargin;
    // Whole at the largest size that fits the card's lines.
    std::vector<std::string> lines;
    double size = promptSize;
    for (;; size -= 2) {
        lines = wrapLines(text, width, [&](std::string_view s) { return face->measure(s, size); });
        if (static_cast<int>(lines.size()) <= cardLineCount || size <= 16) break;
    }
    const int count = std::min(static_cast<int>(lines.size()), cardLineCount);
    // The lines stand centred in the prompt's room.
    const double room = promptStep * (cardLineCount - 1);
    const double first = promptTop + (room - promptStep * (count - 1)) / 2;
    for (int i = 0; i < cardLineCount; ++i) {
        auto& line = card_.lines[static_cast<std::size_t>(i)];
        line->setText(i < count ? lines[static_cast<std::size_t>(i)] : "");
        line->setSize(size);
        line->y = first + promptStep * i;
    }
}

void PartyRound::finishTurn(bool done) {
    Seat& seat = seats_[static_cast<std::size_t>(picked_ - 1)];
    if (done) {
        ++seat.points;
        engine_.console().write("done " + std::to_string(picked_));
    } else {
        if (seat.skipsLeft <= 0) return;
        --seat.skipsLeft;
        engine_.console().write("skip " + std::to_string(picked_));
    }
    showSeat(picked_);
    closeCard(false);
}

void PartyRound::closeCard(bool atOnce) {
    engine_.cancelTimer(cardTimer_);
    kind_.reset();
    if (picked_ >= 1 && picked_ <= seatCount())
        layers_.msgGroup->insert(seats_[static_cast<std::size_t>(picked_ - 1)].group);
    engine_.cancelTween(dimTween_);
    engine_.cancelTween(card_.move);
    if (atOnce) {
        dimmer_->alpha = 0;
        card_.group->visible = false;
    } else {
        dimTween_ = engine_.tween(dimmer_, {.alpha = 0, .time = 250});
        card_.move = engine_.tween(card_.group, {.alpha = 0, .time = 250, .onComplete = [this] {
                                                     if (stage_ != Stage::Card)
                                                         card_.group->visible = false;
                                                 }});
    }
    stage_ = Stage::Resting;
}

void PartyRound::rename(int n) {
    engine_.askText(
        names_[static_cast<std::size_t>(n - 1)],
        [this, n](const std::string& typed) {
            auto& name = names_[static_cast<std::size_t>(n - 1)];
            name = renamed(name, typed, [this](char32_t cp) { return drawable(cp); });
            if (n <= seatCount()) showSeat(n);
        },
        [this, n](const std::string& typed) {
            if (n > seatCount()) return;
            const std::string shown =
                cleanName(typed, [this](char32_t cp) { return drawable(cp); });
            Seat& seat = seats_[static_cast<std::size_t>(n - 1)];
            seat.name->setText(shown.empty() ? names_[static_cast<std::size_t>(n - 1)] : shown);
            fitWidth(*seat.name, nameSize, plateMaxWidth - 14);
        });
}

void PartyRound::endGame() {
    engine_.console().write("end");
    engine_.cancelTween(spinTween_);
    aimHold_.end();
    closeCard(true);
    light(picked_, false);
    picked_ = 0;

    std::vector<int> points;
    for (const Seat& seat : seats_)
        points.push_back(seat.points);
    const std::vector<int> places = placesByPoints(points);
    const std::vector<int> order = rankingOrder(points);
    for (int r = 0; r < maxSeats; ++r) {
        ResultRow& row = results_.rows[static_cast<std::size_t>(r)];
        const bool used = r < seatCount();
        row.place->visible = row.name->visible = row.points->visible = row.token->visible = used;
        if (!used) continue;
        const auto seat = static_cast<std::size_t>(order[static_cast<std::size_t>(r)]);
        const int place = places[seat];
        row.place->setText(std::to_string(place) + ".");
        row.name->setText(names_[seat]);
        fitWidth(*row.name, 28, 290);
        row.points->setText(pointsText(points[seat]));
        row.token->fill = {seats_[seat].colour, 1};
        const kv::Colour rowColour = place == 1 ? gold : kv::Colour{255, 255, 255};
        row.name->colour = rowColour;
        row.place->colour = place == 1 ? gold : cream;
    }
    results_.group->visible = true;
    results_.group->alpha = 0;
    engine_.tween(results_.group, {.alpha = 1, .time = cardRiseMs});
    dimmer_->alpha = dimAlpha;
    // The game has ended; only MENU and the results' own buttons act now.
    if (kv::Image* end = bar_.button(endButton)) end->alpha = 0;
    stage_ = Stage::Results;
}

void PartyRound::playAgain() {
    closeCard(true);
    light(picked_, false);
    picked_ = 0;
    for (Seat& seat : seats_) {
        seat.points = 0;
        seat.skipsLeft = skipsPerGame;
    }
    for (int n = 1; n <= seatCount(); ++n)
        showSeat(n);
    results_.group->visible = false;
    dimmer_->alpha = 0;
    if (kv::Image* end = bar_.button(endButton)) end->alpha = 1;
    stage_ = Stage::Resting;
}

} // namespace korvella::party
