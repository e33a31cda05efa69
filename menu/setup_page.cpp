#include "menu/setup_page.hpp"

#include "game/hunt.hpp"

#include <cmath>
#include <iterator>

namespace korvella {

namespace {

constexpr double ax = kv::contentWidth / 2;
constexpr double ay = kv::contentHeight / 2;
// The page's left edge in hudGroup.
constexpr double left = 4 * ax;
constexpr double fullWidth = 2 * ax;
constexpr double halfWidth = ax;

struct LabelLine {
    const char* caption;
    double top;
    const char* group;
};

// The empty labels only widen their groups' borders around the icon bar and
// the bottle row, which are made after the borders.
constexpr LabelLine labels[] = {
    {"Number of Players", 0, "mg1"},  {"Theme", 81, "mg2"}, {"Truth or Dare Topic", 157, "mg3"},
    {"Bottle Selection", 260, "mg4"}, {"", 116, "mg2"},     {"", 403, "mg4"},
};

struct TopicRadio {
    const char* name;
    const char* caption;
    double x, y;
    bool selected;
};

// The bottle row: six places 46 units apart on the shelf.
constexpr double bottleX(int bottle) {
    return 4 * ax + 46 * bottle;
}
constexpr double bottleY = ay + 92;
// The marker's picture is drawn at half size, its centre this far below the
// bottles' centre (its tick lies on the shelf's edge).
constexpr double bottleMarkerScale = 0.5;
constexpr double bottleMarkerDrop = 12;
// A lock lies over the middle of its bottle, which shows dimmed behind it;
// a touch on the bottle makes it jump.
constexpr double lockScale = 0.5;
constexpr double lockJumpScale = 0.64;
constexpr double lockDrop = 8;
constexpr kv::Colour lockedTint{120, 110, 135};
constexpr kv::Colour openTint{255, 255, 255};

constexpr TopicRadio radios[] = {
    {"topic1", "Truth or Dare", left, 190, true},
    {"topic2", "Random", left + halfWidth, 190, false},
    {"topic3", "Truth Only", left, 220, false},
    {"topic4", "Dare Only", left + halfWidth, 220, false},
};

} // namespace

void SetupPage::build(App& app, kv::Group& hudGroup) {
    kv::gui::Kit& GUI = app.GUI;
    for (const LabelLine& label : labels) {
        kv::gui::LabelDef def;
        def.theme = "theme_1";
        def.group = label.group;
        def.x = left;
        def.y = label.top;
        def.width = fullWidth;
        def.caption = label.caption;
        def.textSize = 26;
        def.textColour = kv::Colour{0, 0, 0};
        GUI.newLabel(hudGroup, std::move(def));
    }

    kv::gui::SliderDef slider;
    slider.name = "playerSlider";
    slider.theme = "theme_5";
    slider.group = "mg1";
    slider.x = left;
    slider.y = 40;
    slider.width = fullWidth;
    slider.min = 1;
    slider.max = 12;
    slider.step = 1;
    slider.value = 6;
    // The number stands on the knob at all times, where it updates while it
    // moves; a bubble above would cover the caption.
    slider.valueOnKnob = true;
    slider.onChange = [this](double value) { showSeatsNote(static_cast<int>(std::lround(value))); };
    GUI.newSlider(hudGroup, std::move(slider));

    for (const TopicRadio& radio : radios) {
        kv::gui::RadioDef def;
        def.name = radio.name;
        def.theme = "theme_1";
        def.group = "mg3";
        def.x = radio.x;
        def.y = radio.y;
        def.width = halfWidth;
        def.caption = radio.caption;
        def.textSize = 20;
        def.textColour = kv::Colour{0, 0, 0};
        def.toggleGroup = "RadioGroup1";
        def.selected = radio.selected;
        GUI.newRadioButton(hudGroup, std::move(def));
    }

    for (int i = 1; i <= 4; ++i) {
        kv::gui::BorderDef def;
        def.name = "boder" + std::to_string(i);
        def.theme = "theme_1";
        def.group = "mg" + std::to_string(i);
        def.style = kv::gui::BorderStyle::Inset;
        def.cornerRadius = 8;
        def.lineWidth = 1;
        def.fill = {{255, 212, 0}, 20 / 255.0};
        GUI.newBorder(hudGroup, std::move(def));
    }

    kv::gui::IconBarDef bar;
    bar.name = "BAR1";
    bar.theme = "theme_1";
    bar.group = "mg2";
    bar.x = left;
    bar.y = 114;
    bar.width = fullWidth;
    bar.height = 40;
    bar.icons = {8, 18, 38, 19, 21};
    bar.marker = 0;
    kv::Engine& engine = app.engine;
    bar.onPress = [this, &engine](int place) {
        engine.console().write("ICON " + std::to_string(place) + " PRESSED!");
        showPack(place);
    };
    GUI.newIconBar(hudGroup, std::move(bar));
    GUI.set("BAR1", {.marker = 1});

    engine_ = &engine;
    GUI_ = &GUI;
    hunt_ = &app.run.hunt;
    buildPackNames(hudGroup);
    buildBottleRow(hudGroup);
    showSeatsNote(6);
    showPack(1);
}

void SetupPage::buildPackNames(kv::Group& hudGroup) {
    kv::Engine& engine = *engine_;
    // Under each icon of the bar, centred on its fifth of the bar.
    constexpr double barTop = 114;
    const double part = fullWidth / packCount;
    for (int pack = 1; pack <= packCount; ++pack) {
        // On a pill over the foot of its icon, inside the bar.
        const double x = left + part * (pack - 0.5);
        engine.newRect(hudGroup, {.width = part - 12,
                                  .height = 11,
                                  .cornerRadius = 5.5,
                                  .x = x,
                                  .y = barTop + 34,
                                  .fill = {{40, 10, 60}, 0.85}});
        auto name = engine.newText(hudGroup, {.text = packInfo(pack).title,
                                              .size = 9,
                                              .x = x,
                                              .y = barTop + 34,
                                              .name = "packName" + std::to_string(pack),
                                              .bold = true,
                                              .colour = {255, 240, 200}});
        if (name->width() > part - 16) name->setSize(9 * (part - 16) / name->width());
    }
    auto strip = engine.newRect(hudGroup, {.width = fullWidth - 16,
                                           .height = 10,
                                           .cornerRadius = 5,
                                           .x = left + halfWidth,
                                           .y = 75.5,
                                           .fill = {{255, 246, 225}, 0.85}});
    packLine_ = engine.newText(hudGroup, {.size = 9,
                                          .x = left + halfWidth,
                                          .y = 75.5,
                                          .name = "packLine",
                                          .bold = true,
                                          .colour = {70, 20, 80}});
    // On the track, right of the knob, which stands at the left end then.
    seatsNote_ = engine.newText(hudGroup, {.text = "A round seats at least two: it will have two",
                                           .size = 9,
                                           .x = left + halfWidth + 18,
                                           .y = 57,
                                           .name = "seatsNote",
                                           .bold = true,
                                           .colour = {150, 20, 60},
                                           .visible = false});
    packStrip_ = strip;
}

void SetupPage::showSeatsNote(int seats) {
    if (seatsNote_) seatsNote_->visible = seats < minRoundSeats;
}

void SetupPage::showPack(int pack) {
    if (!packLine_) return;
    const PackInfo& info = packInfo(pack);
    packLine_->setText(std::string(info.title) + ": " + info.description);
    const double room = fullWidth - 24;
    packLine_->setSize(8.5);
    if (packLine_->width() > room) packLine_->setSize(8.5 * room / packLine_->width());
}

void SetupPage::buildBottleRow(kv::Group& hudGroup) {
    kv::Engine& engine = *engine_;
    auto wss = engine.newImage(hudGroup, {.file = "wss.png",
                                          .x = 5 * ax,
                                          .y = ay + 123,
                                          .name = "wss",
                                          .xScale = 0.97,
                                          .yScale = 0.97});
    // Over the shelf and under the bottles, so the chosen one stands in its
    // halo with the tick on the shelf's edge below it.
    marker_ = engine.newImage(hudGroup, {.file = "botsel.png",
                                         .name = "botsel",
                                         .xScale = bottleMarkerScale,
                                         .yScale = bottleMarkerScale});
    for (int i = 1; i <= bottleCount; ++i) {
        auto& bottle = bottles_[static_cast<std::size_t>(i - 1)];
        bottle = engine.newImage(hudGroup, {.file = "bot" + std::to_string(i) + ".png",
                                            .x = bottleX(i),
                                            .y = bottleY,
                                            .name = "boti" + std::to_string(i),
                                            .xScale = 0.18,
                                            .yScale = 0.18});
        bottle->addTouchListener(kv::TouchListener::method(this, &SetupPage::bottleTouched));
    }
    // Above every bottle; they take no touches, so a touch on a lock is the
    // bottle's.
    for (int i = 1; i <= bottleCount; ++i) {
        locks_[static_cast<std::size_t>(i - 1)] =
            engine.newImage(hudGroup, {.file = "botlock.png",
                                       .x = bottleX(i),
                                       .y = bottleY + lockDrop,
                                       .name = "lock" + std::to_string(i),
                                       .xScale = lockScale,
                                       .yScale = lockScale});
    }
    // Under the shelf, inside the row's border, on a pale strip that keeps
    // it readable over the moving backdrop.
    lockHint_ = engine.newGroup(hudGroup, {.x = 5 * ax, .y = 426, .name = "lockHint"});
    auto strip = engine.newRect(
        *lockHint_,
        {.width = 276, .height = 20, .cornerRadius = 10, .fill = {{255, 246, 225}, 0.8}});
    auto line = engine.newText(*lockHint_, {.text = "Find treasures on the beach to unlock",
                                            .size = 12,
                                            .bold = true,
                                            .colour = {90, 30, 90}});
    selectBottle(1);
    showLocks();
}

void SetupPage::release() {
    // The page is built anew with its widgets' starting values.
    *this = {};
}

RoundSetup SetupPage::chosen() const {
    RoundSetup setup;
    if (!GUI_) return setup;
    const kv::gui::WidgetInfo slider = GUI_->get("playerSlider");
    if (slider.exists) setup.seats = static_cast<int>(std::lround(slider.value));
    const kv::gui::WidgetInfo bar = GUI_->get("BAR1");
    if (bar.exists && bar.marker >= 1) setup.pack = bar.marker;
    constexpr Topic topics[] = {Topic::TruthOrDare, Topic::Random, Topic::TruthOnly,
                                Topic::DareOnly};
    for (std::size_t i = 0; i < std::size(radios); ++i)
        if (GUI_->get(radios[i].name).selected) setup.topic = topics[i];
    setup.bottle = selectedBottle_;
    return setup;
}

bool SetupPage::unlocked(int bottle) const {
    const int finds = hunt_ ? hunt_->foundCount() : 0;
    return bottle <= bottlesOpen(finds);
}

void SetupPage::showLocks() {
    if (!lockHint_) return;
    bool anyLocked = false;
    for (int i = 1; i <= bottleCount; ++i) {
        const auto place = static_cast<std::size_t>(i - 1);
        const bool open = unlocked(i);
        anyLocked = anyLocked || !open;
        locks_[place]->alpha = open ? 0 : 1;
        bottles_[place]->tint = open ? openTint : lockedTint;
    }
    lockHint_->alpha = anyLocked ? 1 : 0;
}

void SetupPage::nudgeLock(int bottle) {
    const auto place = static_cast<std::size_t>(bottle - 1);
    auto& lock = locks_[place];
    engine_->cancelTween(lockNudges_[place]);
    lock->xScale = lock->yScale = lockJumpScale;
    lockNudges_[place] = engine_->tween(
        lock,
        {.xScale = lockScale, .yScale = lockScale, .time = 300, .easing = kv::Easing::OutExpo});
}

void SetupPage::selectBottle(int bottle) {
    selectedBottle_ = bottle;
    marker_->x = bottleX(bottle);
    marker_->y = bottleY + bottleMarkerDrop;
}

bool SetupPage::bottleTouched(const kv::TouchEvent& event) {
    // As the page's radio buttons and icon bar: the touch that begins on a
    // bottle chooses it.
    if (event.phase != kv::TouchPhase::Began) return true;
    for (int i = 1; i <= bottleCount; ++i) {
        if (bottles_[static_cast<std::size_t>(i - 1)].get() != event.target) continue;
        // A locked bottle stays unchosen; its lock says why.
        if (unlocked(i))
            selectBottle(i);
        else
            nudgeLock(i);
    }
    return true;
}

} // namespace korvella
