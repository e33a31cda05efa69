/*
 * Runs one board of the memory match, from deal to win. A finished touch reaches touch2, which
 * turns the card up and hands the second card of a turn to checkmatch. An equal pair is counted,
 * while an unequal one starts two timers: sendtwo turns it back, then avbadd lifts the veil and
 * restores the touch listeners. The images live in the View, but the turn and match counts live in
 * the scene object and outlast it, so timer and scene callbacks check that a view exists.
 */
#include "minigames/memory_match.hpp"

#include "engine/core/number_text.hpp"
#include "game/cheer.hpp"
#include "game/layer_stack.hpp"
#include "minigames/card_flip.hpp"

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace korvella {

namespace {

constexpr std::array<kv::Point, cardCount> spots = {{
    {80, 145},
    {240, 145},
    {400, 145},
    {80, 265},
    {240, 265},
    {400, 265},
}};

constexpr const char* backFile = "cib.png";
constexpr double restingScale = 0.8;
// Almost no width: a face starts as a sliver hidden under its back until the flip widens it.
constexpr double edgeOn = 0.001;

// Cards 1 and 2 are of kind 1, 3 and 4 of kind 2, 5 and 6 of kind 3.
int kindOf(int k) {
    // Integer division pairs the numbers: card 5 gives 6 / 2 = 3 and card 6 gives 7 / 2 = 3.
    return (k + 1) / 2;
}

} // namespace

kv::Point cardSpot(int s) {
    // Spots count from 1, the array from 0. A number outside 1 to 6 makes at() throw, 0 included,
    // as it wraps to a huge index.
    return spots.at(static_cast<std::size_t>(s - 1));
}

std::array<int, cardCount> dealSpots(kv::Random& random) {
    std::vector<int> spot = {1, 2, 3, 4, 5, 6};
    std::array<int, cardCount> dealt{};
    for (auto& s : dealt) {
        // The range shrinks with the list. If the first draw is 2, card 1 gets spot 2 and {1, 3,
        // 4, 5, 6} remain; a second draw of 2 then gives card 2 spot 3.
        const int index = random.range(1, static_cast<int>(spot.size()));
        s = spot[static_cast<std::size_t>(index - 1)];
        // The later entries move down by one.
        spot.erase(spot.begin() + (index - 1));
    }
    return dealt;
}

void CardBack::dumpExtra(std::string& line) const {
    kv::Image::dumpExtra(line);
    line += " kd=" + kv::numberText(kd);
    line += " done=" + kv::numberText(done);
}

struct MemoryMatch::View {
    LayerStack layers;
    std::vector<std::shared_ptr<kv::Image>> card;
    std::vector<std::shared_ptr<CardBack>> cardb;
    std::shared_ptr<kv::RoundedRect> lockVeil;
    Cheer cheer;
};

MemoryMatch::MemoryMatch(App& app) : engine_(app.engine), wins_(app.run.wins) {
    app.seedRandomOnce();
    // As the change starts, so the change shows the new deal coming in.
    engine_.onSceneChange([this](const std::string&, const std::string& to) {
        // downct stays at 3 after a win until newGame clears it, so a board left unfinished is
        // kept as it was.
        if (to == "g1" && downct == pairsToWin) newGame();
    });
}

// Defined here, where View is complete, because the unique_ptr has to delete it.
MemoryMatch::~MemoryMatch() = default;

bool MemoryMatch::locked() const {
    return view_ && view_->lockVeil->visible;
}

bool MemoryMatch::cheering() const {
    return view_ && view_->cheer.shown();
}

// Adding and removing each build a new listener, so removal relies on the same object and method
// identifying the same listener.
kv::TouchListener MemoryMatch::listener() {
    return kv::TouchListener::method(this, &MemoryMatch::touch2);
}

void MemoryMatch::created(kv::Group& view) {
    view_ = std::make_unique<View>();
    View& v = *view_;
    v.layers = LayerStack::build(engine_, view);
    const kv::SpaceSize size = kv::spaceSize(kv::LayoutSpace::Landscape);
    engine_.newImage(
        *v.layers.backGroup,
        {.file = "tabe1.png", .x = size.width / 2, .y = size.height / 2, .name = "background"});
    deal(v);
    // Clear and without a paint of its own: it only catches the touches of
    // the pause.
    v.lockVeil = engine_.newRect(*v.layers.covGroup, {.width = size.width,
                                                      .height = size.height,
                                                      .x = size.width / 2,
                                                      .y = size.height / 2,
                                                      .name = "lockVeil",
                                                      .fill = {{0, 0, 0}, 0},
                                                      .visible = false});
    v.lockVeil->addTouchListener(kv::TouchListener::method(this, &MemoryMatch::lockedTouch));
    v.cheer.build(engine_, *v.layers.covGroup, {size.width / 2, size.height / 2 + 45}, "cheer",
                  cheers_);
}

void MemoryMatch::deal(View& v) {
    v.card.clear();
    v.cardb.clear();
    const std::array<int, cardCount> dealt = dealSpots(engine_.random());
    for (int k = 1; k <= cardCount; ++k) {
        const int s = dealt[static_cast<std::size_t>(k - 1)];
        engine_.console().write(s);
        const kv::Point at = cardSpot(s);

        auto faceImage =
            engine_.newImage(*v.layers.inpGroup, {.file = "ci" + std::to_string(kindOf(k)) + ".png",
                                                  .x = at.x,
                                                  .y = at.y,
                                                  .name = "card" + std::to_string(k),
                                                  .xScale = edgeOn,
                                                  .yScale = restingScale});

        // Made here rather than by the engine, to carry the card's fields;
        // drawn above its own face.
        const kv::ImageRef source = engine_.images().get(backFile);
        auto backImage = std::make_shared<CardBack>(source, source->width, source->height);
        v.layers.inpGroup->insert(backImage);
        backImage->name = "cardb" + std::to_string(k);
        backImage->x = at.x;
        backImage->y = at.y;
        backImage->xScale = restingScale;
        backImage->yScale = restingScale;
        // touch2 gets the card number back from this id: card 3 carries 503, and 503 - 500 = 3.
        backImage->id = cardTagBase + k;
        backImage->kd = kindOf(k);
        backImage->done = 0;
        backImage->addTouchListener(listener());

        // Both lists grow together, so index k - 1 is the face and the back of the same card k.
        v.card.push_back(std::move(faceImage));
        v.cardb.push_back(std::move(backImage));
    }
}

void MemoryMatch::newGame() {
    if (!view_) return;
    View& v = *view_;
    // The old images must leave their group before deal clears the lists, which only drops this
    // scene's references to them.
    for (const auto& image : v.card)
        image->removeSelf();
    for (const auto& image : v.cardb)
        image->removeSelf();
    faceup = 0;
    downct = 0;
    lastt.reset();
    fox1.reset();
    fox2.reset();
    lock(false);
    v.cheer.hide();
    deal(v);
    // Above the new cards, as it was above the old.
    v.layers.covGroup->insert(v.lockVeil);
}

void MemoryMatch::destroyed() {
    view_.reset();
}

// The pointer is borrowed: it must not be kept past the next deal or the end of the view.
CardBack* MemoryMatch::back(int k) const {
    if (!view_ || k < 1 || k > static_cast<int>(view_->cardb.size())) return nullptr;
    return view_->cardb[static_cast<std::size_t>(k - 1)].get();
}

kv::Image* MemoryMatch::face(int k) const {
    if (!view_ || k < 1 || k > static_cast<int>(view_->card.size())) return nullptr;
    return view_->card[static_cast<std::size_t>(k - 1)].get();
}

void MemoryMatch::cardflip(int k) {
    if (!back(k) || !face(k)) return;
    const auto i = static_cast<std::size_t>(k - 1);
    // The qualified name picks the free function from card_flip.hpp; unqualified, the call would
    // find this member instead.
    korvella::cardflip(engine_, view_->cardb[i], view_->card[i]);
}

void MemoryMatch::cardflipback(int k) {
    if (!back(k) || !face(k)) return;
    const auto i = static_cast<std::size_t>(k - 1);
    korvella::cardflipback(engine_, view_->cardb[i], view_->card[i]);
}

void MemoryMatch::checkmatch(int first, int second) {
    CardBack* a = back(first);
    CardBack* b = back(second);
    if (!a || !b) return;
    if (a->kd == b->kd) {
        // touch2 has already taken both listeners off, and done = 1 keeps avbadd from putting them
        // back.
        a->done = 1;
        b->done = 1;
        ++downct;
        if (downct == pairsToWin) {
            engine_.console().write("Win");
            wins_.add("g1");
            // Seen while the board fades out.
            view_->cheer.show("Well done!");
            engine_.gotoScene("g2", kv::Effect::CrossFade, 800);
        }
        return;
    }
    // Locked until the pair has turned back: no card that is still in play
    // takes a touch meanwhile.
    for (const auto& other : view_->cardb)
        if (other->done == 0) other->removeTouchListener(listener());
    lock(true);
    // Kept in members because sendtwo runs later and takes no arguments.
    fox1 = first;
    fox2 = second;
    // Both delays count from now, so the cards begin turning back 401 ms before touches return.
    engine_.after(flipBackAfterMs, [this] { sendtwo(); });
    engine_.after(unlockAfterMs, [this] { avbadd(); });
}

void MemoryMatch::sendtwo() {
    engine_.console().write("here");
    if (fox1) cardflipback(*fox1);
    if (fox2) cardflipback(*fox2);
}

void MemoryMatch::avbadd() {
    if (!view_) return;
    lock(false);
    for (const auto& b : view_->cardb)
        if (b->done == 0) b->addTouchListener(listener());
}

void MemoryMatch::lock(bool on) {
    if (view_) view_->lockVeil->visible = on;
}

bool MemoryMatch::lockedTouch(const kv::TouchEvent& event) {
    if (event.phase != kv::TouchPhase::Began) return true;
    for (int k = 1; k <= static_cast<int>(view_->cardb.size()); ++k) {
        const CardBack& b = *view_->cardb[static_cast<std::size_t>(k - 1)];
        // The card's resting size on its spot, whichever side shows.
        const double halfWidth = b.width * restingScale / 2;
        const double halfHeight = b.height * restingScale / 2;
        // Matched cards are passed over. A back 100 wide would be hit up to 40 either side of its
        // centre.
        if (b.done == 0 && std::abs(event.x - b.x) <= halfWidth &&
            std::abs(event.y - b.y) <= halfHeight)
            shake(k);
    }
    return true;
}

void MemoryMatch::shake(int k) {
    const auto i = static_cast<std::size_t>(k - 1);
    const std::array<std::shared_ptr<kv::DisplayObject>, 2> sides = {view_->cardb[i],
                                                                     view_->card[i]};
    // Both sides turn, as either may be showing. Each delay is the end of the step before: to 7
    // degrees by 50 ms, to -7 by 150, upright by 200. Starting from 0 keeps a repeated shake from
    // beginning tilted.
    for (const auto& side : sides) {
        side->rotation = 0;
        engine_.tween(side, {.rotation = 7, .time = 50});
        engine_.tween(side, {.rotation = -7, .time = 100, .delay = 50});
        engine_.tween(side, {.rotation = 0, .time = 50, .delay = 150});
    }
}

bool MemoryMatch::touch2(const kv::TouchEvent& event) {
    if (event.phase == kv::TouchPhase::Began) return true;
    if (engine_.hasFocus(event.target)) return true;
    if (event.phase != kv::TouchPhase::Ended) return true;
    const int tag = kv::tagOf(event);
    const int k = tag - cardTagBase;
    if (k < 1 || k > cardCount) return true;
    engine_.console().write("Clicked " + std::to_string(tag));
    if (faceup != 0 && faceup != 1) return true;
    ++faceup;
    // Without this, a second touch on the same card would match it with itself.
    event.target->removeTouchListener(listener());
    cardflip(k);
    if (faceup == 1) lastt = k;
    // Touching cards 3 and then 4 sets lastt to 3 and calls checkmatch(3, 4), both of kind 2. The
    // count returns to 0 whether or not they match, ready for the next turn.
    if (faceup == 2) {
        if (lastt) checkmatch(*lastt, k);
        faceup = 0;
    }
    return true;
}

} // namespace korvella
