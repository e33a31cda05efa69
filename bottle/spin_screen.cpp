#include "bottle/spin_screen.hpp"

#include "game/aim_hold.hpp"
#include "game/spin.hpp"
#include "game/top_bar.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

namespace korvella::bottle {

namespace {

// The shadow lies a little down and right of the bottle, lit from the upper
// left.
constexpr double shadowDx = 14;
constexpr double shadowDy = 26;
constexpr double shadowAlpha = 0.75;
// Below this many degrees a frame no trail shows; from this many more it is
// at its strongest.
constexpr double trailFromDegrees = 3;
constexpr double trailFullDegrees = 40;
constexpr double trailAlpha = 0.4;
constexpr std::size_t trailCopies = 6;

} // namespace

struct SpinScreen::View {
    LayerStack layers;
    std::shared_ptr<kv::Image> mapback;
    std::shared_ptr<kv::Image> faceb;
    // Beneath the bottle: its shadow, and fading copies of it that smear
    // a fast turn the way the eye sees it; none shows at rest.
    std::shared_ptr<kv::Image> shadow;
    std::array<std::shared_ptr<kv::Image>, trailCopies> trail{};
    // The bottle's rotation at the frame before, and the frame step that
    // follows it while the view lives.
    double lastRotation = 0;
    kv::FrameHandle follow{};
    TopBar bar;
    AimHold aimHold;
    // The spin under way: the next one replaces it.
    kv::TweenHandle spinTween{};
};

SpinScreen::SpinScreen(App& app, Variant variant) : engine_(app.engine), variant_(variant) {
    app.seedRandomOnce();
}

SpinScreen::~SpinScreen() = default;

void SpinScreen::created(kv::Group& view) {
    view_ = std::make_unique<View>();
    View& v = *view_;
    v.layers = LayerStack::build(engine_, view);
    v.mapback = newCanvasBackground(engine_, *v.layers.backGroup);

    BarLayout layout;
    layout.alsoHidden = {9};
    // In g8 button 4 lies wholly below the canvas and is never seen.
    if (variant_ == Variant::G8) layout.moved = {{4, {106, 1101}}};
    v.bar.build(engine_, *v.layers.hudGroup, layout);

    v.shadow = engine_.newImage(*v.layers.inpGroup, {.file = "b1s.png",
                                                     .x = ax + shadowDx,
                                                     .y = ay + shadowDy,
                                                     .name = "shadow",
                                                     .alpha = shadowAlpha});
    for (std::size_t k = 0; k < trailCopies; ++k) {
        v.trail[k] = engine_.newImage(*v.layers.inpGroup, {.file = "b1.png",
                                                           .x = ax,
                                                           .y = ay,
                                                           .name = "trail" + std::to_string(k + 1),
                                                           .alpha = 0});
        v.trail[k]->visible = false;
    }
    v.faceb =
        engine_.newImage(*v.layers.inpGroup, {.file = "b1.png", .x = ax, .y = ay, .name = "faceb"});
    v.lastRotation = v.faceb->rotation;
    v.follow = engine_.onFrame([this] { followBottle(); });
    // Above the bottle, so the ring shows wherever the press began.
    v.aimHold.build(engine_, *v.layers.aniGroup, aimHoldMs);

    v.mapback->addTouchListener(kv::TouchListener::method(this, &SpinScreen::touch2));
}

void SpinScreen::entered() {
    view_->bar.attachAll(kv::TouchListener::method(this, &SpinScreen::touch2));
}

void SpinScreen::destroyed() {
    engine_.cancelTween(view_->spinTween);
    engine_.removeFrame(view_->follow);
    view_.reset();
}

void SpinScreen::exited() {
    // A finger still down as the screen is left belongs to the screen it goes to.
    touchBegunHere_ = false;
    view_->aimHold.end();
}

bool SpinScreen::touch2(const kv::TouchEvent& event) {
    const int tag = kv::tagOf(event);
    if (event.phase == kv::TouchPhase::Began) {
        touchBegunHere_ = true;
        if (tag == 101) {
            startt = engine_.now();
            ex = event.x;
            ey = event.y;
            view_->aimHold.begin({ex, ey});
        }
        return true;
    }
    if (event.phase != kv::TouchPhase::Moved) view_->aimHold.end();
    if (engine_.hasFocus(event.target)) return true;
    if (event.phase == kv::TouchPhase::Cancelled) touchBegunHere_ = false;
    if (event.phase != kv::TouchPhase::Ended) return true;
    // A touch that began on another screen is no press of this one: it acts
    // on nothing here, and above all the press record of an earlier touch
    // must not aim it.
    if (!std::exchange(touchBegunHere_, false)) return true;
    if (tag == 101) {
        spin();
    } else if (tag == 3) {
        engine_.console().write("3");
        engine_.gotoScene("g6", kv::Effect::CrossFade, 800);
    } else if (tag == menuButton) {
        goHomeFromBar(engine_);
    }
    return true;
}

void SpinScreen::spin() {
    // A release before any press began on the background has nothing to
    // measure or aim at.
    if (!startt || !view_) return;
    const double held = engine_.since(*startt);
    engine_.console().write(held);
    engine_.console().write(ex, ey);

    const double R = view_->faceb->rotation;
    std::optional<double> T;
    if (held >= aimHoldMs) T = aimedTarget(R, ex - ax, ey - ay);
    // A press exactly at the centre points nowhere, so it spins at random.
    if (!T) {
        const int k = engine_.random().range(randomKLo, randomKHi);
        engine_.console().write("+1");
        T = randomTarget(R, k);
    }

    // The new spin starts from where the bottle is now and replaces the one
    // still running, which would otherwise keep pulling towards its own end.
    engine_.cancelTween(view_->spinTween);
    kv::TweenDef def;
    def.rotation = *T;
    def.time = spinMs;
    def.easing = kv::Easing::OutExpo;
    // A short buzz when the bottle comes to rest, where the device can.
    def.onComplete = [this] { engine_.vibrate(restBuzzMs); };
    view_->spinTween = engine_.tween(view_->faceb, std::move(def));
}

void SpinScreen::followBottle() {
    if (!view_) return;
    View& v = *view_;
    const double R = v.faceb->rotation;
    const double turned = R - v.lastRotation;
    v.lastRotation = R;
    v.shadow->rotation = R;
    const double strength = std::clamp(
        (std::abs(turned) - trailFromDegrees) / (trailFullDegrees - trailFromDegrees), 0.0, 1.0);
    // Spread evenly back over the frame's turn, the nearest the strongest.
    for (std::size_t k = 0; k < trailCopies; ++k) {
        kv::Image& copy = *v.trail[k];
        const double back = static_cast<double>(k + 1) / trailCopies;
        copy.rotation = R - turned * back;
        copy.alpha = trailAlpha * strength * (1 - back + 1.0 / trailCopies);
        copy.visible = strength > 0;
    }
}

} // namespace korvella::bottle
