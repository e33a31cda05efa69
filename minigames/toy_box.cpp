#include "minigames/toy_box.hpp"

#include "game/cheer.hpp"
#include "game/layer_stack.hpp"
#include "minigames/level_grid.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace korvella {

namespace {

constexpr double ax = 240;
constexpr double ay = 160;

struct Spot {
    double x, y;
};
// Four left of the box, one in front of it, four right of it.
constexpr std::array<Spot, 9> spots = {{
    {40, 200},
    {120, 200},
    {40, 270},
    {120, 270},
    {240, 290},
    {360, 200},
    {440, 200},
    {360, 270},
    {440, 270},
}};

// The box's front panel, centred 66 below the content centre, is 160 high at
// its scale: its bottom edge is the bottom of the box on screen.
constexpr double boxFrontBottom = ay + 66 + 80;

kv::TouchListener dragListener(ToyBox* box) {
    return kv::TouchListener::method(box, &ToyBox::touch1);
}

} // namespace

std::vector<ToyDeal> dealToys(kv::Random& random) {
    std::vector<int> toyin = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::vector<int> spot = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::vector<ToyDeal> deals;
    for (int i = 1; i <= toyCount; ++i) {
        const int toyIndex = random.range(1, static_cast<int>(toyin.size()));
        const int spotIndex = random.range(1, static_cast<int>(spot.size()));
        deals.push_back({toyin[toyIndex - 1], spot[spotIndex - 1]});
        toyin.erase(toyin.begin() + (toyIndex - 1));
        spot.erase(spot.begin() + (spotIndex - 1));
    }
    return deals;
}

bool toysOverlap(const std::vector<ToyDeal>& deals) {
    for (std::size_t i = 0; i < deals.size(); ++i)
        for (std::size_t j = i + 1; j < deals.size(); ++j) {
            const ToyLook a = toyLook(deals[i]);
            const ToyLook b = toyLook(deals[j]);
            // Pictures that only meet at an edge leave each its own place.
            if (std::abs(a.x - b.x) < toySide && std::abs(a.y - b.y) < toySide) return true;
        }
    return false;
}

std::vector<ToyDeal> dealToysApart(kv::Random& random) {
    std::vector<ToyDeal> deals = dealToys(random);
    // Only a small toy, which stands 15 below its spot, can reach the toy on
    // the spot below it, when that one stands on its spot. The two swap
    // spots: the small one then stands lowest, nothing is drawn again and
    // the dice stay as they were for the screens after this one.
    for (ToyDeal& upper : deals)
        for (ToyDeal& lower : deals)
            if (&upper != &lower && toysOverlap({upper, lower})) {
                const ToyLook a = toyLook(upper);
                const ToyLook b = toyLook(lower);
                if (a.y < b.y) std::swap(upper.spot, lower.spot);
            }
    return deals;
}

ToyLook toyLook(const ToyDeal& deal) {
    const Spot at = spots.at(static_cast<std::size_t>(deal.spot - 1));
    if (deal.number <= 3) return {at.x, at.y, 0.5, 0.5};
    // The small toys stand a little lower, so they seem to sit on the spot.
    if (deal.number <= 7) return {at.x, at.y + 15, 0.35, 0.4};
    return {at.x, at.y, 0.7, 0.7};
}

bool inDropZone(double x, double y) {
    return x >= ax - 80 && x <= ax + 80 && y >= ay - 20 && y <= boxFrontBottom;
}

kv::Point boxPlace(double x, int downct) {
    // The zone's 160 units of width squeezed into the box's 45.
    return {265 - (320 - x) / 3.55, 250.0 - 10 * downct};
}

struct ToyBox::View {
    LayerStack layers;
    std::vector<Toy> toy;
    kv::GroupRef again;
    Cheer cheer;
};

ToyBox::ToyBox(App& app) : engine_(app.engine), wins_(app.run.wins) {
    app.seedRandomOnce();
}

ToyBox::~ToyBox() = default;

bool ToyBox::offersPlayAgain() const {
    return view_ && view_->again->alpha > 0;
}

void ToyBox::created(kv::Group& view) {
    view_ = std::make_unique<View>();
    View& v = *view_;
    v.layers = LayerStack::build(engine_, view);
    // The toys are dealt anew, none of them in the box.
    downct = 0;

    engine_.newImage(*v.layers.backGroup,
                     {.file = "broom2.png", .x = ax, .y = ay, .name = "broom2"});
    engine_.newImage(*v.layers.inpGroup, {.file = "box2b.png",
                                          .x = ax,
                                          .y = ay + 66,
                                          .name = "box2b",
                                          .xScale = 0.56,
                                          .yScale = 0.56});
    engine_.newImage(*v.layers.aniGroup, {.file = "box2f.png",
                                          .x = ax,
                                          .y = ay + 66,
                                          .name = "box2f",
                                          .xScale = 0.5,
                                          .yScale = 0.5});

    const std::vector<ToyDeal> deals = dealToysApart(engine_.random());
    for (std::size_t i = 0; i < deals.size(); ++i) {
        const ToyDeal& deal = deals[i];
        kv::Group& layer = deal.spot == frontSpot ? *v.layers.aniGroup : *v.layers.backGroup;
        auto image = engine_.newImage(layer, {.file = "to" + std::to_string(deal.number) + ".png"});
        const ToyLook look = toyLook(deal);
        image->x = look.x;
        image->y = look.y;
        image->xScale = look.xScale;
        image->yScale = look.yScale;
        image->id = 501 + static_cast<int>(i);
        image->name = "toy" + std::to_string(i + 1);
        v.toy.push_back({image, false, false, deal});
    }

    v.cheer.build(engine_, *v.layers.covGroup, {ax, 84}, "cheer", cheers_);
    v.again =
        engine_.newGroup(*v.layers.covGroup, {.x = ax, .y = 134, .name = "playAgain", .alpha = 0});
    engine_.newImage(*v.again, {.file = "again.png", .name = "againButton"});
    v.again->addTouchListener(kv::TouchListener::method(this, &ToyBox::againTouch));
}

