#include "extras/sample_scene.hpp"

#include "engine/core/number_text.hpp"
#include "game/new_menu.hpp"

#include <iterator>
#include <memory>

namespace korvella {

namespace {

struct RingStop {
    const char* title;
    const char* background;
    const char* next;
    kv::Effect effect;
    double ms;
};

// Stop n is at index n - 1. next has to name the following number, and the last stop scene1,
// because entered works out the scene to purge from the numbers and not from this field.
constexpr RingStop ring[] = {
    {"Scene 1", "bg.jpg", "scene2", kv::Effect::SlideLeft, 800},
    {"Scene 2", "bg2.jpg", "scene3", kv::Effect::Fade, 400},
    {"Scene 3", "bg3.jpg", "scene4", kv::Effect::CrossFade, 1000},
    {"Scene 4", "bg2.jpg", "scene1", kv::Effect::SlideUp, 800},
};
constexpr int ringSize = static_cast<int>(std::size(ring));

constexpr const char* memPrefix = "MemUsage: ";
constexpr double showMemMs = 1000;

std::string sceneName(int number) {
    return "scene" + std::to_string(number);
}

bool inRing(const std::string& name) {
    for (int number = 1; number <= ringSize; ++number)
        if (name == sceneName(number)) return true;
    return false;
}

} // namespace

// Takes 1000 kilobytes to the megabyte, so 2500 gives 2.5.
std::string memUsageText(double kb) {
    return memPrefix + kv::numberText(kb / 1000) + "MB";
}

struct SampleScene::View {
    std::shared_ptr<kv::Image> background;
    std::shared_ptr<kv::Text> memText;
    std::shared_ptr<kv::Text> hint;
    std::shared_ptr<kv::Image> closeButton;
};

SampleScene::SampleScene(App& app, int number) : engine_(app.engine), number_(number) {
    // Left for a screen outside the ring (its close button, the back key),
    // the scene goes once the change has played, so that the next visit
    // builds it anew as the ring's own changes do.
    engine_.onSceneChange([this](const std::string& from, const std::string& to) {
        if (from == sceneName(number_) && !inRing(to)) engine_.purgeScene(from);
    });
}

SampleScene::~SampleScene() = default;

// Scene 2 being entered gives "2: entered event".
void SampleScene::write(const char* moment) {
    engine_.console().write(std::to_string(number_) + ": " + moment + " event");
}

void SampleScene::created(kv::Group& view) {
    const RingStop& stop = ring[number_ - 1];
    // Laid out on the content area itself, whatever frame shows it.
    constexpr double cx = kv::contentWidth / 2;
    constexpr double cy = kv::contentHeight / 2;

    view_ = std::make_unique<View>();
    View& v = *view_;
    v.background = engine_.newImage(
        view, {.file = stop.background, .name = "background", .anchorX = 0, .anchorY = 0});

    engine_.newText(view, {.text = stop.title,
                           .size = 24,
                           .x = cx,
                           .y = 50,
                           .name = "title",
                           .bold = true,
                           .colour = {255, 255, 255}});

    v.memText = engine_.newText(view, {.text = memPrefix,
                                       .size = 16,
                                       .x = cx,
                                       .y = cy,
                                       .name = "memText",
                                       .colour = {255, 255, 255}});

    v.hint = engine_.newText(view, {.text = "Touch to continue.",
                                    .size = 18,
                                    .x = cx,
                                    .y = kv::contentHeight - 100,
                                    .name = "hint",
                                    .bold = true,
                                    .colour = {255, 255, 255},
                                    .visible = false});

    // Above everything else, in the corner clear of the title.
    v.closeButton = engine_.newImage(
        view, {.file = "closebt.png", .x = kv::contentWidth - 26, .y = 26, .name = "closeButton"});

    engine_.console().write("");
    write("created");
}

void SampleScene::entered() {
    write("entered");
    // The scene that led here; the first entry at scene1 finds no scene4,
    // which is fine.
    engine_.purgeScene(sceneName((number_ + ringSize - 2) % ringSize + 1));
    view_->closeButton->addTouchListener(kv::TouchListener::method(this, &SampleScene::closeTouch));
    memTimer = engine_.after(showMemMs, [this] { showMem(); });
}

void SampleScene::showMem() {
    memTimer = {};
    View& v = *view_;
    v.background->addTouchListener(kv::TouchListener::method(this, &SampleScene::onTouch));
    v.hint->visible = true;
    v.memText->setText(memUsageText(engine_.memoryKb()));
    // Placed by its centre, so the longer text is centred again at once.
    v.memText->x = kv::contentWidth / 2;
}

void SampleScene::exited() {
    write("exited");
    if (number_ == ringSize) engine_.console().write("");
    View& v = *view_;
    v.background->removeTouchListener(kv::TouchListener::method(this, &SampleScene::onTouch));
    v.closeButton->removeTouchListener(kv::TouchListener::method(this, &SampleScene::closeTouch));
    engine_.cancelTimer(memTimer);
    memTimer = {};
    // The hint stays as it is: only a new visit after a purge hides it.
    v.memText->setText(memPrefix);
}

void SampleScene::destroyed() {
    engine_.console().write("((destroying scene " + std::to_string(number_) + "'s view))");
    view_.reset();
}

bool SampleScene::onTouch(const kv::TouchEvent& event) {
    if (event.phase != kv::TouchPhase::Began) return false;
    const RingStop& stop = ring[number_ - 1];
    engine_.gotoScene(stop.next, stop.effect, stop.ms);
    return true;
}

bool SampleScene::closeTouch(const kv::TouchEvent& event) {
    if (event.phase == kv::TouchPhase::Ended && !engine_.hasFocus(event.target))
        goToNewMenu(engine_, kv::Effect::CrossFade, 800);
    return true;
}

} // namespace korvella
