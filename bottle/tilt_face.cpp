#include "bottle/tilt_face.hpp"

#include "game/top_bar.hpp"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace korvella::bottle {

namespace {

struct FeatureData {
    double x;
    double y;
    // Features 4 and 5 do not move.
    std::optional<FeatureMotion> motion;
};

// Face 1: eyes (1, 2) mirrored about the centre line, the nose (3) on it,
// and two still features (4, 5) mirrored too.
constexpr double face1Scale = 0.8;
const std::array<FeatureData, 5> face1 = {{
    {175, 660, FeatureMotion{175, 10, 0, 350}},
    {465, 660, FeatureMotion{465, 6, 290, 640}},
    {320, 795, FeatureMotion{320, 6, 100, 540}},
    {150, 780, std::nullopt},
    {490, 780, std::nullopt},
}};

} // namespace

double featureMaskX(const FeatureMotion& motion, double x) {
    return -1.3 * (x - motion.home);
}

FeatureStep tiltStep(const FeatureMotion& motion, double x, double g) {
    if (motion.lo <= x && x <= motion.hi) x += motion.speed * g;
    if (x < motion.lo)
        x += 1;
    else if (x > motion.hi)
        x -= 1;
    return {x, featureMaskX(motion, x)};
}

struct TiltFace::View {
    LayerStack layers;
    std::shared_ptr<kv::Image> mapback;
    std::shared_ptr<kv::Image> facebase;
    std::array<std::shared_ptr<kv::Image>, 5> facee{};
    TopBar bar;
};

TiltFace::TiltFace(App& app) : engine_(app.engine) {
    app.seedRandomOnce();
}

TiltFace::~TiltFace() = default;

void TiltFace::created(kv::Group& view) {
    view_ = std::make_unique<View>();
    View& v = *view_;
    v.layers = LayerStack::build(engine_, view);
    v.mapback = newCanvasBackground(engine_, *v.layers.backGroup);
    // The background takes no touches on this screen.
    v.mapback->id.reset();

    // A second row: buttons 4, 5 and 6 directly below the top row; no 9.
    BarLayout layout;
    layout.count = 8;
    layout.moved = {
        {4, {barPlace(4).x, 105}}, {5, {barPlace(5).x, 105}}, {6, {barPlace(6).x, 105}}};
    // The face has its own pictures for these places: its number, the tilt
    // hint and, either side of it, the two ends of the tilt. Buttons 4 and 6
    // write -1 and +1 and change nothing, so they are drawn as plates that
    // name the scale's ends, not as buttons that promise a change.
    layout.drawn = {{3, "fbt3.png"}, {4, "fbt4.png"}, {5, "fbt5.png"}, {6, "fbt6.png"}};
    v.bar.build(engine_, *v.layers.hudGroup, layout);

    // Appended rather than "f" + ..., which GCC 12 at -O3 misreads as an
    // overlapping copy.
    std::string face = "f";
    face += std::to_string(fnow);
    v.facebase = engine_.newImage(*v.layers.inpGroup, {.file = face + "b.png",
                                                       .x = ax,
                                                       .y = ay + 380,
                                                       .name = "facebase",
                                                       .xScale = face1Scale,
                                                       .yScale = face1Scale});

    for (std::size_t i = 0; i < face1.size(); ++i) {
        const std::string feature = face + "m" + std::to_string(i + 1);
        auto image = engine_.newImage(*v.layers.inpGroup, {.file = feature + ".png",
                                                           .x = face1[i].x,
                                                           .y = face1[i].y,
                                                           .name = "facee" + std::to_string(i + 1),
                                                           .xScale = face1Scale,
                                                           .yScale = face1Scale});
        // The mask offset is in the feature's own, unscaled units. The feature
        // is drawn at 0.8, so an offset of -1.3 units moves the mask 1.04
        // canvas units against each unit the feature moves: the window stays
        // all but still over its eye white on the face base while the pupil
        // slides behind it, and no pupil shows outside its white. (In canvas
        // units the window would drift 0.3 units the other way per unit and
        // show pupils over the bare face.)
        image->mask = engine_.images().get(feature + "m.png");
        image->maskX = 0;
        v.facee[i] = std::move(image);
    }
}

void TiltFace::entered() {
    if (!stepping_) {
        stepping_ = true;
        engine_.onFrame([this] { onAccelerate(); });
    }
    view_->bar.attachAll(kv::TouchListener::method(this, &TiltFace::touch2));
}

void TiltFace::destroyed() {
    view_.reset();
}

void TiltFace::onAccelerate() {
    const double g = engine_.gravityX();
    // The step outlives a view that is dropped.
    if (!view_) return;
    for (std::size_t i = 0; i < face1.size(); ++i) {
        if (!face1[i].motion) continue;
        kv::Image& feature = *view_->facee[i];
        const FeatureStep step = tiltStep(*face1[i].motion, feature.x, g);
        feature.x = step.x;
        feature.maskX = step.maskX;
    }
}

bool TiltFace::touch2(const kv::TouchEvent& event) {
    if (event.phase != kv::TouchPhase::Ended || engine_.hasFocus(event.target)) return true;
    const int tag = kv::tagOf(event);
    if (tag == 4)
        engine_.console().write("-1");
    else if (tag == 6)
        engine_.console().write("+1");
    else if (tag == menuButton)
        goHomeFromBar(engine_);
    return true;
}

} // namespace korvella::bottle