bool ToyBox::againTouch(const kv::TouchEvent& event) {
    if (event.phase == kv::TouchPhase::Ended && !engine_.hasFocus(event.target)) playAgain();
    return true;
}

void ToyBox::playAgain() {
    if (!view_) return;
    View& v = *view_;
    v.again->alpha = 0;
    v.cheer.hide();
    downct = 0;
    won_ = false;
    for (Toy& t : v.toy) {
        const ToyLook look = toyLook(t.deal);
        kv::Group& layer = t.deal.spot == frontSpot ? *v.layers.aniGroup : *v.layers.backGroup;
        layer.insert(t.image);
        t.inBox = false;
        t.isFocus = false;
        // Each flies out of the box to where it first lay.
        engine_.tween(t.image,
                      {.x = look.x, .y = look.y, .time = 450, .easing = kv::Easing::OutExpo});
    }
    avbadd();
}

void ToyBox::entered() {
    won_ = false;
    avbadd();
}

void ToyBox::destroyed() {
    view_.reset();
}

void ToyBox::avbadd() {
    if (!view_) return;
    for (const Toy& t : view_->toy)
        t.image->addTouchListener(dragListener(this));
}

ToyBox::Toy* ToyBox::toyOf(const kv::DisplayObject* target) {
    if (!view_) return nullptr;
    for (Toy& t : view_->toy)
        if (t.image.get() == target) return &t;
    return nullptr;
}

bool ToyBox::touch1(const kv::TouchEvent& event) {
    Toy* t = toyOf(event.target);
    if (!t) return true;
    kv::Image& image = *t->image;
    if (event.sceneLeft) {
        // Cut short by leaving the screen: let go where it is, to be picked
        // up again on coming back.
        if (engine_.hasFocus(&image)) engine_.releaseFocus();
        t->isFocus = false;
        return true;
    }
    // A toy moves only with a touch that began on it: one that slides onto
    // it or ends on it takes nothing (holding the focus past a touch's end
    // would hand the toy the next touch anywhere).
    if (!t->isFocus && event.phase != kv::TouchPhase::Began) return true;
    if (event.phase == kv::TouchPhase::Began) {
        image.x = event.x;
        image.y = event.y;
    }
    if (!t->isFocus) {
        engine_.setFocus(&image);
        view_->layers.hudGroup->insert(t->image);
        t->isFocus = true;
        if (t->inBox) {
            // Taken out of the box.
            t->inBox = false;
            --downct;
        }
        return true;
    }
    switch (event.phase) {
    case kv::TouchPhase::Moved:
        image.x = event.x;
        image.y = event.y;
        break;
    case kv::TouchPhase::Ended:
    case kv::TouchPhase::Cancelled:
        engine_.releaseFocus();
        t->isFocus = false;
        engine_.console().write(event.x, event.y);
        if (inDropZone(event.x, event.y))
            drop(*t, event.x);
        else
            keepInSight(image);
        break;
    case kv::TouchPhase::Began:
        break;
    }
    return true;
}

void ToyBox::keepInSight(kv::Image& image) {
    // The level grid's overlay lies over this screen's top edge: a toy let
    // go under it would be lost from sight, so it comes to rest just below.
    const double halfHeight = image.height * std::abs(image.yScale) / 2;
    image.y = std::max<double>(image.y, overlayBottom + halfHeight);
    // A toy let go past the content area's other edges (a drag into the
    // letterbox or out of the window) rests on the edge, where a finger
    // can still reach it.
    image.x = std::clamp<double>(image.x, 0, 2 * ax);
    image.y = std::min<double>(image.y, 2 * ay);
}

void ToyBox::drop(Toy& t, double x) {
    t.image->removeTouchListener(dragListener(this));
    t.inBox = true;
    ++downct;
    if (downct == toyCount && !won_) {
        won_ = true;
        engine_.console().write("Win");
        wins_.add("g3");
        view_->cheer.show("All tidy!");
        view_->again->alpha = 1;
    }
    const kv::Point place = boxPlace(x, downct);
    t.image->y = place.y;
    t.image->x = place.x;
    view_->layers.msgGroup->insert(t.image);
}

} // namespace korvella
