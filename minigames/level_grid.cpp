#include "minigames/level_grid.hpp"

#include "game/layer_stack.hpp"
#include "game/new_menu.hpp"
#include "game/sheet_icon.hpp"

#include <array>
#include <memory>
#include <string>

namespace korvella {

namespace {

constexpr double firstColumnX = 60;
constexpr double columnStep = 120;
constexpr double firstRowY = 90;
constexpr double rowStep = 50;
constexpr int rowsPerColumn = 5;

constexpr double barY = 45;
constexpr double barXScale = 3;
constexpr double barYScale = 0.5;
constexpr double stripY = 18;
constexpr double firstStripX = 40;
constexpr double stripStep = 80;

// An open level: its picture at the button's left end, its name between
// the picture and the arrow drawn at the right end.
constexpr double pictureOffsetX = -40;
constexpr double pictureSize = 26;
constexpr double nameOffsetX = -5;
constexpr double nameRoom = 44;
constexpr double nameSize = 13;
// A locked level: dimmed, its number and "soon" left of the lock that covers
// the arrow.
constexpr kv::Colour lockedTint{150, 150, 160};
constexpr double numberOffsetX = -27;
constexpr double numberSize = 15;
constexpr double soonOffsetX = 2;
constexpr double lockOffsetX = 30;
constexpr double lockSize = 24;

constexpr std::array<LevelLook, levelCount> levelLooks{{
    {"Memory", icon::cards},
    {"Sums", icon::plus},
    {"Toys", icon::gift},
    {"Face", icon::smile},
    {"Bottle", icon::bottle},
    {"Dares", icon::flame},
    {"Truths", icon::chat},
    {"Quick", icon::bolt},
    // The party box.
    {"Potato", icon::sun},
    {"Wheel", icon::refresh},
    {"Never", icon::close},
    {"Rather", icon::question},
    {"Likely", icon::person},
    {"Guess", icon::eye},
    {"Teams", icon::people},
    {"Dice", icon::dice},
    {"Coin", icon::coin},
    {"Timer", icon::clock},
    {"First", icon::flag},
    {"Reflex", icon::ffwd},
}};

// How much of a scene is on screen: its view's opacity during a change, none
// once it is hidden or when it has no view.
double shownPart(const kv::SceneManager& scenes, const std::string& name) {
    const kv::Group* view = name.empty() ? nullptr : scenes.view(name);
    const kv::Group* holder = view ? view->parent() : nullptr;
    if (!holder || !holder->visible) return 0;
    return holder->alpha;
}

} // namespace

kv::Point levelButtonPlace(int n) {
    const int column = (n - 1) / rowsPerColumn;
    const int row = (n - 1) % rowsPerColumn;
    return {firstColumnX + column * columnStep, firstRowY + row * rowStep};
}

kv::Point stripButtonPlace(int p) {
    return {firstStripX + (p - 1) * stripStep, stripY};
}

const LevelLook& levelLook(int n) {
    return levelLooks.at(static_cast<std::size_t>(n - 1));
}

bool levelOpen(const kv::Engine& engine, int n) {
    return n >= 1 && n <= levelCount && engine.scenes().defined("g" + std::to_string(n));
}

bool showsOverlay(const std::string& scene) {
    return scene == "menu1" || scene == "g1" || scene == "g2" || scene == "g3";
}

struct LevelGrid::View {
    LayerStack layers;
    std::array<std::shared_ptr<kv::Image>, levelCount> buttons{};
};

LevelGrid::LevelGrid(App& app) : engine_(app.engine), wins_(app.run.wins) {
    app.seedRandomOnce();
    uiGroup = engine_.newGroup(engine_.topLevel(kv::LayoutSpace::Landscape));
    uiGroup->name = "uiGroup";
    engine_.newImage(*uiGroup, {.file = "lablo.png",
                                .x = kv::spaceSize(kv::LayoutSpace::Landscape).width / 2,
                                .y = barY,
                                .name = "uibar",
                                .xScale = barXScale,
                                .yScale = barYScale});
    // Built with the bar, so that the grid's first visit has its way home.
    callui();

    followScenes(false);
    // Loaded during the change to menu1, in time to be told of it.
    engine_.onSceneChange([this](const std::string&, const std::string&) { followScenes(true); });
    // After the frame's transition step, so the overlay fades with its view.
    engine_.onFrame([this] {
        followScenes(false);
        showStars();
    });
}

LevelGrid::~LevelGrid() = default;

void LevelGrid::followScenes(bool changeStarts) {
    const kv::SceneManager& scenes = engine_.scenes();
    const std::string& to = scenes.current();
    const std::string& from = scenes.leaving();
    const double leavingPart = shownPart(scenes, from);
    // A change that plays over time starts with the new view not yet in: a
    // change of time 0 has hidden the old view already.
    const double incomingPart = changeStarts && leavingPart > 0 ? 0 : shownPart(scenes, to);
    double alpha = 0;
    if (!scenes.transitioning())
        alpha = showsOverlay(to) ? 1 : 0;
    else if (showsOverlay(to) && showsOverlay(from))
        // Over both ends of the change: it stays as it is, no flicker.
        alpha = 1;
    else if (showsOverlay(to))
        alpha = incomingPart;
    else if (showsOverlay(from))
        alpha = leavingPart;
    uiGroup->alpha = alpha;
    uiGroup->visible = alpha > 0;
    // A strip on its way out, or half faded in, lets touches through to the
    // scene.
    setStripListening(alpha >= 1 && showsOverlay(to));
}

void LevelGrid::setStripListening(bool listening) {
    if (listening == stripListening_) return;
    stripListening_ = listening;
    const auto listener = kv::TouchListener::method(this, &LevelGrid::touch2);
    for (const auto& button : uibt) {
        if (listening)
            button->addTouchListener(listener);
        else
            button->removeTouchListener(listener);
    }
}

void LevelGrid::created(kv::Group& view) {
    view_ = std::make_unique<View>();
    View& v = *view_;
    v.layers = LayerStack::build(engine_, view);
    const kv::SpaceSize size = kv::spaceSize(kv::LayoutSpace::Landscape);
    engine_.newImage(
        *v.layers.backGroup,
        {.file = "tabe1.png", .x = size.width / 2, .y = size.height / 2, .name = "background"});

    for (int n = 1; n <= levelCount; ++n) {
        const kv::Point at = levelButtonPlace(n);
        auto button = engine_.newImage(*v.layers.inpGroup, {.file = "mapbt1.png",
                                                            .x = at.x,
                                                            .y = at.y,
                                                            .name = "level" + std::to_string(n),
                                                            .id = levelTagBase + n});
        const bool open = levelOpen(engine_, n);
        if (!open) button->tint = lockedTint;
        v.buttons[static_cast<std::size_t>(n - 1)] = std::move(button);

        // Above the buttons and without a listener, so touches reach the
        // button beneath.
        if (open)
            addOpenLevel(*v.layers.msgGroup, n, at);
        else
            addLockedLevel(*v.layers.msgGroup, n, at);
    }
}

void LevelGrid::addOpenLevel(kv::Group& labels, int n, kv::Point at) {
    const LevelLook& look = levelLook(n);
    const std::string number = std::to_string(n);
    newSheetIcon(engine_, labels, look.icon, {at.x + pictureOffsetX, at.y - 1}, pictureSize,
                 "levelpic" + number);
    auto name = engine_.newText(labels, {.text = look.name,
                                         .size = nameSize,
                                         .x = at.x + nameOffsetX,
                                         .y = at.y - 1,
                                         .name = "levelname" + number,
                                         .bold = true,
                                         .colour = {255, 255, 255}});
    // Whole between the picture and the arrow, however long the name.
    if (name->width() > nameRoom) name->xScale = name->yScale = nameRoom / name->width();
}

void LevelGrid::addLockedLevel(kv::Group& labels, int n, kv::Point at) {
    const std::string number = std::to_string(n);
    engine_.newText(labels, {.text = number,
                             .size = numberSize,
                             .x = at.x + numberOffsetX,
                             .y = at.y - 1,
                             .name = "levelnum" + number,
                             .bold = true,
                             .colour = {235, 235, 240}});
    engine_.newText(labels, {.text = "soon",
                             .size = 11,
                             .x = at.x + soonOffsetX,
                             .y = at.y - 1,
                             .name = "levelsoon" + number,
                             .bold = true,
                             .colour = {255, 230, 150}});
    newSheetIcon(engine_, labels, icon::lock, {at.x + lockOffsetX, at.y}, lockSize, "lock");
}

void LevelGrid::showStars() {
    const int filled = wins_.stars();
    if (filled == starsShown_) return;
    starsShown_ = filled;
    for (std::size_t i = 0; i < stars_.size(); ++i) {
        const bool on = static_cast<int>(i) < filled;
        if (on && stars_[i]->alpha == 0) {
            // A star just won springs into its place.
            stars_[i]->xScale = stars_[i]->yScale = 2;
            engine_.tween(stars_[i],
                          {.xScale = 1, .yScale = 1, .time = 400, .easing = kv::Easing::OutExpo});
        }
        stars_[i]->alpha = on ? 1 : 0;
    }
}

std::string LevelGrid::starNote(int p) const {
    const std::string star = "Star " + std::to_string(p) + ": ";
    if (p <= wins_.stars()) {
        const std::string& game = wins_.won.at(static_cast<std::size_t>(p - 1));
        for (int n = 1; n <= levelCount; ++n)
            if (game == "g" + std::to_string(n)) return star + "won at " + levelLook(n).name;
        return star + "won";
    }
    // The mini-games that win are the first three levels.
    return star + "win " + levelLook(1).name + ", " + levelLook(2).name + " or " +
           levelLook(3).name + " to fill it";
}

void LevelGrid::showStarNote(int p) {
    // Made for the first star touched, on top of the strip.
    if (!starBubble_.built())
        starBubble_.build(engine_, *uiGroup, "uistarNote",
                          kv::spaceSize(kv::LayoutSpace::Landscape).width);
    const kv::Point at = stripButtonPlace(p);
    // Just below the bar, pointing up at the star.
    starBubble_.show(starNote(p), {at.x, overlayBottom - 2}, true);
    // The star answers the finger.
    const auto i = static_cast<std::size_t>(p - 1);
    for (const std::shared_ptr<kv::Image>& pressed : {uibt.at(i), stars_.at(i)}) {
        pressed->xScale = pressed->yScale = 0.9;
        engine_.tween(pressed,
                      {.xScale = 1, .yScale = 1, .time = 250, .easing = kv::Easing::OutExpo});
    }
}

void LevelGrid::entered() {
    const auto listener = kv::TouchListener::method(this, &LevelGrid::touch2);
    for (const auto& button : view_->buttons)
        button->addTouchListener(listener);
}

void LevelGrid::exited() {
    const auto listener = kv::TouchListener::method(this, &LevelGrid::touch2);
    for (const auto& button : view_->buttons)
        button->removeTouchListener(listener);
}

void LevelGrid::destroyed() {
    view_.reset();
}

void LevelGrid::callui() {
    // One strip for the run: a strip per level choice piled up thousands of
    // buttons, each drawn and hit-tested every frame.
    if (!uibt.empty()) return;
    for (int p = 1; p <= stripButtonCount; ++p) {
        const kv::Point at = stripButtonPlace(p);
        auto button =
            engine_.newImage(*uiGroup, {.file = p == stripMenuButton ? "labme.png" : "labse.png",
                                        .x = at.x,
                                        .y = at.y,
                                        .name = "uibt" + std::to_string(p),
                                        .id = stripTagBase + p});
        uibt.push_back(std::move(button));
    }
    // Above the strip and without a listener: a touch on a star is its
    // button's.
    auto stars = engine_.newGroup(*uiGroup, {.name = "uistars"});
    for (int p = 1; p < stripMenuButton; ++p) {
        const kv::Point at = stripButtonPlace(p);
        auto star = engine_.newImage(*stars, {.file = "labst.png",
                                              .x = at.x,
                                              .y = at.y,
                                              .name = "uistar" + std::to_string(p),
                                              .alpha = 0});
        stars_.push_back(std::move(star));
    }
    showStars();
}

bool LevelGrid::touch2(const kv::TouchEvent& event) {
    if (event.phase == kv::TouchPhase::Began) return true;
    if (engine_.hasFocus(event.target)) return true;
    if (event.phase != kv::TouchPhase::Ended) return true;
    const int tag = kv::tagOf(event);
    if (tag >= levelTagBase && tag < levelTagBase + 100) {
        engine_.gotoScene("g" + std::to_string(tag - levelTagBase), kv::Effect::CrossFade, 800);
    } else if (tag >= stripTagBase && tag < stripTagBase + 100) {
        const int p = tag - stripTagBase;
        engine_.console().write(p);
        if (p == stripMenuButton)
            goToNewMenu(engine_, kv::Effect::CrossFade, 800);
        else if (p >= 1 && p < stripMenuButton)
            showStarNote(p);
    }
    return true;
}

} // namespace korvella
