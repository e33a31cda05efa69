#include "menu/setup_page.hpp"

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
        def.textColor = kv::Color{0, 0, 0};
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
        def.textColor = kv::Color{0, 0, 0};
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
    bar.onPress = [&engine](int place) {
        engine.console().write("ICON " + std::to_string(place) + " PRESSED!");
    };
    GUI.newIconBar(hudGroup, std::move(bar));
    GUI.set("BAR1", {.marker = 1});

    buildBottleRow(engine, hudGroup);
}

void SetupPage::buildBottleRow(kv::Engine& engine, kv::Group& hudGroup) {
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
    selectBottle(1);
}

void SetupPage::release() {
    bottles_ = {};
    marker_.reset();
    selectedBottle_ = 1;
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
    for (int i = 1; i <= bottleCount; ++i)
        if (bottles_[static_cast<std::size_t>(i - 1)].get() == event.target) selectBottle(i);
    return true;
}

} // namespace korvella
